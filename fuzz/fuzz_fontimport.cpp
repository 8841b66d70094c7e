// Read Font data over an arbitrary font source: byte 0 gives the glyph size
// (1..64 bytes), byte 1 the line to start from, byte 2 the number of codes,
// bytes 3-4 the table's page; the rest is the file (UTF-8). Every glyph is
// exactly its size in hexadecimal digits, and what is stored keeps the
// image hexadecimal.
#include "FuzzSupport.h"
#include "core/Common.h"
#include "core/FontImport.h"

namespace {
VX_FUZZ_CHECK const char *GlyphFault(const QStringList &glyphs, int count, int bpg) {
    if (glyphs.size() > count) return "more glyphs than codes";
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QString &g = glyphs.at(i);
        if (g.size() != 2 * bpg) return "glyph of the wrong size";
        const QChar *p = g.constData();
        for (qsizetype j = 0; j < g.size(); ++j) {
            const char16_t u = p[j].unicode();
            if (u > 127 || !vxfuzz::IsHexDigit(char(u))) return "non-hexadecimal glyph digit";
        }
    }
    return nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vxfuzz::TouchedPages touched;
    static bool filled = [] {
        vx::RomPage.fill('F');
        return true;
    }();
    (void)filled;
    if (size < 5) return 0;
    const int bpg = 1 + data[0] % 64;
    const int first = data[1];
    const int count = 1 + data[2] % 128;
    const vx::RomAddress table{data[3] % vx::kBanks, data[4], 0};
    const QStringList lines =
        vx::SplitLines(QString::fromUtf8(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5)));
    const QStringList glyphs = vx::CollectImportGlyphs(lines, first, count, bpg);
    if (const char *fault = GlyphFault(glyphs, count, bpg)) vxfuzz::Fail(fault);
    const int cell = data[2] & 0x7F;
    const int stored = vx::StoreImportGlyphs(glyphs, table, 0, cell, bpg, 1, 0);
    if (stored > glyphs.size()) vxfuzz::Fail("more glyphs stored than read");
    const std::uint32_t from = table.linear() + std::uint32_t(cell * bpg);
    const std::uint32_t to = from + std::uint32_t(glyphs.size() * bpg);
    touched.markRange(from >> 8, std::min<std::uint32_t>(to >> 8, 0x1FFF));
    touched.check(vx::RomPage);
    return 0;
}
