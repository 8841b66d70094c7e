// Motorola S-records written from the ROM image: the record and header
// formatters, and the whole-image S-record text.
#pragma once

#include "model/RomImage.h"

#include <QByteArray>
#include <QString>

namespace vx {

// One S1 (bank 0) or S2 (banks 1..31) record, without its line end, for the
// data digits (two per byte, at most 64 bytes) at address a. Data that are
// empty or all "F" give "". A leading or trailing run of three or more FFh
// bytes is dropped whole; dropped leading bytes advance the address. The
// digits are taken upper case first, so "ff" counts as an FFh byte.
QString MakeSRecord(const QString &dataHex, const RomAddress &a);

// The same over ASCII digits, appending the record (no line end) to out.
// Returns false when nothing was appended.
bool AppendSRecord(QByteArray &out, const char *digits, int nDigits, const RomAddress &a);

// The formatter behind both, for writers that make a whole text: writes the
// record (no line end) into o, which has room for 12 + nDigits characters,
// and returns the number of characters written, 0 when there is nothing to
// write.
int FormatSRecord(char *o, const char *digits, int nDigits, const RomAddress &a);

// The S0 header line for a name: its first 11 characters, one byte each;
// a character outside Latin-1 becomes "?".
QString MakeS0Header(const QString &name11);

// The name of the S0 header of a ROM file shown as caption: the caption less
// its last 4 characters, its first 8 characters padded with blanks, then
// "hex". A caption shorter than 4 characters gives an empty stem; a
// character outside Latin-1 counts once and becomes "?".
QString RomHeaderName(const QString &caption);

// The whole S-record file text (CR LF lines) for the bank/page range: header,
// data records (FFh-only records left out; with skipNvArea pages 60h-7Fh of
// bank 0 left out), S8 when lastBank > 0, and S9. Digits are upper-cased.
// progress, when given, is called with 0..100 each time the percentage
// changes.
QByteArray BuildRomHex(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, const QString &headerName, bool skipNvArea,
                       void (*progress)(int) = nullptr);

}  // namespace vx
