// The start-up files as the loader reads them, in memory: the input up to its
// first NUL byte is Vemtarix.ini, the rest Vemtarix.Dat (no NUL: no
// registration data file). Each file goes through the model's reader that
// the loader calls. The registration data lines are first read each in its
// own form (valid UTF-8 as UTF-8, which Qt's own decoder decides here, any
// other byte by byte); every table stays in its bounds, and an accepted
// registration text has models and sets and only code pages with a good
// range; the text read gives back the file's bytes, and the settings
// written back read to the same values, each recent entry's set name with
// the bytes it was read from. A file in UTF-8 throughout is read as UTF-8
// only. No line is lost for the form it was read in: every entry that the
// file read wholly byte by byte stores, the reading stores too (in a file
// that is not UTF-8 throughout). Then each editor stores its list without
// a change (the model list, the code page and international lists, the
// maker's registration of a loaded set): every table must stand as loaded.
// What the writer makes of them, in the file's own form, loads again to
// the same tables, and every line it holds as it was read is written as
// the bytes of a line read so.
#include "FuzzSupport.h"
#include "core/FileCont.h"
#include "model/FileText.h"
#include "model/MakeRomData.h"
#include "model/PathBytes.h"
#include "model/RegDataText.h"
#include "model/SettingsText.h"
#include "model/TextLines.h"
#include "registration/CodePageList.h"
#include "registration/FontDataStep.h"
#include "registration/ModelDataStep.h"
#include "registration/ModelList.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The lines of bytes without their ends: CR LF, a lone CR or a lone LF ends
// one, and a final line end starts no other.
VX_FUZZ_CHECK QList<QByteArray> ByteLines(const QByteArray &b) {
    QList<QByteArray> out;
    for (qsizetype i = 0; i < b.size();) {
        qsizetype e = i;
        while (e < b.size() && b[e] != '\r' && b[e] != '\n') ++e;
        out << b.mid(i, e - i);
        i = e + (e + 1 < b.size() && b[e] == '\r' && b[e + 1] == '\n' ? 2 : 1);
    }
    return out;
}

VX_FUZZ_CHECK bool IsAscii(QByteArrayView b) {
    for (const char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Valid UTF-8 as Qt's decoder finds it: it decodes to characters that
// encode to the same bytes (a bad sequence becomes U+FFFD). A leading "A"
// keeps a U+FEFF at the start from being taken for a byte order mark.
VX_FUZZ_CHECK bool QtFindsUtf8(const QByteArray &b, QString *text = nullptr) {
    const QByteArray withA = "A" + b;
    const QString decoded = QString::fromUtf8(withA);
    if (text) *text = decoded.mid(1);
    return decoded.toUtf8() == withA;
}

// Each line of the file as first read: valid UTF-8 (as Qt's decoder finds
// it) as its characters, any other line one byte to one character; a file
// whose every line after the header is UTF-8 is one in UTF-8 throughout.
VX_FUZZ_CHECK void CheckLineForms(const QByteArray &fileBytes, const vx::FileLines &f) {
    vx::TextOrigin noMark;
    const QByteArray body = vx::WithoutByteOrderMark(fileBytes, noMark);
    const vx::TextOrigin origin = f.origin();
    if (noMark.byteOrderMark != origin.byteOrderMark) vxfuzz::Fail("a byte order mark not noted");
    const QList<QByteArray> lines = ByteLines(body);
    if (lines.size() != f.size()) vxfuzz::Fail("a line is not read in its own form");
    bool utf8 = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        QString read;
        const bool isUtf8 = IsAscii(line) || QtFindsUtf8(line, &read);
        if (!isUtf8 || IsAscii(line)) read = QString::fromLatin1(line);
        if (f[i] != read) vxfuzz::Fail("a line is not read in its own form");
        if (i > 0) utf8 &= isUtf8;
    }
    if (utf8 != f.utf8Throughout()) vxfuzz::Fail("a file taken for UTF-8 throughout that is not, or the other way");
}

// Every entry that the reading of the file wholly byte by byte stores, the
// reading of each line in its own form stores as well: no line is lost for
// the form it was read in.
VX_FUZZ_CHECK void CheckNoLineLostForItsForm(const QByteArray &datBytes, const vx::RegistrationRead &read,
                                             const vx::RegistrationTables &t) {
    vx::FileLines all(datBytes);
    // A file in UTF-8 throughout counts characters only: a line too short
    // in characters is skipped there, whatever its bytes.
    if (all.utf8Throughout()) return;
    for (qsizetype i = 0; i < all.size(); ++i) all.takeBytes(i);
    vx::RegistrationTables bytes;
    if (!vx::ReadRegistrationText(all, bytes).ok) return;
    if (!read.ok) vxfuzz::Fail("a file read byte by byte loads, read line by line it fails");
    const auto lost = [](const QString &byBytes, const QString &read) { return !byBytes.isEmpty() && read.isEmpty(); };
    bool dropped = bytes.modelCount > t.modelCount || bytes.romCount > t.romCount;
    for (int n = 1; n <= vx::kMaxCodePages; ++n) dropped |= lost(bytes.codePages[std::size_t(n)], t.codePages[std::size_t(n)]);
    for (int n = 1; n <= vx::kMaxIntlSets; ++n) dropped |= lost(bytes.intlChars[std::size_t(n)], t.intlChars[std::size_t(n)]);
    for (int s = 1; s <= bytes.romCount && s <= t.romCount; ++s)
        for (int r = 0; r < vx::kRomRows; ++r)
            dropped |= lost(bytes.romData[std::size_t(s)][std::size_t(r)], t.romData[std::size_t(s)][std::size_t(r)]);
    if (dropped) vxfuzz::Fail("a line read as UTF-8 is lost where its bytes are read");
}

// A locator row as the font data step's controls show it, made here from the
// row itself: none for a blank or all-zero row, else the address (six
// hexadecimal digits, any other character as 0) taken within the ROM and
// the length (two decimal digits, at most 20).
QString ShownLocator(const QString &row, std::uint32_t romBytes) {
    if (row.isEmpty() || row == QLatin1String("00000000")) return {};
    std::uint32_t a = 0;
    for (int i = 0; i < 6; ++i) {
        const int d = i < row.size() ? QStringLiteral("0123456789ABCDEF").indexOf(row[i].toUpper()) : 0;
        a = a * 16 + std::uint32_t(std::max(d, 0));
    }
    a = romBytes ? a % romBytes : 0;
    int length = 0;
    const QString two = row.right(2);
    for (int k = 0; k < 2; ++k) length = 10 * length + (k < two.size() && two[k].isDigit() ? two[k].digitValue() : 0);
    return QStringLiteral("%1").arg(a, 6, 16, QChar('0')).toUpper() +
           QStringLiteral("%1").arg(std::min(length, 20), 2, 10, QChar('0'));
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

bool SameTables(const vx::RegistrationTables &a, const vx::RegistrationTables &b) {
    return a.models == b.models && a.modelCount == b.modelCount && a.codePages == b.codePages &&
           a.intlChars == b.intlChars && a.romData == b.romData && a.romCount == b.romCount;
}

// The tables the editors stored without a change, against those loaded: the
// same, but that a set the maker reworked and registered may hold a row
// the file had at full width without its trailing zero groups (what a
// registration writes of it), which stand for the same font data.
bool SameButRegisteredRows(const vx::RegistrationTables &stored, const vx::RegistrationTables &loaded) {
    if (!(stored.models == loaded.models && stored.modelCount == loaded.modelCount &&
          stored.codePages == loaded.codePages && stored.intlChars == loaded.intlChars &&
          stored.romCount == loaded.romCount))
        return false;
    for (std::size_t s = 0; s < loaded.romData.size(); ++s)
        for (std::size_t row = 0; row < loaded.romData[s].size(); ++row) {
            const QString &was = loaded.romData[s][row], &now = stored.romData[s][row];
            if (now == was) continue;
            const QString dropped = was.mid(now.size());
            if (!was.startsWith(now) || dropped.count(QLatin1Char('0')) != dropped.size() ||
                now != vx::RegisteredRowText(int(row), was))
                return false;
        }
    return true;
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
        vx::RegisteredRows(name, ShownLocator(vx::RomData[0][vx::VersionLocRow], romBytes),
                           ShownLocator(vx::RomData[0][vx::ModelNameLocRow], romBytes), &src);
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
    if (vx::PathBytes(vx::PathFromBytes(iniBytes)) != iniBytes) vxfuzz::Fail("the settings file's bytes change");
    vx::SettingsValues settings;
    vx::TextOrigin iniOrigin;
    if (!vx::ReadSettingsFile(iniBytes, settings, iniOrigin)) return 0;
    if (settings.careerCount > vx::kMaxCareer) vxfuzz::Fail("a table count beyond its bound");
    {
        // The settings written at exit read back to the same values, each
        // recent entry's name and path to the same characters.
        const QByteArray written = vx::BuildSettingsFile(settings, QStringLiteral("Dec.16.2026"), QStringLiteral("00:00"), iniOrigin);
        vx::SettingsValues back;
        vx::TextOrigin backOrigin;
        if (!vx::ReadSettingsFile(written, back, backOrigin)) vxfuzz::Fail("the written settings file fails to load");
        if (back.careerCount != settings.careerCount) vxfuzz::Fail("a recent entry lost on rewrite");
        for (int k = 0; k < settings.careerCount && k < vx::kMaxCareer; ++k) {
            const auto &a = settings.career[std::size_t(k)], &b = back.career[std::size_t(k)];
            if (a.name != b.name || a.path != b.path) vxfuzz::Fail("a recent entry reads back as another");
        }
        // Each recent entry keeps its set name's bytes: they stand in the
        // line it was read from.
        vx::TextOrigin noMark;
        const QStringList iniLines = vx::SplitLines(vx::PathFromBytes(vx::WithoutByteOrderMark(iniBytes, noMark)));
        vx::SettingsValues one;
        QList<QByteArray> entryLine;
        for (qsizetype i = 1; i < iniLines.size(); ++i) {
            const int before = one.careerCount;
            vx::ApplySettingsLine(iniLines[i], one);
            if (one.careerCount > before) entryLine << vx::PathBytes(iniLines[i]);
        }
        int k = 0;
        for (const QByteArray &line : ByteLines(vx::WithoutByteOrderMark(written, noMark))) {
            if (!line.startsWith("File=")) continue;
            if (k >= entryLine.size()) vxfuzz::Fail("a recent entry written that was not read");
            const QByteArray tail = ";" + vx::PathBytes(settings.career[std::size_t(k)].path);
            if (!line.endsWith(tail)) vxfuzz::Fail("a recent entry's path is written as other bytes");
            const QByteArray name = line.mid(5, line.size() - 5 - tail.size());
            if (!entryLine[k].contains(name)) vxfuzz::Fail("an untouched recent entry is written as other bytes");
            ++k;
        }
        if (back.ifParallel != settings.ifParallel || back.rPort != settings.rPort || back.pPort != settings.pPort ||
            back.parity != settings.parity || back.langJpnSaved != settings.langJpnSaved ||
            back.nvClearParameter != settings.nvClearParameter)
            vxfuzz::Fail("a setting reads back as another");
    }
    if (!nul) return 0;  // no registration data file: the loader stops at stage 11

    vx::RegistrationTables tables;
    const QByteArray datBytes(nul + 1, qsizetype(size - iniLen - 1));
    vx::FileLines dat(datBytes);
    CheckLineForms(datBytes, dat);
    const QStringList firstReading = dat.texts();
    const vx::RegistrationRead read = vx::ReadRegistrationText(dat, tables);
    // A file in UTF-8 throughout is read as UTF-8 only, its lengths in characters.
    if (dat.utf8Throughout() && dat.texts() != firstReading) vxfuzz::Fail("a line of a UTF-8 file is taken by its bytes");
    CheckBounds(tables);
    CheckNoLineLostForItsForm(datBytes, read, tables);
    if (!read.ok) return 0;
    if (read.stage != 16 || tables.modelCount < 1 || tables.romCount < 1) vxfuzz::Fail("success without models or sets");
    CheckCodePages(tables);

    const vx::RegistrationTables stored = ThroughTheEditors(tables, unsigned(size));
    if (!SameButRegisteredRows(stored, tables)) vxfuzz::Fail("an editor's store without a change changes a table");

    // What the program writes back of an accepted file, in the file's form,
    // reads to the same bytes in every field.
    const std::optional<QStringList> lines =
        vx::BuildRegistrationLines(stored, QStringLiteral("Dec.16.2026"), QStringLiteral("00:00"));
    if (!lines) vxfuzz::Fail("the loaded tables are refused by the writer");
    const vx::TextOrigin origin = dat.origin();
    const QByteArray rewritten = vx::RegistrationFileBytes(*lines, origin);
    vx::FileLines back(rewritten);
    vx::RegistrationTables again;
    if (!vx::ReadRegistrationText(back, again).ok) vxfuzz::Fail("the rewritten registration data file fails to load");
    CheckBounds(again);
    if (!SameTables(stored, again)) vxfuzz::Fail("the rewritten registration data file loads differently");
    // A line written as it was read (as text) is written as the bytes it
    // was read from: as those of one of the lines read as that text, where
    // the file holds it in more than one form. A set header whose line is
    // not UTF-8 is read by its name's parts, each in its own form (as Qt's
    // decoder finds it). Bytes that are UTF-8 but were read one byte to a
    // character are written as the UTF-8 of their text where the file
    // written is one in UTF-8 throughout, where they would read otherwise.
    QHash<QString, QList<QByteArray>> bytesOfLine;
    {
        vx::TextOrigin unused;
        const QList<QByteArray> byteLines = ByteLines(vx::WithoutByteOrderMark(datBytes, unused));
        for (qsizetype i = 0; i < byteLines.size(); ++i) {
            const QByteArray &b = byteLines[i];
            if (IsAscii(b)) continue;  // a line of ASCII only is its bytes in either form
            QString text = dat[i];
            if (b.startsWith("Version=") && !QtFindsUtf8(b)) {
                const QByteArray name = b.mid(8);
                const qsizetype semi = name.indexOf(';');
                const auto part = [](const QByteArray &p) {
                    QString t;
                    return QtFindsUtf8(p, &t) ? t : QString::fromLatin1(p);
                };
                text = "Version=" + (semi < 0 ? part(name) : part(name.left(semi)) + ";" + part(name.mid(semi + 1)));
            }
            bytesOfLine[text] << b;
        }
    }
    // The writer ends every line with CR LF and refuses any other CR or LF.
    qsizetype from = rewritten.indexOf("\r\n") + 2;  // past the header
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const qsizetype end = rewritten.indexOf("\r\n", from);
        if (end < 0) vxfuzz::Fail("the writer's lines do not end with CR LF");
        const QByteArray line = rewritten.mid(from, end - from);
        from = end + 2;
        const QString &text = (*lines)[i];
        const auto found = bytesOfLine.constFind(text);
        if (found == bytesOfLine.constEnd() || found->contains(line)) continue;
        const bool readAsUtf8Bytes =
            std::any_of(found->begin(), found->end(), [](const QByteArray &b) { return QtFindsUtf8(b); });
        if (back.utf8Throughout() && readAsUtf8Bytes && line == text.toUtf8()) continue;
        vxfuzz::Fail("an untouched line is written as other bytes");
    }
    return 0;
}
