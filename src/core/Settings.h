// The settings file Vemtarix.ini and the recent-file list.
#pragma once

#include "model/SettingsText.h"

#include <QString>
#include <QStringList>

namespace vx {

// ApplySettingsLine and BuildSettingsLines over the shared settings and the
// recent-file list (the file as the exit handler writes it).
void ApplySettingsLine(const QString &line);
QStringList BuildSettingsLines();
// Writes the settings file whole; false on failure.
bool SaveSettings();

// Puts (row 0 of the open set, RomFileName) at the top of the list.
void UpdateCareer();
// Set > Clear Career.
void ClearCareer();
// Shows the recent-file items 0..CareerCount-1 with their captions.
void ShowCareerItem(int k);

// The unload handler: the question about edits, then the settings file.
// Returns false when the user keeps the program running.
bool UnloadMain();
// The unload handler's question about edits (asked only when the image is
// edited; Yes clears RomEdited). Returns false when the user keeps the
// program running.
bool AskBeforeExit();

}  // namespace vx
