// The settings file Vemtarix.ini and the recent-file list.
#pragma once

#include <QString>
#include <QStringList>

namespace vx {

// Applies one settings line (already trimmed) to the shared settings and the
// recent-file list; lines that are not an accepted key=value change nothing.
void ApplySettingsLine(const QString &line);
// The whole file as the exit handler writes it (lines without CR LF).
QStringList BuildSettingsLines();
// Writes the settings file whole; false on failure.
bool SaveSettings();

// Position (from 1) of the semicolon that separates the set name from the
// path in a recent-file entry, or 0 when the entry is not well formed.
int FindCareerPathSeparator(const QString &entry);
// Puts (row 0 of the open set, RomFileName) at the top of the list.
void UpdateCareer();
// Set > Clear Career.
void ClearCareer();
// Shows the recent-file items 0..CareerCount-1 with their captions.
void ShowCareerItem(int k);

}  // namespace vx
