#include "core/FileCont.h"

#include "core/Common.h"
#include "core/Handlers.h"
#include "core/Main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace vx {

namespace {

constexpr qint64 kProgressEveryMs = 20;

inline int hexv(char c) { return HexDigitValue(c); }

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The number in the leading decimal digits of a text (0 when there are none).
int leadingDecimal(const QString &s) {
    int v = 0;
    for (QChar c : s) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c.unicode() - '0');
        if (v > 100000) break;
    }
    return v;
}

// Copies data digits for `bytes` bytes to the image at a linear address.
// wrap: data running past the end continue at the start; otherwise they stop.
std::int64_t storeDigits(char *image, std::uint32_t linear, const char *data, std::size_t bytes, bool wrap) {
    std::int64_t stored = 0;
    while (bytes > 0) {
        const std::size_t room = kImageBytes - linear;
        const std::size_t n = std::min(bytes, room);
        std::memcpy(image + std::size_t(linear) * 2, data, n * 2);
        stored += std::int64_t(n);
        bytes -= n;
        data += n * 2;
        if (!wrap) break;
        linear = 0;
    }
    return stored;
}

// Reads an S-record file into the shared image with the main window's
// progress bar shown from 0; pending events run with each progress step.
SRecordReadResult ReadIntoRomPage(Main *m, const QString &path) {
    m->PrBar->setValue(0);
    m->PrBar->show();
    return ReadSRecordFile(path, RomPage, [m](int p) {
        m->PrBar->setValue(p);
        DoEvents();
    });
}

}  // namespace

SRecordReadResult ReadSRecordText(std::string_view text, RomImage &img, const ProgressFn &progress,
                                  std::int64_t fileLength) {
    SRecordReadResult r;
    if (fileLength < 0) fileLength = std::int64_t(text.size());
    const double denom = double(fileLength) + 1000.0;
    std::int64_t pos1 = 1;  // the position count the progress is measured by
    auto percent = [&] { return int(std::min(100.0, 100.0 * double(pos1) / denom)); };

    QElapsedTimer clock;
    qint64 lastReport = 0;
    if (progress) {
        clock.start();
        progress(percent());
    }

    char *image = img.data();
    const char *s = text.data();
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while (pos < n) {
        // Progress at most every ~20 ms; the clock is looked at every 64 lines.
        if (progress && (r.linesRead & 63) == 63 && clock.elapsed() - lastReport >= kProgressEveryMs) {
            lastReport = clock.elapsed();
            progress(percent());
        }
        std::size_t e = pos;
        while (e < n && s[e] != '\n' && s[e] != '\r') ++e;
        const char *line = s + pos;
        std::size_t len = e - pos;
        pos1 += std::int64_t(len) + 2;
        if (e < n) {
            pos = e + 1;
            if (s[e] == '\r' && pos < n && s[pos] == '\n') ++pos;
        } else {
            pos = n;
        }
        ++r.linesRead;

        while (len > 0 && isBlank(line[0])) { ++line; --len; }
        while (len > 0 && isBlank(line[len - 1])) --len;
        if (len == 0) continue;  // counts as an S9 record
        auto stop = [&] { r.stopLine = r.linesRead; };
        auto fail = [&] {
            r.outcome = SRecordOutcome::Failed;
            r.failLine = r.linesRead;
        };
        if ((len & 1) || len < 8 || (line[0] != 'S' && line[0] != 's')) { stop(); break; }
        const char kind = line[1];
        if (kind == '0' || kind == '8' || kind == '9') continue;
        if (kind == '1') {
            if (len == 8) { fail(); break; }
            if (!AllHexDigits(line + 4, 4)) { stop(); break; }
            const std::size_t dataChars = len - 10;
            if (!AllHexDigits(line + 8, dataChars)) { stop(); break; }
            const std::uint32_t linear = std::uint32_t(hexv(line[4]) << 12 | hexv(line[5]) << 8 |
                                                       hexv(line[6]) << 4 | hexv(line[7]));
            r.bytesStored += storeDigits(image, linear, line + 8, dataChars / 2, false);
        } else if (kind == '2') {
            if (len == 8 || len == 10) { fail(); break; }
            if (!AllHexDigits(line + 4, 6)) { stop(); break; }
            const int bank = hexv(line[4]) << 4 | hexv(line[5]);
            const std::size_t dataChars = len - 12;
            if (dataChars > 0 && bank >= kBanks) { fail(); break; }
            if (!AllHexDigits(line + 10, dataChars)) { stop(); break; }
            const std::uint32_t linear = std::uint32_t(bank) << 16 |
                                         std::uint32_t(hexv(line[6]) << 12 | hexv(line[7]) << 8 |
                                                       hexv(line[8]) << 4 | hexv(line[9]));
            r.bytesStored += storeDigits(image, linear, line + 10, dataChars / 2, true);
        } else {
            stop();
            break;
        }
    }
    return r;
}

SRecordReadResult ReadSRecordFile(const QString &path, RomImage &img, const ProgressFn &progress) {
    SRecordReadResult failed;
    failed.outcome = SRecordOutcome::Failed;
    const QFileInfo info(path);
    // Only a plain file: a folder, a device or a pipe could never be read to its end.
    if (path.isEmpty() || !info.isFile()) return failed;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return failed;
    // Read whole rather than mapped: a mapped file that another program
    // shortens while the events run during the read would kill the process.
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return failed;
    return ReadSRecordText(std::string_view(bytes.constData(), std::size_t(bytes.size())), img, progress,
                           bytes.size());
}

// ---- activation -------------------------------------------------------------

QString SetModelPart(const QString &setName) {
    const qsizetype i = setName.indexOf(';');
    return i < 0 ? QString() : setName.left(i);
}

QString SetVersionPart(const QString &setName) {
    const qsizetype i = setName.indexOf(';');
    return i < 0 ? setName : setName.mid(i + 1);
}

QString FileTitleOf(const QString &path) { return path.mid(path.lastIndexOf('/') + 1); }

RomSetInfo AnalyseRomSet(int set) {
    RomSetInfo info;
    if (set < 0 || set > kMaxRomSets) return info;
    const auto &rows = RomData[set];
    const QString presence = rows[PresenceRow];
    auto presentAt = [&](int n) { return n <= presence.size() && presence[n - 1] == '1'; };

    for (int n = 1; n <= kMaxCodePages; ++n) {
        info.codePage[n] = presentAt(n) && !rows[CodePageRowBase + n].isEmpty();
        if (info.codePage[n] && info.firstCodePage == 0) info.firstCodePage = n;
    }
    info.anyCodePage = info.firstCodePage != 0;
    for (int n = 1; n <= kMaxIntlSets; ++n) {
        const int row = IntlCharRowBase + n;
        info.intlSet[n] = presentAt(row) && !rows[row].isEmpty();
        info.anyIntlSet = info.anyIntlSet || info.intlSet[n];
    }

    auto locLength = [&](const QString &row) { return row.isEmpty() ? 0 : leadingDecimal(row.right(2)); };
    info.versionLength = locLength(rows[VersionLocRow]);
    info.modelNameLength = locLength(rows[ModelNameLocRow]);

    const QString g = rows[GeometryRow] + QString(32, '0');
    for (int f = 0; f < 4; ++f) {
        info.fontType[f] = g.mid(8 * f, 4) != "0000" && g.mid(8 * f + 4, 4) != "0000";
        if (info.fontType[f] && info.firstFontType < 0) info.firstFontType = f;
    }
    info.anyFontType = info.firstFontType >= 0;

    const QString flags = rows[FlagsRow];
    auto digitAt = [&](int i) { return i < flags.size() && flags[i].isDigit() ? flags[i].unicode() - '0' : -1; };
    info.flash = flags.endsWith('F');  // upper case only
    info.nvUserArea = info.flash && info.codePage[60];
    info.romSizeCode = std::max(digitAt(2), 0);
    if (info.romSizeCode == 0 || info.romSizeCode == 9) info.romSizeCode = 2;
    info.makeCg = info.flash && info.romSizeCode > 6;
    info.halfDot = flags.size() >= 2 && flags[1] == '1';
    info.layout = digitAt(0);
    if (info.layout < 0 || info.layout > 3) info.layout = 0;

    const bool rowLayout = info.layout == LeftToRight || info.layout == RightToLeft;
    for (int f = 0; f < 4; ++f) {
        int w = leadingDecimal(g.mid(8 * f, 2));
        if (w < 5 || w > 16) w = 12;
        int h = leadingDecimal(g.mid(8 * f + 2, 2));
        if (h < 7 || h > 32) h = 24;
        int x = leadingDecimal(g.mid(8 * f + 4, 2));
        int y = leadingDecimal(g.mid(8 * f + 6, 2));
        if (rowLayout) {
            if (x > 2) x = 2;
            y = h;
        } else {
            x = w;
            if (y > 4) y = 3;
        }
        if (x * y == 0) x = y = 0;
        info.width[f] = w;
        info.height[f] = h;
        info.xBytes[f] = x;
        info.yBytes[f] = y;
        info.bytesPerGlyph[f] = std::min(x * y, 64);
    }
    return info;
}

bool OpenRomFile() {
    Main *m = MainWin();
    DoEvents();
    const RomSetInfo info = AnalyseRomSet(CurRom);
    const bool fileNamed = !RomFileName.isEmpty();

    for (int n = 1; n <= kMaxCodePages; ++n)
        if (info.codePage[n]) m->MnuSetCodePage[n]->setVisible(true);
    if (info.anyCodePage) CurCodePage = Byte(info.firstCodePage);
    if (info.anyIntlSet) m->MnuSetINChar->setVisible(true);
    if (info.anyCodePage && info.anyIntlSet) m->SepaSC->setVisible(true);
    if (info.anyCodePage || info.anyIntlSet) m->MnuSetCodePage[0]->setVisible(false);

    if (fileNamed) {
        if (info.versionLength > 1 && info.versionLength < 20) m->MnuSetROMVersion->setEnabled(true);
        if (info.modelNameLength > 1 && info.modelNameLength < 20) m->MnuSetModelName->setEnabled(true);
    }

    for (int f = 0; f < 4; ++f)
        if (info.fontType[f]) m->MnuSetFontType[f]->setVisible(true);
    if (info.fontType[0]) m->MnuSetFontType[0]->setEnabled(true);

    bool readDone = false;
    if (info.anyFontType) {
        FontType = Byte(info.firstFontType);
        m->MnuSetFontType[FontType]->setChecked(true);

        if (info.nvUserArea) {
            NvUserArea = true;
            m->MnuFileNVUserSet->setEnabled(true);
        }
        RomSizeCode = Byte(info.romSizeCode);
        if (info.makeCg) m->MnuToolMakeCG->setEnabled(true);
        if (info.halfDot) HalfDot = true;
        GlyphLayout = Byte(info.layout);
        for (int f = 0; f < 4; ++f) {
            FontWidth[f] = Byte(info.width[f]);
            FontHeight[f] = Byte(info.height[f]);
            FontXBytes[f] = Byte(info.xBytes[f]);
            FontYBytes[f] = Byte(info.yBytes[f]);
            BytesPerGlyph[f] = Byte(info.bytesPerGlyph[f]);
        }

        DlgFlag = true;
        bool ok = true;
        if (fileNamed) {
            RomPage.fill('F');
            if (NvUserArea) RomPage.fillRange(0x6000, 0x7FFF, '0', '0');
            ok = ReadIntoRomPage(m, RomFileName).ok();
            if (ok) {
                m->LblROMFile->setText(FileTitleOf(RomFileName));
                m->PrBar->setValue(100);
                WaitMs(500);
                ShowStatus(QStringLiteral("Now Reading the Font Data..."));
                m->PrBar->setValue(0);
            }
        }
        if (ok) {
            DlgFlag = false;
            readDone = fileNamed;
            m->PrBar->setValue(100);
            if (CurCodePage != 0) {
                m->MnuSetCodePage[CurCodePage]->setChecked(true);
                CallHandler(Handlers.DrawCodePageTable);
            }
            m->LblFontSize->setText(QStringLiteral("( %1 x %2 )").arg(FontWidth[FontType]).arg(FontHeight[FontType]));
            m->MnuFileSave->setEnabled(true);
            m->MnuFilePrintList->setEnabled(true);
            if (IfParallel == 0) {
                m->MnuFileSendROMData->setEnabled(true);
                m->MnuFileGetROMData->setEnabled(true);
            }
            const QString name = RomData[CurRom][SetNameRow];
            m->LblROMVersion->setText(SetVersionPart(name).trimmed());
            // A hand-edited name without ";" names no model; the label keeps "-----".
            if (name.contains(';')) m->LblModelName->setText(SetModelPart(name).trimmed());
        }
    }

    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
    return readDone;
}

void LoadRomHexForMake() {
    Main *m = MainWin();
    if (ReadIntoRomPage(m, DlgParam).ok()) {
        m->PrBar->setValue(100);
        WaitMs(500);
    }
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
}

}  // namespace vx
