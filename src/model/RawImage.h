// The raw image file: the bytes of a bank/page range of the ROM image.
#pragma once

#include "model/RomImage.h"

#include <QByteArray>

namespace vx {

// The raw bytes of the range: pages firstPage..lastPage of each bank, each
// byte read by its leading hexadecimal digits. progress, when given, is
// called with 0..100 each time the percentage changes.
QByteArray BuildRomBin(const RomImage &img, int firstBank, int firstPage, int lastBank,
                       int lastPage, void (*progress)(int) = nullptr);

}  // namespace vx
