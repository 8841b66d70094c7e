// The settings text Vemtarix.ini: its lines parsed into settings values and
// the values written back as lines.
#pragma once

#include "model/FileText.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace vx {

// The recent-file list: at most kMaxCareer entries of set name and path.
constexpr int kMaxCareer = 10;
struct CareerEntry { QString name, path; };

// What the settings file holds.
struct SettingsValues {
    std::uint8_t ifParallel = 0, rPort = 0, pPort = 0;
    int baud100 = 0;
    std::uint8_t parity = 0, bitLen = 0, xonXoff = 0;
    bool langJpn = false, langJpnSaved = false;
    QString nvClearParameter;
    std::array<CareerEntry, kMaxCareer> career;
    std::uint8_t careerCount = 0;
};

// Whether a path names an existing file; the reader asks it to choose where
// a recent-file entry's path begins when more than one place could.
using PathExists = std::function<bool(const QString &path)>;

// Applies one settings line (as read, without its line end) to v; lines that
// are not an accepted key=value change nothing. exists (none: no path exists) is asked as
// FindCareerPathSeparator asks it.
void ApplySettingsLine(const QString &line, SettingsValues &v, const PathExists &exists = {});
// Reads the settings file's bytes into v, as stages 2 and 3 of the start-up
// loader do: false when the file is empty or its first line fails the
// header test (HeaderOk), and then nothing is read. Every line after it goes
// through ApplySettingsLine (exists asked as there), each after perLine.
// The file is read sequence by sequence (PathFromBytes): a path keeps every
// byte that names its file, and the model part and the version part of a
// recent file's set name are each taken in its own form
// (SetNameFromPathText), whatever else its line or the file holds. origin is
// made anew: the byte order mark and each of those names with its bytes.
bool ReadSettingsFile(const QByteArray &bytes, SettingsValues &v, TextOrigin &origin, const PathExists &exists = {},
                      const std::function<void()> &perLine = {});
// The whole file for v, headed with date and time: a recent file's set name
// with the bytes it was read from where it is still the name read, else as
// an edit (EncodeEntries), its path as the bytes that name the file,
// the rest ASCII; framed as FramedLines frames.
QByteArray BuildSettingsFile(const SettingsValues &v, const QString &date, const QString &time,
                             const TextOrigin &origin);

// Position (from 1) of the semicolon that separates the set name from the
// path in a recent-file entry "model;version;path", or 0 when the entry is
// not well formed. A version name may hold ";", and so may the path, also
// before a "/" ("V1;/ODD", "/a;/b.hex"): each ";" after the model name's
// that an absolute path follows (a drive-letter path or one starting with
// "/") may be the separator. The first of them whose path exists is taken;
// when none exists, the first of them.
int FindCareerPathSeparator(const QString &entry, const PathExists &exists = {});

}  // namespace vx
