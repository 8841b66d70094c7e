/*
 * Prints the font list of the ROM set CurRom. The page holds a header line, the model and ROM
 * version, and a table with one row per listed code page giving the six-digit address group of
 * each of four font types. A steps row follows, and when the international tables are shown in the
 * menu there is one table per font type that has glyphs. Positions are in character units from
 * PrintPageSetup, with rows multiplied by the height of "A". The progress bar follows the code
 * pages and ends at 100.
 */
#include "printerlink/PrnList.h"

#include "core/Common.h"
#include "core/DlgTitle.h"
#include "core/Main.h"
#include "core/SharedData.h"

namespace vx {

namespace {

// A code page is printed only when its menu item exists and is visible, so the printout lists the
// same pages the main window's menu offers.
bool CodePageListed(int i) {
    Main *m = MainWin();
    return m && m->MnuSetCodePage[i] && m->MnuSetCodePage[i]->isVisible();
}

bool IntlTablesPrinted() {
    Main *m = MainWin();
    return m && m->MnuSetINChar->isVisible();
}

}  // namespace

void PrintProgress(int value) {
    if (Main *m = MainWin()) m->PrBar->setValue(value);
}

// fontType % 4 keeps the letter within A..D; for example, 5 gives "Font-B".
QString FontTypeName(int fontType) { return QStringLiteral("Font-") + QChar('A' + fontType % 4); }

QString PrintHeaderLine(const QDateTime &now) {
    const VersionNumbers v = ProgramVersion();
    // The major number is printed as upper-case hexadecimal; the minor number as two decimal
    // digits. Minor 5 gives 105 and prints "05"; minor 123 gives 23 + 100 = 123 and prints "23".
    return HeaderDate(now) + "  " + HeaderTime(now) + "       Glyphcrafts  Ver." +
           QString::number(v.major, 16).toUpper() + "." + QString::number(v.minor % 100 + 100).right(2);
}

void PrintPageSetup(platform::PrintPage &page, const QDateTime &now) {
    page.painter.setFontSize(9);
    page.CurrentX = 0;
    page.CurrentY = 0;
    page.Print(PrintHeaderLine(now), true);
    page.NewLine();
}

QString CodePageGroup(int set, int codePage, int fontType) {
    // The registration row is padded to 24 characters, four groups of six. Font type f takes
    // characters 6f..6f+5, so f = 2 reads characters 12..17.
    return PaddedRow(set, CodePageRowBase + codePage, 24).mid(6 * fontType, 6);
}

QString IntlGroup(int set, int intlSet, int fontType, int slot) {
    // The international row holds 288 characters: 72 per font type, split into 12 slots of six.
    // Font 1, slot 3 starts at 72 + 18 = 90.
    return PaddedRow(set, IntlCharRowBase + intlSet, 288).mid(72 * fontType + 6 * slot, 6);
}

bool PrintFontList(platform::PrintPainter &painter, const QDateTime &now) {
    platform::PrintPage page(painter);
    PrintPageSetup(page, now);
    const int set = CurRom;

    const double h = painter.textHeight(QStringLiteral("A"));
    const double w = painter.textWidth(QStringLiteral("A"));
    auto at = [&](double x, int row, const QString &t) { page.PrintAt(x, row * h, t); };

    at(10, 2, QStringLiteral("Model"));
    at(20, 2, ShownModelName);
    at(10, 3, QStringLiteral("ROM Version"));
    at(20, 3, ShownRomVersion);

    at(9, 5, QStringLiteral("Code page"));
    at(29, 5, QStringLiteral("Code"));
    for (int f = 0; f < 4; ++f) at(38 + 9 * f, 5, FontTypeName(f));

    int row = 6;
    for (int i = 1; i <= kMaxCodePages; ++i) {
        PrintProgress(i);
        if (!CodePageListed(i)) continue;
        // A CodePages entry is the first code's two digits, the last code's two digits, then the
        // name: "80FFName" prints "Name" and "80h--FFh".
        const QString e = CodePages[i];
        at(9, row, e.mid(4));
        at(29, row, e.mid(0, 2) + "h--" + e.mid(2, 2) + "h");
        for (int f = 0; f < 4; ++f) {
            const double x = 38 + 9 * f;
            const QString g = CodePageGroup(set, i, f);
            if (g == QLatin1String("000000")) {
                at(x, row, QStringLiteral("-----"));
            } else {
                const QString t = g + "h";
                // Each character is placed exactly one letter width apart, so the digits keep a
                // fixed spacing across rows whatever the face.
                for (int j = 0; j < t.size(); ++j) at(x + j * w, row, t.mid(j, 1));
            }
        }
        ++row;
    }
    // n is the number of code page rows actually printed; the steps row sits at row 6 + n.
    const int n = row - 6;

    // The steps row.
    for (int f = 0; f < 4; ++f)
        if (BytesPerGlyph[f] != 0)
            at(38 + 9 * f, row, QString::number(BytesPerGlyph[f]).rightJustified(3, ' ') + " steps");

    // Horizontal rules run from row 5 (the heading) to row 7 + n, just below the steps row. The
    // verticals bound the name, code and four font columns.
    for (int k = 5; k <= 7 + n; ++k) painter.line(8, k * h, 73, k * h);
    for (double x : {8, 28, 37, 46, 55, 64, 73}) painter.line(x, 5 * h, x, (7 + n) * h);

    // After the steps row, two empty rows.
    row = 7 + n + 2;

    if (IntlTablesPrinted()) {
        for (int f = 0; f < 4; ++f) {
            if (BytesPerGlyph[f] == 0) continue;
            const int R = row;
            at(9, R + 3, FontTypeName(f));
            at(9, R + 4, QStringLiteral("I.N Character"));
            for (int k = 0; k < 12; ++k)
                at((21 + 6.5 * k) * w, R + 4, QString::number(IntlCodes[k], 16).toUpper() + "h");
            int r = R + 5;
            for (int s = 1; s <= kMaxIntlSets; ++s) {
                // Character 60 + s - 1 of the presence row flags set s; only a "1" there prints
                // the set's row. Set 1, for example, reads character 60.
                if (PaddedRow(set, PresenceRow, 80).mid(60 + s - 1, 1) != QLatin1String("1")) continue;
                // Sets are numbered from 0 on paper, as in the editor's list lines.
                at(6, r, QString::number(s - 1).rightJustified(2, ' '));
                at(9, r, IntlChars[s]);
                for (int k = 0; k < 12; ++k) {
                    const QString g = IntlGroup(set, s, f, k);
                    if (g != QLatin1String("000000")) at((19.5 + 6.5 * k) * w, r, g);
                }
                ++r;
            }
            // mrows counts the set rows printed. With none, no grid is drawn, and the next font's
            // table starts from row R + 5.
            const int mrows = r - (R + 5);
            if (mrows >= 1) {
                for (int j = 0; j <= mrows; ++j) painter.line(6, (R + 5 + j) * h, 97 * w, (R + 5 + j) * h);
                painter.line(6, (R + 5) * h, 6, (R + 5 + mrows) * h);
                painter.line(8, (R + 5) * h, 8, (R + 5 + mrows) * h);
                for (int k = 0; k <= 12; ++k)
                    painter.line((19 + 6.5 * k) * w, (R + 5) * h, (19 + 6.5 * k) * w, (R + 5 + mrows) * h);
            }
            row = R + 5 + mrows;
        }
    }

    // endDoc's result is what the caller gets; the progress bar is set to 100 whether it succeeded
    // or not.
    const bool ok = painter.endDoc();
    PrintProgress(100);
    return ok;
}

}  // namespace vx
