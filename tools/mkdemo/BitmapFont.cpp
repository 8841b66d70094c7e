/*
 * Builds monochrome glyph cells from two kinds of font file behind the one BitmapFont interface.
 * LoadPsf reads the whole file through zlib, and PsfFont::parse takes the cell size, where the
 * glyphs start and a map from code point to glyph index. PsfFont::glyph then unpacks that glyph's
 * packed rows into a Bitmap. LoadPcf hands the file to FreeType: PcfFont::open picks the first
 * fixed size and the first character map, and PcfFont::glyph renders one glyph in mono and places
 * it against the ascent. Both loaders set *error and return null when they fail.
 */
#include "BitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

namespace mkdemo {

// True when no dot is set, and so also for a 0 x 0 bitmap.
bool Bitmap::blank() const {
    for (auto d : dots)
        if (d) return false;
    return true;
}

namespace {

// gzread returns 0 at the end and a negative value on error, so a read that fails partway gives
// nothing rather than a partial buffer.
std::optional<std::vector<std::uint8_t>> ReadGzip(const QString &path) {
    gzFile gz = gzopen(path.toLocal8Bit().constData(), "rb");
    if (!gz) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(gz, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    const bool ok = n == 0;
    gzclose(gz);
    if (!ok) return std::nullopt;
    return out;
}

// Little-endian; the caller must keep at + 4 within d. The top byte is widened first so that
// shifting it by 24 cannot overflow int.
std::uint32_t Le32(const std::vector<std::uint8_t> &d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | std::uint32_t(d[at + 3]) << 24;
}

// glyphStart_ is the byte offset of glyph 0 and rowBytes_ the packed bytes per dot row. unicode_
// maps a code point to a glyph index.
class PsfFont : public BitmapFont {
public:
    bool parse(const std::vector<std::uint8_t> &d, QString *error);
    std::optional<Bitmap> glyph(std::uint32_t code) const override;

private:
    std::vector<std::uint8_t> data_;
    std::size_t glyphStart_ = 0, bytesPerGlyph_ = 0, rowBytes_ = 0;
    std::map<std::uint32_t, std::size_t> unicode_;
};

bool PsfFont::parse(const std::vector<std::uint8_t> &d, QString *error) {
    data_ = d;
    std::size_t count = 0, table = 0;
    bool psf2 = false;
    // PSF1: mode bit 0 chooses 512 glyphs over 256, and bit 1 must announce a unicode table. The
    // width is fixed at 8, byte 3 gives the height, and glyphs start at offset 4.
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        if (!(d[2] & 2)) {
            *error = "PSF1 font without unicode table";
            return false;
        }
        w_ = 8;
        h_ = d[3];
        glyphStart_ = 4;
        bytesPerGlyph_ = h_;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864ab572u) {
        psf2 = true;
        glyphStart_ = Le32(d, 8);
        if (!(Le32(d, 12) & 1)) {
            *error = "PSF2 font without unicode table";
            return false;
        }
        count = Le32(d, 16);
        bytesPerGlyph_ = Le32(d, 20);
        h_ = int(Le32(d, 24));
        w_ = int(Le32(d, 28));
    } else {
        *error = "not a PSF font";
        return false;
    }
    // For example, w_ 12 gives 2 bytes per row. A PSF1 font with 256 glyphs of height 16 has its
    // table at 4 + 256 * 16 = 4100, which must not pass the end of the data.
    rowBytes_ = (w_ + 7) / 8;
    table = glyphStart_ + count * bytesPerGlyph_;
    if (table > d.size() || rowBytes_ * h_ > bytesPerGlyph_) {
        *error = "truncated PSF font";
        return false;
    }
    // Unicode table: per glyph its code points, then sequences (ignored),
    // ended by the separator.
    std::size_t i = table;
    // Each separator moves on to the next glyph. Once a sequence marker is seen, every entry up to
    // the separator is skipped.
    for (std::size_t g = 0; g < count && i < d.size(); ++g) {
        bool sequence = false;
        while (i < d.size()) {
            std::uint32_t cp;
            if (!psf2) {
                if (i + 1 >= d.size()) break;
                cp = d[i] | d[i + 1] << 8;
                i += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) { sequence = true; continue; }
            } else {
                const std::uint8_t b = d[i];
                if (b == 0xFF) { ++i; break; }
                if (b == 0xFE) { ++i; sequence = true; continue; }
                // UTF-8 lead byte to length. For E2 82 AC: len 3, cp = E2h & 0Fh = 2, then 2 << 6
                // | 02h = 82h, then 82h << 6 | 2Ch = 20ACh.
                int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                cp = len == 1 ? b : b & (0xFF >> (len + 1));
                for (int k = 1; k < len && i + k < d.size(); ++k) cp = cp << 6 | (d[i + k] & 0x3F);
                i += len;
            }
            // emplace keeps the first glyph when a code point is listed again.
            if (!sequence) unicode_.emplace(cp, g);
        }
    }
    return true;
}

std::optional<Bitmap> PsfFont::glyph(std::uint32_t code) const {
    auto it = unicode_.find(code);
    if (it == unicode_.end()) return std::nullopt;
    Bitmap b(w_, h_);
    // Row y starts at base + y * rowBytes_. Bit 80h of each byte is the leftmost of its 8 dots.
    const std::size_t base = glyphStart_ + it->second * bytesPerGlyph_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            b.set(x, y, data_[base + y * rowBytes_ + x / 8] & (0x80 >> (x % 8)));
    return b;
}

class PcfFont : public BitmapFont {
public:
    // The face is released before the library that owns it.
    ~PcfFont() override {
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    bool open(const QString &path, QString *error);
    std::optional<Bitmap> glyph(std::uint32_t code) const override;

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    int ascent_ = 0;
};

bool PcfFont::open(const QString &path, QString *error) {
    if (FT_Init_FreeType(&lib_) || FT_New_Face(lib_, path.toLocal8Bit().constData(), 0, &face_)) {
        *error = "FreeType cannot open " + path;
        return false;
    }
    // Needs at least one fixed bitmap size and one character map. Codes passed to glyph go through
    // charmaps[0], whatever its encoding.
    if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0) || face_->num_charmaps < 1 ||
        FT_Set_Charmap(face_, face_->charmaps[0])) {
        *error = "not a bitmap font with a character map: " + path;
        return false;
    }
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels; 1536 becomes 24. When the
    // max advance is not positive, the strike's width is used instead.
    ascent_ = int(face_->size->metrics.ascender >> 6);
    h_ = face_->available_sizes[0].height;
    w_ = int(face_->size->metrics.max_advance >> 6);
    if (w_ <= 0) w_ = face_->available_sizes[0].width;
    return true;
}

std::optional<Bitmap> PcfFont::glyph(std::uint32_t code) const {
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return std::nullopt;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap &bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return std::nullopt;
    Bitmap b(w_, h_);
    // top puts the glyph's bitmap_top on the ascent row. Dots that land outside the cell are
    // dropped by Bitmap::set's bounds check.
    const int left = slot->bitmap_left, top = ascent_ - slot->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char *row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8))) b.set(left + int(x), top + int(y));
    }
    return b;
}

}  // namespace

// On a parse failure the path is appended to parse's message.
std::unique_ptr<BitmapFont> LoadPsf(const QString &path, QString *error) {
    auto data = ReadGzip(path);
    if (!data) {
        *error = "cannot read " + path;
        return nullptr;
    }
    auto font = std::make_unique<PsfFont>();
    if (!font->parse(*data, error)) {
        *error += ": " + path;
        return nullptr;
    }
    return font;
}

std::unique_ptr<BitmapFont> LoadPcf(const QString &path, QString *error) {
    auto font = std::make_unique<PcfFont>();
    if (!font->open(path, error)) return nullptr;
    return font;
}

}  // namespace mkdemo
