// The start-up files as the loader reads them, in memory: the input up to its
// first NUL byte is Vemtarix.ini, the rest Vemtarix.Dat (no NUL: no
// registration data file). The settings lines and the registration text go
// through the model's readers in the loader's order of stages; every table
// stays in its bounds, an accepted registration text has models and sets and
// only code pages with a good range, and what the program writes back of it
// reads to the same tables.
#include "FuzzSupport.h"
#include "model/RegDataText.h"
#include "model/SettingsText.h"
#include "model/TextLines.h"

namespace {

// The loader's stages over the two texts: false where it stops.
bool ReadSettings(const QString &ini, vx::SettingsValues &v) {
    try {
        vx::TextLineReader in(ini);
        if (!vx::HeaderOk(in.next())) return false;
        while (!in.eof()) vx::ApplySettingsLine(in.next().trimmed(), v);
    } catch (const vx::TextReadPastEnd &) {
        return false;
    }
    return true;
}

VX_FUZZ_CHECK void CheckBounds(const vx::RegistrationTables &t) {
    if (t.modelCount > vx::kMaxModels || t.romCount > vx::kMaxRomSets) vxfuzz::Fail("a table count beyond its bound");
}

VX_FUZZ_CHECK void CheckCodePages(const vx::RegistrationTables &t) {
    for (int n = 1; n <= vx::kMaxCodePages; ++n) {
        const QString &c = t.codePages[std::size_t(n)];
        if (c.isEmpty()) continue;
        bool ok1 = false, ok2 = false;
        const int first = c.left(2).toInt(&ok1, 16), last = c.mid(2, 2).toInt(&ok2, 16);
        if (c.size() < 8 || !ok1 || !ok2 || first < 0x20 || last <= first) vxfuzz::Fail("a code page accepted with a bad range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    vxfuzz::InitQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *d = reinterpret_cast<const char *>(data);
    const char *nul = static_cast<const char *>(std::memchr(d, 0, size));
    const std::size_t iniLen = nul ? std::size_t(nul - d) : size;

    vx::SettingsValues settings;
    if (!ReadSettings(QString::fromUtf8(d, qsizetype(iniLen)), settings)) return 0;
    if (settings.careerCount > vx::kMaxCareer) vxfuzz::Fail("a table count beyond its bound");
    if (!nul) return 0;  // no registration data file: the loader stops at stage 11

    vx::RegistrationTables tables;
    const QString dat = QString::fromUtf8(nul + 1, qsizetype(size - iniLen - 1));
    const vx::RegistrationRead read = vx::ReadRegistrationText(dat, tables);
    CheckBounds(tables);
    if (!read.ok) return 0;
    if (read.stage != 16 || tables.modelCount < 1 || tables.romCount < 1) vxfuzz::Fail("success without models or sets");
    CheckCodePages(tables);

    // What the program writes back of an accepted file reads the same.
    const std::optional<QStringList> lines =
        vx::BuildRegistrationLines(tables, QStringLiteral("Dec.16.2026"), QStringLiteral("00:00"));
    if (!lines) vxfuzz::Fail("the loaded tables are refused by the writer");
    const QString rewritten = lines->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    vx::RegistrationTables again;
    if (!vx::ReadRegistrationText(QString::fromUtf8(rewritten.toUtf8()), again).ok)
        vxfuzz::Fail("the rewritten registration data file fails to load");
    CheckBounds(again);
    auto same = [](const vx::RegistrationTables &a, const vx::RegistrationTables &b) {
        return a.models == b.models && a.modelCount == b.modelCount && a.codePages == b.codePages &&
               a.intlChars == b.intlChars && a.romData == b.romData && a.romCount == b.romCount;
    };
    if (!same(tables, again)) vxfuzz::Fail("the rewritten registration data file loads differently");
    return 0;
}
