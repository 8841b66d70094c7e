// Where a Kanji code's slot lies in the CG area of the image.
#pragma once

#include "core/SharedData.h"

namespace vx {

// The digits of the 128-byte slot of code (hi, lo), hi 20h..7Fh, lo 00h..7Fh:
// bank hi / 4, page (hi mod 4) x 64 + lo / 2, offset (lo mod 2) x 128.
inline char *CGSlotDigits(RomImage &img, int hi, int lo) {
    return img.page(hi >> 2, ((hi & 3) << 6) | (lo >> 1)) + ((lo & 1) << 8);
}
inline const char *CGSlotDigits(const RomImage &img, int hi, int lo) {
    return img.page(hi >> 2, ((hi & 3) << 6) | (lo >> 1)) + ((lo & 1) << 8);
}
// Digit offsets of the two glyphs inside a slot.
constexpr int kCG24DigitOffset = 0;    // slot bytes 0..71
constexpr int kCG16DigitOffset = 192;  // slot bytes 96..127

}  // namespace vx
