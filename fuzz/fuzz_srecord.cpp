// The S-record reader of File > Open over arbitrary text: no crash, and the
// image holds only hexadecimal digits afterwards.
#include "FuzzSupport.h"
#include "core/FileCont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vx::RomImage img = vxfuzz::FilledImage('F');
    static vxfuzz::TouchedPages touched;
    const vx::SRecordReadResult r =
        vx::ReadSRecordText(std::string_view(reinterpret_cast<const char *>(data), size), img);
    if (r.bytesStored < 0 || r.linesRead < 0) vxfuzz::Fail("negative counts");
    if (r.ok() && r.failLine != 0) vxfuzz::Fail("a completed read names a failed line");
    touched.markFromText(data, size);
    touched.check(img);
    return 0;
}
