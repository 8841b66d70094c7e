// The shared data model: every variable that more than one window or module
// uses. Everything runs on the one UI thread, so nothing here is locked.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx {

using Byte = std::uint8_t;

// ---- limits ---------------------------------------------------------------
constexpr int kBanks = 32;
constexpr int kPages = 256;
constexpr int kPageDigits = 512;  // 256 bytes as hexadecimal digits
constexpr int kMaxModels = 32;
constexpr int kMaxCodePages = 60;
constexpr int kMaxIntlSets = 20;
constexpr int kMaxRomSets = 64;
constexpr int kRomRows = 100;
constexpr int kMaxCareer = 10;

// Rows of a ROM data set.
constexpr int SetNameRow = 0;
constexpr int CodePageRowBase = 0;    // row n (1..60) = code page n
constexpr int IntlCharRowBase = 60;   // row 60+n (61..80) = international set n
constexpr int GeometryRow = 91;
constexpr int FlagsRow = 92;
constexpr int PresenceRow = 93;
constexpr int VersionLocRow = 98;
constexpr int ModelNameLocRow = 99;

enum GlyphLayoutKind : Byte { UpToDown = 0, DownToUp = 1, LeftToRight = 2, RightToLeft = 3 };
enum GlyphMarkState : Byte { MarkNone = 0, MarkRecent = 1, MarkChanged = 2 };

// The twelve replaceable codes of an international set, slot order 1..12.
inline constexpr std::array<Byte, 12> IntlCodes = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D,
                                                    0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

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

// ---- the ROM image --------------------------------------------------------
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

// ---- registration tables --------------------------------------------------
inline std::array<QString, kMaxModels + 1> Models;
inline Byte ModelCount = 0;
inline std::array<QString, kMaxCodePages + 1> CodePages;
inline std::array<QString, kMaxIntlSets + 1> IntlChars;
inline std::array<std::array<QString, kRomRows>, kMaxRomSets + 1> RomData;
inline Byte RomCount = 0;

// ---- the open image and its view ------------------------------------------
inline RomImage RomPage;
inline Byte CurRom = 0;
inline QString RomFileName;
inline bool RomEdited = false;
inline std::array<Byte, 4> FontWidth{}, FontHeight{}, FontXBytes{}, FontYBytes{}, BytesPerGlyph{};
inline Byte GlyphLayout = 0;
inline bool HalfDot = false;
inline bool NvUserArea = false;
inline Byte RomSizeCode = 0;
inline Byte FontType = 0;
inline Byte CurCodePage = 0;
inline Byte IntlPage = 0;
inline Byte SelCell = 0;
inline RomAddress TableAdr;
inline Byte FirstCode = 0, LastCode = 0;
inline RomAddress GlyphAdr;
inline bool CellHit = false;
// GlyphMark[code page 0..60][cell 0..127][font type 0..3]
inline std::array<std::array<std::array<Byte, 4>, 128>, kMaxCodePages + 1> GlyphMark{};
// IntlGlyphMark[set 0..20][slot 0..12][font type 0..3]
inline std::array<std::array<std::array<Byte, 4>, 13>, kMaxIntlSets + 1> IntlGlyphMark{};
// CGMark[first code byte - 20h][second code byte]
inline std::array<std::array<Byte, 128>, 96> CGMark{};
inline std::array<QString, 3> CopyBuf;

// ---- user settings --------------------------------------------------------
inline QString AppDir;
inline Byte IfParallel = 0;
inline Byte RPort = 0;
inline Byte PPort = 0;
inline int Baud100 = 0;
inline Byte Parity = 0;
inline Byte BitLen = 0;
inline Byte XonXoff = 0;
inline bool LangJpn = false;
inline bool LangJpnSaved = false;
struct CareerEntry { QString name, path; };
inline std::array<CareerEntry, kMaxCareer> Career;
inline Byte CareerCount = 0;
// The NV user clear command parameter (38 hexadecimal digits), a setting of
// the settings file; empty while it is not set.
inline QString NvClearParameter;

// ---- control flags --------------------------------------------------------
inline bool Starting = false;
inline bool InitLoaded = false;
inline QString DlgParam;
inline bool DlgFlag = false;
// The shared file dialog's initial folder, kept from one use to the next
// (a dialog may leave the full path of the last chosen file here).
inline QString CommonDlgInitDir;

// Sets up the registration tables and the settings defaults (start-up).
void InitGlobalData();

// Row helpers: rows are stored shortened; readers pad before taking a field.
QString PaddedRow(int set, int row, int length);

}  // namespace vx
