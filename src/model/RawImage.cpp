/*
 * Copies a bank/page range of the ROM image into a flat byte array. Each page gives 256 bytes,
 * each decoded from the two characters the image holds for it.
 */
#include "model/RawImage.h"

#include "model/Hex.h"

#include <algorithm>

namespace vx {

QByteArray BuildRomBin(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, void (*progress)(int)) {
    QByteArray out;
    const int banks = std::max(0, lastBank - firstBank + 1);
    const int pages = std::max(0, lastPage - firstPage + 1);
    // Example: banks 0..1 with pages 0..3 give 2 * 4 * 256 = 2048 bytes.
    out.resize(qsizetype(banks) * pages * 256);
    char *o = out.data();
    ForEachPage(firstBank, firstPage, lastBank, lastPage, 256.0 * lastBank + 256, progress, [&](int bank, int page) {
        const char *p = img.page(bank, page);
        for (int i = 0; i < 256; ++i, p += 2) *o++ = char(LeadingHexByte(p[0], p[1]));
    });
    if (progress) progress(100);
    return out;
}

}  // namespace vx
