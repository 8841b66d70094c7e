// Bitmap fonts as the demo images need them: Linux console fonts (PSF1 and
// PSF2, gzip-compressed, looked up by Unicode through their unicode table)
// and X11 PCF fonts (read through FreeType, looked up by their own encoding,
// e.g. a JIS X 0208 code such as 3021h).
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mkdemo {

// A glyph cell of w x h dots, (0, 0) top left.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> dots;
    Bitmap() = default;
    Bitmap(int width, int height) : w(width), h(height), dots(std::size_t(width) * height, 0) {}
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && dots[std::size_t(y) * w + x]; }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w && y < h) dots[std::size_t(y) * w + x] = on;
    }
    bool blank() const;
    bool operator==(const Bitmap &) const = default;
};

class BitmapFont {
public:
    virtual ~BitmapFont() = default;
    int width() const { return w_; }
    int height() const { return h_; }
    // The glyph of a code point (Unicode for console fonts, the font's own
    // encoding for PCF fonts); nothing when the font has none.
    virtual std::optional<Bitmap> glyph(std::uint32_t code) const = 0;

protected:
    int w_ = 0, h_ = 0;
};

std::unique_ptr<BitmapFont> LoadPsf(const QString &path, QString *error);
std::unique_ptr<BitmapFont> LoadPcf(const QString &path, QString *error);

}  // namespace mkdemo
