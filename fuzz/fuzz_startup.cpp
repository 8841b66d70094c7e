// The start-up loader over both files: the input up to its first NUL byte is
// Vemtarix.ini, the rest Vemtarix.Dat, written into a program folder on a
// RAM file system. The loader ends in success or a failure code, keeps every
// table in its bounds, and a registration data file it accepted, written
// again by the program's own writer, loads to the same tables.
#include "FuzzSupport.h"
#include "core/Common.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {
struct QuietUi : vx::LoaderUi {
    void setProgress(int) override {}
    void setMessage(const QString &) override {}
};

void WriteFile(const QString &path, const char *d, std::size_t n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(d, qint64(n)) != qint64(n)) vxfuzz::Fail("cannot write the input files");
}

struct Tables {
    std::array<QString, vx::kMaxModels + 1> models;
    std::array<QString, vx::kMaxCodePages + 1> codePages;
    std::array<QString, vx::kMaxIntlSets + 1> intl;
    std::array<std::array<QString, vx::kRomRows>, vx::kMaxRomSets + 1> rom;
    int modelCount, romCount;
    bool operator==(const Tables &) const = default;
    static Tables now() {
        return {vx::Models, vx::CodePages, vx::IntlChars, vx::RomData, vx::ModelCount, vx::RomCount};
    }
};

int Load() {
    vx::InitGlobalData();
    QuietUi ui;
    return vx::RunStartupLoader(ui);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    vxfuzz::InitQt();
    vx::platform::SetTimeScale(0);
    const QString dir = QStringLiteral("/dev/shm/vxfuzz-startup-%1").arg(::getpid());
    QDir().mkpath(dir);
    vx::AppDir = dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *d = reinterpret_cast<const char *>(data);
    const char *nul = static_cast<const char *>(std::memchr(d, 0, size));
    const std::size_t iniLen = nul ? std::size_t(nul - d) : size;
    WriteFile(vx::AppPath("Vemtarix.ini"), d, iniLen);
    if (nul) WriteFile(vx::AppPath("Vemtarix.Dat"), nul + 1, size - iniLen - 1);
    else QFile::remove(vx::AppPath("Vemtarix.Dat"));
    const int stage = Load();
    if (vx::DlgParam != QLatin1String("ERR") && !vx::DlgParam.isEmpty()) vxfuzz::Fail("loader outcome");
    if (vx::ModelCount > vx::kMaxModels || vx::RomCount > vx::kMaxRomSets || vx::CareerCount > vx::kMaxCareer)
        vxfuzz::Fail("a table count beyond its bound");
    if (!vx::DlgParam.isEmpty()) return 0;
    if (stage != 17 || vx::ModelCount < 1 || vx::RomCount < 1) vxfuzz::Fail("success without models or sets");
    for (int n = 1; n <= vx::kMaxCodePages; ++n) {
        const QString &c = vx::CodePages[n];
        if (c.isEmpty()) continue;
        bool ok1 = false, ok2 = false;
        const int first = c.left(2).toInt(&ok1, 16), last = c.mid(2, 2).toInt(&ok2, 16);
        if (c.size() < 8 || !ok1 || !ok2 || first < 0x20 || last <= first) vxfuzz::Fail("a code page accepted with a bad range");
    }
    // What the program writes back of an accepted file loads the same.
    const Tables loaded = Tables::now();
    const QByteArray rewritten = vx::BuildRegistrationLines().join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    WriteFile(vx::AppPath("Vemtarix.Dat"), rewritten.constData(), std::size_t(rewritten.size()));
    Load();
    if (!vx::DlgParam.isEmpty()) vxfuzz::Fail("the rewritten registration data file fails to load");
    if (!(Tables::now() == loaded)) vxfuzz::Fail("the rewritten registration data file loads differently");
    return 0;
}
