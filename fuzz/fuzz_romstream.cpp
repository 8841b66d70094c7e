// The record stream of Get ROM Data, fed byte by byte as the printer sends
// it: no crash, the image holds only upper-case hexadecimal digits where
// records were stored, and a record with anything but digits after its "S"
// stores nothing.
#include "FuzzSupport.h"
#include "printerlink/RomTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static vx::RomImage img = vxfuzz::FilledImage('F');
    static vxfuzz::TouchedPages touched;
    vx::RomStreamReader reader(img);
    int records = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const vx::RomStreamReader::Step s = reader.Feed(data[i]);
        if (s == vx::RomStreamReader::Step::Error) break;
        if (s == vx::RomStreamReader::Step::Record) ++records;
        if (reader.progress() < 0 || reader.progress() > 81) vxfuzz::Fail("progress out of range");
    }
    if (reader.recordsStored() > records) vxfuzz::Fail("more records stored than ended");
    touched.markFromText(data, size);
    touched.check(img);
    return 0;
}
