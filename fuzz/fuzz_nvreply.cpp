// The NV user glyph a reply carries, stored where a receive stores it and by
// the same writer (the image's one writer of digits): byte 0 picks the font
// (and how byte 1 is read), byte 1 the glyph number (any value, negative
// too), the rest is the reply. Nothing is stored outside the glyph's own
// bytes, and the image stays hexadecimal digits.
#include "FuzzSupport.h"
#include "printerlink/NvUser.h"

#include <QByteArray>

namespace {
VX_FUZZ_CHECK void CheckNvArea(const vx::RomImage &img, const QByteArray &reply, bool fontB, int k, bool stored) {
    const int bytes = fontB ? vx::kNvFontBBytes : vx::kNvFontABytes;
    if (stored) {
        if (k < 0 || k >= vx::kNvGlyphs) vxfuzz::Fail("glyph number outside the table stored");
        vx::RomAddress a = vx::NvGlyphAddress(fontB, k);
        for (int i = 0; i < bytes; ++i, a.step()) {
            if (a.bank != 0 || a.page < 0x60 || a.page > 0x7F) vxfuzz::Fail("stored outside the NV area");
            if (img.byteAt(a) != std::uint8_t(reply[1 + i])) vxfuzz::Fail("stored byte differs from the reply");
        }
    }
    // The NV area and its neighbours are hexadecimal; nothing outside it
    // changed from the zeros it started with.
    for (int p = 0x5F; p <= 0x80; ++p) vxfuzz::CheckPage(img, 0, p);
    for (int p : {0x5F, 0x80}) {
        const char *d = img.page(0, p);
        for (int i = 0; i < vx::kPageDigits; ++i)
            if (d[i] != '0') vxfuzz::Fail("a page beside the NV area changed");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vx::RomImage img = vxfuzz::FilledImage('0');
    if (size < 2) return 0;
    const bool fontB = data[0] & 1;
    const int k = (data[0] & 2) ? int(std::int8_t(data[1])) * 1000 : int(data[1]);
    const QByteArray reply(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const QString glyph = vx::NvReplyGlyph(reply, fontB, k);
    if (!glyph.isEmpty()) vx::WriteGlyphHex(img, vx::NvGlyphAddress(fontB, k), glyph);
    CheckNvArea(img, reply, fontB, k, !glyph.isEmpty());
    return 0;
}
