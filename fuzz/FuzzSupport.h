// Shared pieces of the fuzz targets: the well-formedness check of the image
// (only hexadecimal digits) and a quiet Qt set-up.
#pragma once

#include "core/SharedData.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The checks are not what is fuzzed: they run without coverage feedback,
// which would slow every run down many times over.
#define VX_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

namespace vxfuzz {

VX_FUZZ_CHECK inline bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

[[noreturn]] inline void Fail(const char *what, std::size_t at = 0) {
    std::fprintf(stderr, "fuzz check failed: %s (at %zu)\n", what, at);
    std::abort();
}

// Aborts when any of the 512 digits of line `index` (bank * 256 + page) of
// an image held as lines of 512 digits is not hexadecimal.
VX_FUZZ_CHECK inline void CheckLine(const char *image, std::uint32_t index) {
    const char *p = image + std::size_t(index) * vx::kPageDigits;
    for (int i = 0; i < vx::kPageDigits; ++i)
        if (!IsHexDigit(p[i])) Fail("non-hexadecimal digit in the image", std::size_t(index) * vx::kPageDigits + i);
}
VX_FUZZ_CHECK inline void CheckPage(const vx::RomImage &img, int bank, int page) {
    CheckLine(img.data(), std::uint32_t(bank) * vx::kPages + page);
}

// The lines of 512 digits a run of S-record text may have written to: for
// every "S1", "S2" or "S3" whose count and address digits can be read, from
// the line of its address on, as many lines as its run of digits can fill
// (and one more). A generous over-estimate worked out from the input alone,
// so the check does not trust the reader it checks; a scan of the whole
// image every few thousand runs catches what it would still miss.
class TouchedLines {
public:
    explicit TouchedLines(std::uint32_t lines) : total_(lines), seen_(lines, false) {}
    VX_FUZZ_CHECK void markFromText(const std::uint8_t *d, std::size_t n) {
        auto hv = [](std::uint8_t c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (d[i] != 'S' || d[i + 1] < '1' || d[i + 1] > '3') continue;
            const int addrBytes = d[i + 1] - '0' + 1;  // S1 2, S2 3, S3 4
            const std::size_t j = i + 2;
            std::size_t run = 0;
            while (j + run < n && hv(d[j + run]) >= 0) ++run;
            if (run < std::size_t(2 + 2 * addrBytes)) continue;
            std::uint32_t addr = 0;
            for (int k = 0; k < 2 * addrBytes; ++k) addr = addr << 4 | std::uint32_t(hv(d[j + 2 + k]));
            const std::uint32_t first = (addr >> 8) % total_;
            const std::size_t lines = run / 512 + 2;
            for (std::size_t k = 0; k < lines && k < total_; ++k) mark((first + k) % total_);
        }
    }
    VX_FUZZ_CHECK void mark(std::uint32_t line) {
        if (line < total_ && !seen_[line]) {
            seen_[line] = true;
            list_.push_back(line);
        }
    }
    VX_FUZZ_CHECK void markRange(std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t p = first; p <= last && p < total_; ++p) mark(p);
    }
    VX_FUZZ_CHECK void check(const char *image) {
        for (std::uint32_t p : list_) CheckLine(image, p);
        for (std::uint32_t p : list_) seen_[p] = false;
        list_.clear();
        if (++runs_ % 4096 == 0)
            for (std::uint32_t p = 0; p < total_; ++p) CheckLine(image, p);
    }

private:
    std::uint32_t total_;
    std::vector<bool> seen_;
    std::vector<std::uint32_t> list_;
    unsigned runs_ = 0;
};
// The same over the 2 MiB ROM image.
struct TouchedPages : TouchedLines {
    TouchedPages() : TouchedLines(std::uint32_t(vx::kBanks) * vx::kPages) {}
    void check(const vx::RomImage &img) { TouchedLines::check(img.data()); }
};

// An image of one digit throughout, for a target's own static image.
inline vx::RomImage FilledImage(char digit) {
    vx::RomImage i;
    i.fill(digit);
    return i;
}

// A core application, so that Qt's event and file machinery can be used.
inline void InitQt() {
    static int argc = 1;
    static char name[] = "vemtarix-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QCoreApplication(argc, argv);
    }
}

}  // namespace vxfuzz
