/*
 * Turns registration names and code page bytes into Unicode characters, and those into source
 * bitmaps taken from thirteen fonts chosen by cell height. load must succeed before unicode,
 * katakana or kanji are called, because those calls dereference the loaded fonts. unicode tries
 * fonts in a fixed order: the box font for box and block characters, then the text font, the box
 * font, the X11 fixed font, drawn block elements and two built-up currency signs. FitGlyph then
 * places the chosen bitmap into a font type's cell.
 */
#include "GlyphSource.h"

#include <QRegularExpression>
#include <iconv.h>
#include <map>

namespace mkdemo {

const std::array<int, 12> IntlCodes = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

CodePageKind KindOfCodePage(const QString &name) {
    const QString n = name.trimmed();
    if (n.startsWith("Alphanumeric", Qt::CaseInsensitive)) return {CodePageKind::Ascii, {}};
    if (n.startsWith("Katakana", Qt::CaseInsensitive)) return {CodePageKind::Katakana, {}};
    // The W is optional and the digits must end at a word boundary. So "PC437 USA" gives CP437 and
    // "WPC1252" gives CP1252, five digits in a row give no match, and any other name, "NV User"
    // among them, stays None.
    static const QRegularExpression pc("^W?PC(\\d{3,4})\\b", QRegularExpression::CaseInsensitiveOption);
    const auto m = pc.match(n);
    if (m.hasMatch()) return {CodePageKind::Iconv, "CP" + m.captured(1)};
    return {};
}

std::optional<std::array<char32_t, 12>> IntlCharacters(const QString &name) {
    static const std::map<QString, QString> sets = {
        {"USA", "#$@[\\]^`{|}~"},        {"France", "#$à°ç§^`éùè¨"},
        {"Germany", "#$§ÄÖÜ^`äöüß"},     {"U.K.", "£$@[\\]^`{|}~"},
        {"Denmark I", "#$@ÆØÅ^`æøå~"},   {"Sweden", "#¤ÉÄÖÅÜéäöåü"},
        {"Italy", "#$@°\\é^ùàòèì"},      {"Spain I", "₧$@¡Ñ¿^`¨ñ}~"},
        {"Japan", "#$@[¥]^`{|}~"},       {"Norway", "#¤ÉÆØÅÜéæøåü"},
        {"Denmark II", "#$ÉÆØÅÜéæøåü"},  {"Spain II", "#$á¡Ñ¿é`íñóú"},
        {"Latin America", "#$á¡Ñ¿éüíñóú"}, {"Korea", "#$@[₩]^`{|}~"},
        {"Slovenia/Croatia", "#$ŽŠĐĆČžšđćč"}, {"China", "#¥@[\\]^`{|}~"},
    };
    auto it = sets.find(name.trimmed());
    if (it == sets.end()) return std::nullopt;
    const auto u = it->second.toUcs4();
    std::array<char32_t, 12> out{};
    // toUcs4 yields one element per character, so a letter outside ASCII fills one slot. Each
    // table string must hold twelve characters.
    for (int k = 0; k < 12; ++k) out[k] = u.at(k);
    return out;
}

std::optional<char32_t> DecodeByte(const QString &charset, int byte) {
    iconv_t cd = iconv_open("UTF-32LE", charset.toLatin1().constData());
    if (cd == iconv_t(-1)) return std::nullopt;
    char in = char(byte);
    unsigned char out[8];
    char *ip = &in, *op = reinterpret_cast<char *>(out);
    size_t il = 1, ol = sizeof out;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // Success needs exactly one UTF-32 unit out: 8 bytes of room with 4 left means 4 written. A
    // byte that yields no character or two characters gives nothing.
    if (r == size_t(-1) || ol != 4) return std::nullopt;
    const char32_t c = out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24;
    return c;
}

namespace {

bool IsBoxOrBlock(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

// Block elements and shades that some console fonts lack.
std::optional<Bitmap> DrawBlock(char32_t c, int w, int h) {
    Bitmap b(w, h);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) b.set(x, y);
    };
    switch (c) {
    case 0x2580: fill(0, 0, w, h / 2); break;
    case 0x2584: fill(0, h / 2, w, h); break;
    case 0x2588: fill(0, 0, w, h); break;
    case 0x258C: fill(0, 0, w / 2, h); break;
    case 0x2590: fill(w / 2, 0, w, h); break;
    case 0x2591:
    case 0x2592:
    case 0x2593:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // light sets one dot in eight (on a 4 by 4 tile, (0,0) and (2,2)). medium is a
                // checkerboard, and the dark shade is light inverted, fourteen dots in sixteen.
                const bool light = x % 2 == 0 && y % 2 == 0 && (x + y) % 4 == 0;
                const bool medium = (x + y) % 2 == 0;
                b.set(x, y, c == 0x2591 ? light : c == 0x2592 ? medium : !light);
            }
        break;
    default: return std::nullopt;
    }
    return b;
}

}  // namespace

bool GlyphSource::load(const QString &consoleDir, const QString &x11MiscDir, QString *error) {
    struct Want {
        std::unique_ptr<BitmapFont> *slot;
        QString path;
        bool pcf;
    } wants[] = {
        {&t24_, consoleDir + "/Uni2-Terminus24x12.psf.gz", false},
        {&t16_, consoleDir + "/Uni2-Terminus16.psf.gz", false},
        {&vga8_, consoleDir + "/Uni2-VGA8.psf.gz", false},
        {&box24_, consoleDir + "/FullGreek-Terminus24x12.psf.gz", false},
        {&box16_, consoleDir + "/FullGreek-Terminus16.psf.gz", false},
        {&box8_, consoleDir + "/FullGreek-VGA8.psf.gz", false},
        // The X11 fixed fonts of no larger cells: the console fonts lack a
        // few PC code page signs (U+2310, U+221E, U+2229, U+2261, U+2017)
        // that these have.
        {&fixed24_, x11MiscDir + "/10x20.pcf.gz", true},
        {&fixed16_, x11MiscDir + "/7x14.pcf.gz", true},
        {&fixed8_, x11MiscDir + "/5x8.pcf.gz", true},
        {&rk24_, x11MiscDir + "/12x24rk.pcf.gz", true},
        {&rk16_, x11MiscDir + "/8x16rk.pcf.gz", true},
        {&kan24_, x11MiscDir + "/jiskan24.pcf.gz", true},
        {&kan16_, x11MiscDir + "/jiskan16.pcf.gz", true},
    };
    for (auto &w : wants) {
        *w.slot = w.pcf ? LoadPcf(w.path, error) : LoadPsf(w.path, error);
        if (!*w.slot) return false;
    }
    return true;
}

// 20 dots and up take the 24-dot fonts, 14 to 19 the 16-dot fonts, and anything lower the 8-dot
// ones.
const BitmapFont *GlyphSource::textFont(int h, bool box) const {
    if (h >= 20) return box ? box24_.get() : t24_.get();
    if (h >= 14) return box ? box16_.get() : t16_.get();
    return box ? box8_.get() : vga8_.get();
}

std::optional<Bitmap> GlyphSource::unicode(char32_t c, int h) const {
    // The Uni2 fonts draw double box lines as single ones; the FullGreek
    // fonts of the same designs have the whole box drawing block.
    if (IsBoxOrBlock(c))
        if (auto g = textFont(h, true)->glyph(c)) return g;
    const BitmapFont *f = textFont(h, false);
    if (auto g = f->glyph(c)) return g;
    // The box font, then the X11 fixed font of the same height class, fill gaps in the text font
    // such as PC code page signs.
    if (auto g = textFont(h, true)->glyph(c)) return g;
    if (auto g = (h >= 20 ? fixed24_ : h >= 14 ? fixed16_ : fixed8_)->glyph(c)) return g;
    if (auto g = DrawBlock(c, f->width(), f->height())) return g;
    if (c == U'₩') {  // W with two bars
        auto g = f->glyph('W');
        if (!g) return std::nullopt;
        // Finds the inked rows of W, and a blank W comes back unchanged. For inked rows 4 to 19
        // the bars go on rows 9 and 11, a third and a half of the way down, across all but the
        // last column.
        int top = g->h, bottom = -1;
        for (int y = 0; y < g->h; ++y)
            for (int x = 0; x < g->w; ++x)
                if (g->at(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        if (bottom < 0) return g;
        for (int bar : {top + (bottom - top) / 3, top + (bottom - top) / 2})
            for (int x = 0; x < g->w - 1; ++x) g->set(x, bar);
        return g;
    }
    if (c == U'₧') return f->glyph('P');
    return std::nullopt;
}

std::optional<Bitmap> GlyphSource::katakana(int b, int h) const {
    if (h >= 20) return rk24_->glyph(b);
    if (h >= 14) return rk16_->glyph(b);
    return std::nullopt;
}

std::optional<Bitmap> GlyphSource::kanji(int hi, int lo, int size) const {
    const BitmapFont *f = size == 24 ? kan24_.get() : kan16_.get();
    auto g = f->glyph(std::uint32_t(hi) << 8 | std::uint32_t(lo));
    // Any size other than 24 uses the 16-dot font. A glyph of another size is copied top left into
    // a size by size cell, so whatever lies outside that cell is cut off.
    if (g && (g->w != size || g->h != size)) {
        Bitmap cut(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) cut.set(x, y, g->at(x, y));
        return cut;
    }
    return g;
}

Bitmap FitGlyph(const Bitmap &src, int w, int h, bool halfDot, char32_t c) {
    const bool extend = IsBoxOrBlock(c);
    Bitmap cell(w, h);
    for (int y = 0; y < h; ++y) {
        // For box and block characters, a coordinate past the source's last row or column reuses
        // that row or column. In the half-dot branch this applies to rows only.
        const int sy = extend ? std::min(y, src.h - 1) : y;
        if (!halfDot) {
            for (int x = 0; x < w; ++x) cell.set(x, y, src.at(extend ? std::min(x, src.w - 1) : x, sy));
            continue;
        }
        // Each run of set dots is handled once, at its first column. A lone dot at column 3 lands
        // at 6, and a run over columns 2 to 4 becomes dots at 5 and 7, so doubled columns never
        // give touching dots.
        for (int c0 = 0; c0 < src.w; ++c0) {
            if (!src.at(c0, sy) || src.at(c0 - 1, sy)) continue;
            int c1 = c0;
            while (src.at(c1 + 1, sy)) ++c1;
            if (c1 == c0)
                cell.set(2 * c0, y);
            else
                for (int t = 2 * c0 + 1; t < 2 * c1; t += 2) cell.set(t, y);
        }
    }
    return cell;
}

}  // namespace mkdemo
