// The registration data text Vemtarix.Dat: its lines read into the
// registration tables, and the tables written back as lines.
#pragma once

#include "model/FileText.h"
#include "model/RomSet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vx {

// Models, code pages, international sets and ROM data sets, numbered from 1.
struct RegistrationTables {
    std::array<QString, kMaxModels + 1> models;
    std::uint8_t modelCount = 0;
    std::array<QString, kMaxCodePages + 1> codePages;
    std::array<QString, kMaxIntlSets + 1> intlChars;
    std::array<std::array<QString, kRomRows>, kMaxRomSets + 1> romData;
    std::uint8_t romCount = 0;
};

// What the reading tells as it goes: the progress (70..100), each code
// page read with its menu caption ("name (20h-FFh)"), and the name of each
// set counted past the last one that fits (as row 0 of a read set would
// hold it).
struct RegistrationReadHooks {
    std::function<void(int)> progress;
    std::function<void(int, const QString &)> codePage;
    std::function<void(const QString &)> ignoredSet;
};

struct RegistrationRead {
    bool ok = false;               // every section read
    int stage = 12;                // the last stage number, the error code on failure
    bool sectionsChecked = false;  // the code page section was reached (faulted tells how it ended)
    bool faulted = false;          // a line of the code page, international or ROM data sections was refused
    int ignoredSets = 0;           // set header lines after the last set that fits (kMaxRomSets), not read
};
// Reads the registration data file's lines into t, adding to what t holds
// (stages 12 to 16). Reading past the last line fails the stage that reads.
// In a file that is not UTF-8 throughout (FileLines::utf8Throughout), a
// line that FileLines reads as UTF-8 is taken one byte to a character where
// only that reading meets the length rule of its kind; a file in UTF-8
// throughout counts characters only. A set name is taken with
// FileLines::takeSetName. Each entry stored is noted in the lines' origin
// at its place, with the bytes it was read from.
RegistrationRead ReadRegistrationText(FileLines &lines, RegistrationTables &t,
                                      const RegistrationReadHooks &hooks = {});

// The lines of the registration data file for t, headed with date and time;
// nothing when a model, code page, international set or ROM data set name,
// or any other row that would be written, holds a CR or LF (HoldsLineEnd of
// TextLines.h), where the reader would split it, so no such table is ever
// saved. What the name rule of NameRule.h keeps out of names only where they
// are typed is written as it stands: ";" in model and version names, and
// the other line breaks (VT, FF, NEL, U+2028, U+2029), which the reader
// takes as part of the line. A data file of an earlier release may hold
// them, and refusing them here would keep every later edit from being saved.
std::optional<QStringList> BuildRegistrationLines(const RegistrationTables &t, const QString &date,
                                                  const QString &time);

// The bytes of the registration data file of those lines (as
// BuildRegistrationLines makes them): each entry, found at the place the
// reader notes it at, as EncodeEntries makes it, a set header's name by its
// parts; the rest (header, section lines, numbers) as it stands; framed as
// FramedLines frames.
QByteArray RegistrationFileBytes(const QStringList &lines, const TextOrigin &origin);

// The decimal (or hexadecimal) number that the first two characters of a
// line form, in ASCII digits; leading blanks allowed, anything else ends the
// number.
int LeadingNumber(const QString &twoChars, int base = 10);

}  // namespace vx
