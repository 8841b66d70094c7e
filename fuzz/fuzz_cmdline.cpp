// The typed command line of Test Print: byte 0 holds the two options, the
// rest is the line (UTF-8). What is sent is pairs of upper-case hexadecimal
// digits; after an error nothing at all is sent.
#include "FuzzSupport.h"
#include "printerlink/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    const bool characters = data[0] & 1, plusLf = data[0] & 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const vx::CommandLineResult r = vx::BuildCommandLine(text, characters, plusLf);
    if (r.hex.size() % 2) vxfuzz::Fail("odd number of digits");
    for (qsizetype i = 0; i < r.hex.size(); ++i) {
        const char16_t c = r.hex.at(i).unicode();
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) vxfuzz::Fail("not an upper-case hexadecimal digit");
    }
    if (r.error && !r.hex.isEmpty()) vxfuzz::Fail("something is sent after an error");
    if (r.error && characters) vxfuzz::Fail("characters cannot fail");
    if (characters && r.hex.size() != 2 * (text.size() + (plusLf ? 1 : 0))) vxfuzz::Fail("one byte per character");
    if (plusLf && !r.error && !r.hex.endsWith(QLatin1String("0A"))) vxfuzz::Fail("LF missing");
    return 0;
}
