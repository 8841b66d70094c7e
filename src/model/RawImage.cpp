#include "model/RawImage.h"

#include "model/Hex.h"

#include <algorithm>

namespace vx {

QByteArray BuildRomBin(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, void (*progress)(int)) {
    QByteArray out;
    const int banks = std::max(0, lastBank - firstBank + 1);
    const int pages = std::max(0, lastPage - firstPage + 1);
    out.resize(qsizetype(banks) * pages * 256);
    char *o = out.data();
    const double total = 256.0 * lastBank + 256;
    int shown = -1;
    for (int bank = firstBank; bank <= lastBank; ++bank) {
        for (int page = firstPage; page <= lastPage; ++page) {
            if (progress) {
                const int pct = int(100.0 * (256.0 * bank + page) / total);
                if (pct != shown) { shown = pct; progress(pct); }
            }
            const char *p = img.page(bank, page);
            for (int i = 0; i < 256; ++i, p += 2) *o++ = char(LeadingHexByte(p[0], p[1]));
        }
    }
    if (progress) progress(100);
    return out;
}

}  // namespace vx
