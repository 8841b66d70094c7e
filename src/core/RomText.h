// The ROM version and model name texts stored inside the image: where a
// ROM data set says they lie, how they read as text and how a new text is
// written. Bytes map one to one onto characters (Latin-1) both ways, and
// nothing past the last byte of the image is read or written.
#pragma once

#include "core/SharedData.h"

#include <QByteArray>
#include <QString>

namespace vx {

constexpr int kRomTextMax = 20;

struct RomTextField {
    RomAddress adr;
    int maxLen = 1;  // 1..20, as the location row gives it
    // The bytes the field really has: maxLen, less what would lie past the
    // end of the image.
    int length() const;
};

// A location row "BBPPOOLL": bank, page and offset in hexadecimal, the
// length in decimal (the row's last two characters). A field that is not a
// number reads as 0; a bank above 31 becomes 0, a length of 0 becomes 1 and
// one above 20 becomes 20.
RomTextField ParseTextLocation(const QString &row);
// The ROM version (version true) or model name field of ROM data set `set`.
RomTextField RomTextFieldOf(int set, bool version);

// Bytes from a to the end of the image (0 outside it).
int BytesToImageEnd(const RomAddress &a);
// Up to n bytes from a, fewer at the end of the image.
QByteArray ReadRomBytes(const RomAddress &a, int n);

// The stored bytes of a field (its whole length).
QByteArray StoredRomText(const RomTextField &f);
// The text of the first maxLen stored bytes, trailing blanks removed.
QString RomTextOf(const QByteArray &stored, int maxLen);
// The text filled with blanks and cut to 20 characters.
QString FillRomText(const QString &text);
// The len bytes a text gives a field: Latin-1, blanks after the text. A
// character outside Latin-1 becomes "?".
QByteArray RomTextBytes(const QString &text, int len);
// Writes newText into the field when its bytes differ from the stored ones,
// an edit (EditImage) that sets RomEdited; true when it wrote.
bool ChangeRomText(const RomTextField &f, const QString &newText);

}  // namespace vx
