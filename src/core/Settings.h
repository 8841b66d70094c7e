// The settings file Vemtarix.ini and the recent-file list.
#pragma once

#include "model/SettingsText.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QAction;

namespace vx {

// Where the recent-file list shows itself: the File menu's items
// MnuFileCareer 0..9 and the separator SepaFCareer above them. The main
// window hands them over when it is built, and none when it goes; without
// them the list changes and shows nothing.
struct CareerMenu {
    std::array<QAction *, kMaxCareer> items{};
    QAction *separator = nullptr;
};
void SetCareerMenu(const CareerMenu &menu);

// ReadSettingsFile over the shared settings, the recent-file list and
// SettingsOrigin: false, and nothing read, for a file without its header.
// Where a recent-file entry could split in more than one place, the path
// that names a file here decides.
bool LoadSettings(const QByteArray &bytes, const std::function<void()> &perLine = {});
// Writes the settings file whole (BuildSettingsFile); false on failure.
bool SaveSettings();

// Puts (row 0 of the open set, RomFileName) at the top of the list.
void UpdateCareer();
// Set > Clear Career.
void ClearCareer();
// Shows the recent-file items 0..CareerCount-1 with their captions.
void ShowCareerItem(int k);

// The unload handler's question about edits (asked only when the image is
// edited; Yes clears RomEdited). Returns false when the user keeps the
// program running.
bool AskBeforeExit();

}  // namespace vx
