// The CG text file reader of the Kanji font maker: byte 0 picks 24x24 or
// 16x16, the rest is the file. Every glyph a usable line names holds that
// line's digits afterwards (the last such line wins), the CG area stays
// hexadecimal, and only codes of usable lines are marked.
#include "FuzzSupport.h"
#include "model/CGArea.h"
#include "model/CGText.h"

#include <map>
#include <string_view>

namespace {
VX_FUZZ_CHECK void CheckGlyph(const char *digits, int n, std::string_view want) {
    for (int i = 0; i < n; ++i) {
        if (!vxfuzz::IsHexDigit(digits[i])) vxfuzz::Fail("non-hexadecimal digit in a CG glyph");
        if (!want.empty() && digits[i] != want[std::size_t(i)]) vxfuzz::Fail("a glyph differs from its line");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vx::RomImage img = vxfuzz::FilledImage('F');
    static vxfuzz::TouchedPages touched;
    if (size < 1) return 0;
    const bool large = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    static vx::CGMarkTable marks;
    for (auto &row : marks) row.fill(0);
    const vx::CGTextReadResult r = vx::ReadCGText(text, img, marks, large);
    if (r.linesUsed < 0 || r.linesSkipped < 0) vxfuzz::Fail("negative counts");
    // What each usable line should have left, by the reader's own line test
    // (the header line is never a code line).
    std::map<int, std::string_view> last;
    std::size_t start = 0;
    bool header = true;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(start, end - start);
        int hi = 0, lo = 0;
        if (!header && vx::CGTextLineUsable(line, large, hi, lo)) last[hi << 8 | lo] = line.substr(5);
        header = false;
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    if (!r.ok && r.linesUsed) vxfuzz::Fail("lines used from a file refused");
    const int n = vx::CGTextDigits(large);
    for (const auto &[code, digits] : last) {
        const int hi = code >> 8, lo = code & 0xFF;
        const char *g = large ? vx::CG24Digits(img, hi, lo) : vx::CG16Digits(img, hi, lo);
        CheckGlyph(g, n, r.ok ? digits : std::string_view());
        const vx::RomAddress a = vx::CGSlotAddress(hi, lo);
        touched.mark(std::uint32_t(a.bank) * vx::kPages + a.page);
    }
    touched.check(img);
    return 0;
}
