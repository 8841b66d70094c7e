// The start-up files as the loader reads them, in memory: the input up to its
// first NUL byte is Vemtarix.ini, the rest Vemtarix.Dat (no NUL: no
// registration data file). Each file is read as the loader reads it (UTF-8
// when it is valid UTF-8, else one byte to a character); the settings lines
// and the registration text go through the model's readers in the loader's
// order of stages; every table stays in its bounds, and an accepted
// registration text has models and sets and only code pages with a good
// range; the text read gives back the file's bytes. Then each editor stores
// its list without a change (the model list, the code page and
// international lists, the maker's registration of a loaded set): every
// table must stand as loaded. What the writer makes of them, in the file's
// own form, loads again to the same tables, each field with its bytes.
#include "FuzzSupport.h"
#include "core/FileCont.h"
#include "model/FileText.h"
#include "model/RegDataText.h"
#include "model/SettingsText.h"
#include "model/TextLines.h"
#include "registration/CodePageList.h"
#include "registration/FontDataStep.h"
#include "registration/ModelDataStep.h"
#include "registration/ModelList.h"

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

// A file's bytes without the byte order mark the UTF-8 reading drops (the
// header line it stands on is written anew by every save).
QByteArray WithoutBom(const QByteArray &b) { return b.startsWith("\xef\xbb\xbf") ? b.mid(3) : b; }

bool SameTables(const vx::RegistrationTables &a, const vx::RegistrationTables &b) {
    return a.models == b.models && a.modelCount == b.modelCount && a.codePages == b.codePages &&
           a.intlChars == b.intlChars && a.romData == b.romData && a.romCount == b.romCount;
}

// The maker, reworking loaded set n and registering it without a change:
// the first step's Set, then the second step's Registration with the
// version and both locators as shown.
void RegisterUnchanged(int n) {
    const vx::RomSetRows src = vx::RomData[std::size_t(n)];
    vx::ModelDataChoice c = vx::OpeningChoice();
    vx::LoadChoiceFromSet(c, n, src);
    if (!vx::FontSizeRefusal(c).isEmpty()) return;  // the maker asks for another size first
    if (!vx::SetNameRefusal(QString(), &src).isEmpty()) vxfuzz::Fail("the maker refuses a loaded set's name");
    if (vx::TrimBlanks(vx::SetVersionPart(src[vx::SetNameRow])).isEmpty()) return;  // no version: Registration refuses
    vx::RomData[0] = vx::BuildWorkingSet(c, QString(), &src);
    const QString name = vx::RomData[0][vx::SetNameRow];
    const int target = vx::RegistrationTarget(name, n);
    if (target != n) vxfuzz::Fail("an unchanged registration writes another set");
    const std::uint32_t romBytes = vx::RomSizeOf(vx::RomSizeCodeOf(vx::RomData[0][vx::FlagsRow])).bytes();
    vx::RomData[std::size_t(target)] =
        vx::RegisteredRows(name, vx::LocatorRowOfControls(vx::RomData[0][vx::VersionLocRow], romBytes),
                           vx::LocatorRowOfControls(vx::RomData[0][vx::ModelNameLocRow], romBytes), &src);
    vx::RomData[0] = {};
}

// The shared tables, as the editors see them.
template <class F>
void PairTables(vx::RegistrationTables &t, F &&f) {
    f(vx::Models, t.models), f(vx::ModelCount, t.modelCount), f(vx::CodePages, t.codePages),
        f(vx::IntlChars, t.intlChars), f(vx::RomData, t.romData), f(vx::RomCount, t.romCount);
}

// Every editor's store without a change, over the shared tables.
vx::RegistrationTables ThroughTheEditors(const vx::RegistrationTables &loaded, unsigned pick) {
    vx::RegistrationTables t = loaded;
    PairTables(t, [](auto &global, const auto &field) { global = field; });
    vx::StoreModelList(vx::ModelListFromTable());
    vx::StoreCodePageList(vx::CodePageListLines());
    vx::StoreIntlCharList(vx::IntlCharListLines());
    // The first set, the last and one the input picks.
    const int count = vx::RomCount;
    for (int n : {1, count, 1 + int(pick % unsigned(std::max(count, 1)))})
        if (n >= 1 && n <= count) RegisterUnchanged(n);
    PairTables(t, [](const auto &global, auto &field) { field = global; });
    return t;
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

    const QByteArray iniBytes(d, qsizetype(iniLen));
    const vx::FileText ini = vx::DecodeFileText(iniBytes);
    if (vx::EncodeFileText(ini.text, ini.form) != WithoutBom(iniBytes)) vxfuzz::Fail("the settings file's bytes change");
    vx::SettingsValues settings;
    if (!ReadSettings(ini.text, settings)) return 0;
    if (settings.careerCount > vx::kMaxCareer) vxfuzz::Fail("a table count beyond its bound");
    // A path of a file read byte by byte names its file by those bytes, and
    // is written back as them.
    if (ini.form == vx::TextForm::Bytes)
        for (int k = 0; k < settings.careerCount; ++k) {
            const QByteArray bytes = settings.career[std::size_t(k)].path.toLatin1();
            if (vx::PathBytes(vx::PathFromBytes(bytes)) != bytes) vxfuzz::Fail("a recent-file path changes its bytes");
        }
    if (!nul) return 0;  // no registration data file: the loader stops at stage 11

    vx::RegistrationTables tables;
    const QByteArray datBytes(nul + 1, qsizetype(size - iniLen - 1));
    const vx::FileText dat = vx::DecodeFileText(datBytes);
    // The text read gives back every byte of the file.
    if (vx::EncodeFileText(dat.text, dat.form) != WithoutBom(datBytes)) vxfuzz::Fail("the registration data file's bytes change");
    const vx::RegistrationRead read = vx::ReadRegistrationText(dat.text, tables);
    CheckBounds(tables);
    if (!read.ok) return 0;
    if (read.stage != 16 || tables.modelCount < 1 || tables.romCount < 1) vxfuzz::Fail("success without models or sets");
    CheckCodePages(tables);

    const vx::RegistrationTables stored = ThroughTheEditors(tables, unsigned(size));
    if (!SameTables(stored, tables)) vxfuzz::Fail("an editor's store without a change changes a table");

    // What the program writes back of an accepted file, in the file's form,
    // reads to the same bytes in every field.
    const std::optional<QStringList> lines =
        vx::BuildRegistrationLines(stored, QStringLiteral("Dec.16.2026"), QStringLiteral("00:00"));
    if (!lines) vxfuzz::Fail("the loaded tables are refused by the writer");
    const QByteArray rewritten = vx::FileBytes(lines->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), dat.form);
    const vx::FileText back = vx::DecodeFileText(rewritten);
    vx::RegistrationTables again;
    if (!vx::ReadRegistrationText(back.text, again).ok) vxfuzz::Fail("the rewritten registration data file fails to load");
    CheckBounds(again);
    // Read in the same form, equal tables are equal bytes in every field.
    if (!SameTables(stored, again)) vxfuzz::Fail("the rewritten registration data file loads differently");
    return 0;
}
