// The ROM image and positions in it: 32 banks of 256 pages of 256 bytes
// (2 MiB), kept as the hexadecimal digit text it was read as.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx {

using Byte = std::uint8_t;

constexpr int kBanks = 32;
constexpr int kPages = 256;
constexpr int kPageDigits = 512;  // 256 bytes as hexadecimal digits
// Bytes in the whole image (2 MiB); linear addresses run below it.
constexpr std::uint32_t kImageBytes = std::uint32_t(kBanks) * kPages * 256;

// A position in the 2 MiB image: bank 0..31, page 0..255, offset 0..255.
struct RomAddress {
    int bank = 0, page = 0, offset = 0;

    std::uint32_t linear() const { return (std::uint32_t(bank) << 16) | (page << 8) | offset; }
    static RomAddress fromLinear(std::uint32_t a) {
        return {int((a >> 16) & 0xFF), int((a >> 8) & 0xFF), int(a & 0xFF)};
    }
    // Adds n bytes: n/256 to the page and n%256 to the offset, then the two carries.
    RomAddress plus(int n) const {
        RomAddress r = *this;
        r.page += n / 256;
        r.offset += n % 256;
        if (r.offset > 255) { r.offset -= 256; r.page += 1; }
        if (r.page > 255) { r.page -= 256; r.bank += 1; }
        return r;
    }
    void step() { *this = plus(1); }
    bool inImage() const { return bank >= 0 && bank < kBanks && page >= 0 && page < kPages && offset >= 0 && offset < 256; }
    bool operator==(const RomAddress &o) const = default;
    // Six upper-case hexadecimal digits BBPPOO.
    QString text() const;
    // Parses six hexadecimal digits (bank, page, offset); bad digits read as 0.
    static RomAddress parse(const QString &six);
};

// 32 x 256 pages of 512 hexadecimal digits, kept as one contiguous buffer of
// ASCII digits. Digits keep the case they were read with.
class RomImage {
public:
    RomImage() : buf_(std::size_t(kBanks) * kPages * kPageDigits, '0') {}
    char *page(int bank, int pg) { return buf_.data() + (std::size_t(bank) * kPages + pg) * kPageDigits; }
    const char *page(int bank, int pg) const { return buf_.data() + (std::size_t(bank) * kPages + pg) * kPageDigits; }
    std::string_view pageText(int bank, int pg) const { return {page(bank, pg), kPageDigits}; }
    void setPageText(int bank, int pg, std::string_view t) {
        std::memcpy(page(bank, pg), t.data(), std::min<std::size_t>(t.size(), kPageDigits));
    }
    char *digits(const RomAddress &a) { return page(a.bank, a.page) + 2 * a.offset; }
    const char *digits(const RomAddress &a) const { return page(a.bank, a.page) + 2 * a.offset; }
    // The byte at a; a digit that is not hexadecimal reads as 0.
    int byteAt(const RomAddress &a) const;
    void setByte(const RomAddress &a, int v);
    void fill(char digit) { std::memset(buf_.data(), digit, buf_.size()); }
    // Fills bytes [from, to] (linear addresses, inclusive) with the two digits.
    void fillRange(std::uint32_t from, std::uint32_t to, char hi, char lo);
    const char *data() const { return buf_.data(); }
    char *data() { return buf_.data(); }
    std::size_t size() const { return buf_.size(); }

private:
    std::vector<char> buf_;
};

// Calls fn(bank, page) for pages firstPage..lastPage of each bank from
// firstBank to lastBank. progress, when given, hears each new whole
// percentage of the pages before (256 per bank) out of total.
template <class Fn>
void ForEachPage(int firstBank, int firstPage, int lastBank, int lastPage, double total, void (*progress)(int),
                 Fn &&fn) {
    int shown = -1;
    for (int bank = firstBank; bank <= lastBank; ++bank) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (progress) {
                const int pct = int(100.0 * (256.0 * bank + page) / total);
                if (pct != shown) {
                    shown = pct;
                    progress(pct);
                }
            }
            fn(bank, page);
        }
    }
}

}  // namespace vx
