/*
 * Fills a RomImage with the demo contents of one RomSet. The version and model texts go first. For
 * each present font of the four, every code page table and international slot of the set is then
 * filled with glyphs from GlyphSource, fitted to the cell and encoded in the set's layout. Sets
 * with a Kanji area get every 94 x 94 Kanji slot and a closing marker. Reserved areas and the
 * space beyond the ROM size must stay unused. The first failed write or check stops the build with
 * a message. Otherwise the result lists each character that had no source glyph.
 */
#include "DemoImage.h"

namespace mkdemo {

// Only letters and digits of the model are kept: "AB-12 X" gives "AB12X.hex".
QString DemoFileName(const RomSet &set) {
    QString base;
    for (QChar ch : set.model())
        if (ch.isLetterOrNumber()) base += ch;
    return base + ".hex";
}

bool HasKanjiArea(const RomSet &set) { return set.flash && set.sizeDigit == 8; }

namespace {

// Hex6(0x6010) gives "006010h".
QString Hex6(int a) { return QString("%1").arg(a, 6, 16, QChar('0')).toUpper() + "h"; }

std::vector<std::uint8_t> TextBytes(const QString &text, int length) {
    // Pads with spaces and then cuts to length: "V1.2" at length 6 becomes "V1.2" plus two spaces.
    const QByteArray t = (text + QString(length, ' ')).left(length).toLatin1();
    return {t.begin(), t.end()};
}

}  // namespace

// With no source glyph, the cell stays blank and *found is false, so the caller can list the
// character as missing.
Bitmap CharacterGlyph(const RomSet &set, int f, char32_t c, const GlyphSource &fonts, bool *found) {
    const FontGeom &g = set.fonts[f];
    auto src = fonts.unicode(c, g.h);
    if (found) *found = src.has_value();
    if (!src) return Bitmap(g.w, g.h);
    return FitGlyph(*src, g.w, g.h, set.halfDot, c);
}

Bitmap CodePageGlyph(const Registration &reg, const RomSet &set, int n, int f, int c, const GlyphSource &fonts,
                     char32_t *shown, bool *found) {
    const FontGeom &g = set.fonts[f];
    const CodePageKind kind = KindOfCodePage(reg.codePages[n]->name);
    if (shown) *shown = 0;
    if (found) *found = true;
    // Ascii maps codes below 7Fh to themselves, and Iconv decodes the byte through its charset.
    // Katakana takes its glyph straight from the font, so shown is the raw code. Unmapped codes
    // and None give a blank cell with found still true, so they never count as missing.
    switch (kind.kind) {
    case CodePageKind::Ascii:
        if (c < 0x7F) {
            if (shown) *shown = char32_t(c);
            return CharacterGlyph(set, f, char32_t(c), fonts, found);
        }
        break;
    case CodePageKind::Iconv:
        if (auto u = DecodeByte(kind.charset, c)) {
            if (shown) *shown = *u;
            return CharacterGlyph(set, f, *u, fonts, found);
        }
        break;
    case CodePageKind::Katakana:
        if (auto src = fonts.katakana(c, g.h)) {
            if (shown) *shown = char32_t(c);
            return FitGlyph(*src, g.w, g.h, set.halfDot, 0);
        }
        break;
    case CodePageKind::None: break;
    }
    return Bitmap(g.w, g.h);
}

DemoResult BuildDemoImage(const Registration &reg, const RomSet &set, const GlyphSource &fonts, RomImage &image) {
    DemoResult r;
    const QString where = set.name + ": ";
    auto fail = [&](const QString &why) {
        r.error = where + why;
        return r;
    };

    for (const TextLocator *t : {&set.versionText, &set.modelText}) {
        if (!t->present) continue;
        const QString text = t == &set.versionText ? set.version() : set.model();
        if (!image.write(t->address, TextBytes(text, t->length), &r.error)) return fail(r.error);
    }

    for (int f = 0; f < 4; ++f) {
        const FontGeom &g = set.fonts[f];
        if (!g.present) continue;
        for (int n : set.codePages) {
            if (!reg.codePages[n]) return fail(QString("code page %1 is not registered").arg(n));
            const CodePage &cp = *reg.codePages[n];
            if (KindOfCodePage(cp.name).kind == CodePageKind::None) continue;
            const int table = set.codePageAddress(n, f);
            // An address of 0 means this font has no table for this code page.
            if (table == 0) continue;
            for (int c = cp.first; c <= cp.last; ++c) {
                char32_t shown = 0;
                bool found = true;
                const Bitmap glyph = CodePageGlyph(reg, set, n, f, c, fonts, &shown, &found);
                if (!found) r.missing << QString::fromUcs4(&shown, 1);
                // Code c sits (c - first) cells after the table start.
                const int at = table + (c - cp.first) * g.bytes();
                if (!image.write(at, EncodeGlyph(glyph, set.layout, g.xb, g.yb), &r.error))
                    return fail(QString("code page %1, Font %2: %3").arg(n).arg(QChar('A' + f)).arg(r.error));
            }
        }
        for (int n : set.intlSets) {
            const auto chars = IntlCharacters(reg.intlNames[n]);
            if (!chars) return fail("no characters known for international set " + reg.intlNames[n]);
            const auto adrs = set.intlAddresses(n, f);
            // Each international set has twelve slots, and an address of 0 skips a slot.
            for (int k = 0; k < 12; ++k) {
                if (adrs[k] == 0) continue;
                bool found = false;
                const Bitmap glyph = CharacterGlyph(set, f, (*chars)[k], fonts, &found);
                if (!found) r.missing << QString::fromUcs4(&(*chars)[k], 1);
                if (!image.write(adrs[k], EncodeGlyph(glyph, set.layout, g.xb, g.yb), &r.error))
                    return fail(QString("%1, slot %2, Font %3: %4")
                                    .arg(reg.intlNames[n]).arg(k + 1).arg(QChar('A' + f)).arg(r.error));
            }
        }
    }

    if (set.flash) {
        // The flash demo file leaves out 6000h to 7FFFh, so no table may have been written there.
        const int nv = image.firstUsed(0x6000, 0x8000);
        if (nv >= 0) return fail("a table lies in the NV user area at " + Hex6(nv));
    }
    if (HasKanjiArea(set)) {
        // This is checked before any Kanji are written, so it can only catch tables.
        const int k = image.firstUsed(0x80000, ImageBytes);
        if (k >= 0) return fail("a table lies in the Kanji area at " + Hex6(k));
        for (int hi = 0x21; hi <= 0x7E; ++hi)
            for (int lo = 0x21; lo <= 0x7E; ++lo) {
                const int slot = KanjiSlot(hi, lo);
                for (int size : {24, 16}) {
                    // A Kanji missing from the source font is written blank and is not listed as
                    // missing.
                    const Bitmap glyph = fonts.kanji(hi, lo, size).value_or(Bitmap(size, size));
                    if (!image.write(slot + (size == 24 ? 0 : 96), EncodeKanji(glyph, set.layout), &r.error))
                        return fail(r.error);
                }
            }
        if (!image.write(0x1FFFFD, {0x00, 0x55, 0xAA}, &r.error)) return fail(r.error);
    }
    // Checked after every write, the Kanji area and marker included.
    const int beyond = image.firstUsed(set.romBytes(), ImageBytes);
    if (beyond >= 0) return fail("data at " + Hex6(beyond) + " lie beyond the ROM size");
    // A character can be missing in several fonts and tables; it is listed once.
    r.missing.removeDuplicates();
    r.ok = true;
    return r;
}

}  // namespace mkdemo
