// The start-up files as the loader reads them, in memory: the input up to its
// first NUL byte is Vemtarix.ini, the rest Vemtarix.Dat (no NUL: no
// registration data file). Each file is read as the loader reads it (the
// settings sequence by sequence, its names as characters where they are
// UTF-8; the registration data line by line, each line that is valid UTF-8
// as UTF-8, which Qt's own decoder decides here, any other byte by byte);
// the settings lines and the registration text go through the model's
// readers in the loader's order of stages; every table stays in its bounds,
// and an accepted registration text has models and sets and only code pages
// with a good range; the text read gives back the file's bytes, and the
// settings written back read to the same values. Then each editor stores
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

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The loader's stages over the two texts: false where it stops.
bool ReadSettings(const QByteArray &bytes, vx::SettingsValues &v, vx::TextOrigin &origin) {
    try {
        vx::TextLineReader in(vx::PathFromBytes(vx::WithoutByteOrderMark(bytes, origin)));
        if (!vx::HeaderOk(in.next())) return false;
        while (!in.eof()) vx::ApplySettingsLine(in.next(), v);
    } catch (const vx::TextReadPastEnd &) {
        return false;
    }
    for (int k = 0; k < v.careerCount && k < vx::kMaxCareer; ++k)
        v.career[std::size_t(k)].name = vx::FieldFromPathText(v.career[std::size_t(k)].name, origin);
    return true;
}

// The lines of bytes, each with the CR and LF bytes that end it.
QList<QByteArray> LinesWithEnds(const QByteArray &b) {
    QList<QByteArray> out;
    for (qsizetype i = 0; i < b.size();) {
        qsizetype e = i;
        while (e < b.size() && b[e] != '\r' && b[e] != '\n') ++e;
        while (e < b.size() && (b[e] == '\r' || b[e] == '\n')) ++e;
        out << b.mid(i, e - i);
        i = e;
    }
    return out;
}

// Each line of the file as read: valid UTF-8 (as Qt's decoder finds it) as
// its characters, any other line one byte to a character; then each line
// written again in its own form, with its own line end, gives its bytes.
VX_FUZZ_CHECK void CheckLineForms(const QByteArray &fileBytes, const vx::FileText &f) {
    vx::TextOrigin noMark;
    const QByteArray body = vx::WithoutByteOrderMark(fileBytes, noMark);
    if (noMark.byteOrderMark != f.origin.byteOrderMark) vxfuzz::Fail("a byte order mark not noted");
    // The text of every line read, line end included, in one pass; a line of
    // ASCII only is its bytes in either form.
    const auto ascii = [](QByteArrayView b) {
        for (const char c : b)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    };
    qsizetype at = 0;
    // A text that the file holds in both forms (E9 and C3 A9 for one "\u00e9"
    // line) is written in one of them: it reads back as the same text, but
    // one line's bytes change. Every other line gives its bytes again.
    QHash<QString, QByteArray> bytesOfText;
    QSet<QString> twoForms;
    for (qsizetype i = 0; i < body.size();) {
        qsizetype e = i;
        while (e < body.size() && body[e] != '\r' && body[e] != '\n') ++e;
        qsizetype next = e;
        while (next < body.size() && (body[next] == '\r' || body[next] == '\n')) ++next;
        const QByteArrayView line(body.constData() + i, e - i);
        const qsizetype ends = next - e;
        i = next;
        if (ascii(line)) {
            if (QStringView(f.text).mid(at, line.size()) != QLatin1String(line.data(), line.size()))
                vxfuzz::Fail("a line is not read in its own form");
            at += line.size() + ends;
            continue;
        }
        // Valid UTF-8 as Qt's decoder finds it: it decodes to characters that
        // encode to the same bytes (a bad sequence becomes U+FFFD). A leading
        // "A" keeps a U+FEFF at the start of the line from being taken for a
        // byte order mark.
        const QByteArray withA = "A" + line.toByteArray();
        const QString decoded = QString::fromUtf8(withA);
        const bool utf8 = decoded.toUtf8() == withA;
        const QString read = utf8 ? decoded.mid(1) : QString::fromLatin1(line.data(), line.size());
        const QString text = f.text.mid(at, read.size());
        if (text != read) vxfuzz::Fail("a line is not read in its own form");
        at += read.size() + ends;
        const auto found = bytesOfText.constFind(text);
        if (found != bytesOfText.constEnd() && *found != line) twoForms.insert(text);
        bytesOfText.insert(text, line.toByteArray());
    }
    if (at != f.text.size()) vxfuzz::Fail("a line is not read in its own form");
    for (auto it = bytesOfText.constBegin(); it != bytesOfText.constEnd(); ++it) {
        const QByteArray written = vx::EncodeText(it.key(), f.origin);
        if (!twoForms.contains(it.key()) && written != it.value()) vxfuzz::Fail("the registration data file's bytes change");
        // Either way the line reads back as the same text.
        if (vx::DecodeFileText("A" + written).text.mid(1) != it.key()) vxfuzz::Fail("a line written reads back as another");
    }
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
    if (!ReadSettings(iniBytes, settings, iniOrigin)) return 0;
    if (settings.careerCount > vx::kMaxCareer) vxfuzz::Fail("a table count beyond its bound");
    {
        // The settings written at exit read back to the same values, each
        // recent entry's name and path to the same characters.
        const QByteArray written = vx::BuildSettingsFile(settings, QStringLiteral("Dec.16.2026"), QStringLiteral("00:00"), iniOrigin);
        vx::SettingsValues back;
        vx::TextOrigin backOrigin;
        if (!ReadSettings(written, back, backOrigin)) vxfuzz::Fail("the written settings file fails to load");
        if (back.careerCount != settings.careerCount) vxfuzz::Fail("a recent entry lost on rewrite");
        for (int k = 0; k < settings.careerCount && k < vx::kMaxCareer; ++k) {
            const auto &a = settings.career[std::size_t(k)], &b = back.career[std::size_t(k)];
            if (a.name != b.name || a.path != b.path) vxfuzz::Fail("a recent entry reads back as another");
        }
        if (back.ifParallel != settings.ifParallel || back.rPort != settings.rPort || back.pPort != settings.pPort ||
            back.parity != settings.parity || back.langJpnSaved != settings.langJpnSaved ||
            back.nvClearParameter != settings.nvClearParameter)
            vxfuzz::Fail("a setting reads back as another");
    }
    if (!nul) return 0;  // no registration data file: the loader stops at stage 11

    vx::RegistrationTables tables;
    const QByteArray datBytes(nul + 1, qsizetype(size - iniLen - 1));
    const vx::FileText dat = vx::DecodeFileText(datBytes);
    CheckLineForms(datBytes, dat);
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
    const QByteArray rewritten = vx::FileBytes(*lines, dat.origin);
    const vx::FileText back = vx::DecodeFileText(rewritten);
    vx::RegistrationTables again;
    if (!vx::ReadRegistrationText(back.text, again).ok) vxfuzz::Fail("the rewritten registration data file fails to load");
    CheckBounds(again);
    if (!SameTables(stored, again)) vxfuzz::Fail("the rewritten registration data file loads differently");
    // A line written as it was read (as text) is written as the bytes it
    // was read from, where the file held that text in one form only.
    QHash<QString, QByteArray> bytesOfLine;
    QSet<QString> twoForms;
    {
        qsizetype at = 0;
        vx::TextOrigin unused;
        for (const QByteArray &withEnd : LinesWithEnds(vx::WithoutByteOrderMark(datBytes, unused))) {
            qsizetype n = withEnd.size();
            while (n > 0 && (withEnd[n - 1] == '\r' || withEnd[n - 1] == '\n')) --n;
            qsizetype end = at;
            while (end < dat.text.size() && dat.text[end] != '\r' && dat.text[end] != '\n') ++end;
            // A line of ASCII only is its bytes in either form.
            const bool ascii = std::all_of(withEnd.begin(), withEnd.begin() + n,
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            const QString text = ascii ? QString() : dat.text.mid(at, end - at);
            at = end + (withEnd.size() - n);
            if (ascii) continue;
            const auto found = bytesOfLine.constFind(text);
            if (found != bytesOfLine.constEnd() && *found != withEnd.left(n)) twoForms.insert(text);
            bytesOfLine.insert(text, withEnd.left(n));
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
        if (found == bytesOfLine.constEnd() || twoForms.contains(text)) continue;
        if (line != *found) vxfuzz::Fail("an untouched line is written as other bytes");
    }
    return 0;
}
