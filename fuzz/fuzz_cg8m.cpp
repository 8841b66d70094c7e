// The 8M CG image reader: arbitrary S-record text into the 1 MiB image, which
// holds only hexadecimal digits afterwards, whether the file was taken or
// refused.
#include "FuzzSupport.h"
#include "model/CG8M.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vx::Rom8M m8;
    static vxfuzz::TouchedLines touched(std::uint32_t(vx::k8MBanks) * 256);
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    vx::Read8MHex(text, m8, qint64(size));
    touched.markFromText(data, size);
    touched.check(m8.data());
    return 0;
}
