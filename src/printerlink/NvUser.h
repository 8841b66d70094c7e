// The printer's NV user glyph memory (006000h-007FFFh): which tables a set
// offers, the registration and read commands, and the replies.
#pragma once

#include "core/SharedData.h"

#include <QByteArray>
#include <QString>

namespace vx {

constexpr int kNvGlyphs = 128;
constexpr int kNvFontABytes = 36;
constexpr int kNvFontBBytes = 27;

// Which NV tables the open set's code page 60 and geometry agree with.
struct NvLayout {
    bool fontA = false, fontB = false, both = false;
};
NvLayout NvLayoutOf(int set);

// The registration command of mode 0 (all), 1 (Font A), 2 (Font B) or
// 3 (clear: ESC Z and the clear parameter; empty while it is not set).
QString NvRegistrationCommand(int mode, const QString &clearParameter);
// The pages sent after the command; first > last for the clear.
void NvPageRange(int mode, int &first, int &last);

// Glyph k of Font A (fontB false) or Font B in the image.
RomAddress NvGlyphAddress(bool fontB, int k);
// "1C673400" + offset + page + "0000" + count, e.g. 1C673400FC6000002400.
QString NvReadCommand(bool fontB, int k);
// The reply length: 5Fh, the glyph bytes, 00h.
int NvReplyLength(bool fontB);
// The digits of the glyph a well-framed reply for glyph k carries (upper
// case, stored at NvGlyphAddress); empty for a reply of the wrong length or
// framing, or k outside 0..127.
QString NvReplyGlyph(const QByteArray &reply, bool fontB, int k);

// The message when the clear is asked for without a parameter.
QString NvClearNotSetText();

}  // namespace vx
