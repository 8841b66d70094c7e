/*
 * Prints the main window's glyph table as a one-page form, and runs the confirm, print and report
 * cycle around both printouts. PrintFontForm prints the head lines and the 16-by-8 grid first. It
 * then samples each drawn cell of PicFont, marks every blue or red pixel with the rings of
 * DotRingRadii, and ends with two address tables for the drawn glyphs. The drawn array carries the
 * cell test from the dot pass to the address pass. Progress moves through 5, 10, 20 to 51, 60 to
 * 91 and 100.
 */
#include "printerlink/PrintForm.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/PictureBox.h"
#include "core/SharedData.h"
#include "core/TableHeads.h"
#include "platform/Platform.h"
#include "printerlink/PrnList.h"

#include <array>

namespace vx {

namespace {

// The alpha byte is masked off before any colour compare.
constexpr QRgb kRgbMask = 0xFFFFFF;
constexpr QRgb kBluePixel = 0x0000FF;  // as QRgb: red 0, green 0, blue FF
constexpr QRgb kRedPixel = 0xFF0000;

// Only pure blue or pure red pixels count as dots; the background and every other colour are
// skipped.
bool IsDotPixel(QRgb px) {
    px &= kRgbMask;
    return px == kBluePixel || px == kRedPixel;
}

}  // namespace

std::vector<double> DotRingRadii(int fontWidth, int fontHeight, bool halfDot) {
    std::vector<double> r;
    if (halfDot) r.push_back(0.085);
    if ((fontHeight < 17 && fontWidth < 9) || halfDot) {
        r.push_back(0.07);
        r.push_back(0.055);
    }
    r.push_back(0.04);
    r.push_back(0.025);
    return r;
}

bool CellDrawn(const PictureBox &pic, int r, int c) {
    // Each cell is 24 pixels wide and 40 high, and the test pixel sits 2 right and 4 down in it;
    // for example, r 1 and c 2 test (50, 44).
    return (pic.point(24 * c + 2, 40 * r + 4) & kRgbMask) != (pic.backColor().rgb() & kRgbMask);
}

bool PrintFontForm(platform::PrintPainter &painter, const QDateTime &now) {
    Main *m = MainWin();
    platform::PrintPage page(painter);
    PrintPageSetup(page, now);

    // The head block: four lines one line height apart from y = 2.
    const QString heads[4][2] = {
        {QStringLiteral("Model   :"), ShownModelName},
        {QStringLiteral("ROM Ver :"), ShownRomVersion},
        {QStringLiteral("Code Page :"),
         CurCodePage != 0 ? ShownCodePage : QStringLiteral("International Characters")},
        {QStringLiteral("Font    :"), FontTypeName(FontType)},
    };
    // Each label is printed at x 18 and its value at x 30.
    page.CurrentY = 2;
    for (const auto &hv : heads) {
        page.CurrentX = 18;
        page.Print(hv[0], false);
        page.CurrentX = 30;
        page.Print(hv[1], true);
    }
    PrintProgress(5);

    // The grid with its heads.
    for (int c = 0; c <= 16; ++c) {
        const double x = 23 + 3.7 * c;
        painter.line(x, 8, x, 36.8);
        // Columns whose head is "-" get no head.
        if (c <= 15 && TableColumnHead(c) != QLatin1String("-"))
            page.PrintAt(23.5 + 3.7 * c, 7, TableColumnHead(c) + "h");
    }
    for (int r = 0; r <= 8; ++r) {
        const double y = 8 + 3.6 * r;
        painter.line(23, y, 82.2, y);
        if (r <= 7) {
            const QString t = TableRowHead(r);
            // Row heads end at x 22, right-aligned by their own width.
            page.PrintAt(22 - painter.textWidth(t), 9 + 3.6 * r, t);
        }
    }
    PrintProgress(10);

    // The dots, copied from the table's own image. No events run while this
    // reads, so the table cannot change under it.
    const PictureBox &pic = *m->PicFont;
    const std::vector<double> rings = DotRingRadii(FontWidth[FontType], FontHeight[FontType], HalfDot);
    // Kept so that the address pass lists exactly the cells the dot pass drew.
    std::array<std::array<bool, 16>, 8> drawn{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 16; ++c) {
            // Progress runs from 20 to 20 + 127 / 4 = 51.
            PrintProgress(20 + (16 * r + c) / 4);
            drawn[r][c] = CellDrawn(pic, r, c);
            if (!drawn[r][c]) continue;
            // Scans the 17 × 33 pixels after the test pixel. Each pixel steps 0.2 across and 0.1
            // down, so a glyph spans 3.4 of the 3.7 column width and 3.3 of the 3.6 row height.
            for (int dy = 1; dy <= 33; ++dy) {
                for (int dx = 1; dx <= 17; ++dx) {
                    if (!IsDotPixel(pic.point(24 * c + 2 + dx, 40 * r + 4 + dy))) continue;
                    const double px = 23 + 3.7 * c + dx / 5.0;
                    const double py = 8.1 + 3.6 * r + dy / 10.0;
                    for (double radius : rings) painter.circle(px, py, radius);
                }
            }
        }
    }

    // The two address tables: columns 0..7 from y = 41, columns 8..15 from y = 52.
    for (int c = 0; c < 8; ++c) page.PrintAt(25 + 7 * c, 40, TableColumnHead(c) + "h");
    for (int c = 8; c < 16; ++c)
        if (TableColumnHead(c) != QLatin1String("-"))
            page.PrintAt(25 + 7 * (c - 8), 51, TableColumnHead(c) + "h");
    // Nine lines each way give 8 columns 7 wide (x 23 to 79) and 8 rows 1 high in each table.
    for (int k = 0; k <= 8; ++k) {
        const double x = 23 + 7 * k;
        painter.line(x, 41, x, 49);
        painter.line(x, 52, x, 60);
        painter.line(23, 41 + k, 79, 41 + k);
        painter.line(23, 52 + k, 79, 52 + k);
        if (k <= 7) {
            const QString t = TableRowHead(k);
            const double x0 = 22 - painter.textWidth(t);
            page.PrintAt(x0, 41 + k, t);
            page.PrintAt(x0, 52 + k, t);
        }
    }
    // In code-page mode the address advances one glyph size per drawn cell, row by row, so undrawn
    // cells take no address; with 36-byte glyphs the second drawn cell prints TableAdr + 24h.
    RomAddress adr = TableAdr;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 16; ++c) {
            PrintProgress(60 + (16 * r + c) / 4);
            if (!drawn[r][c]) continue;
            const double x = 23.5 + 7 * (c % 8);
            // Columns 8 to 15 print into the lower table.
            const double y = c < 8 ? 41 + r : 52 + r;
            if (CurCodePage != 0) {
                page.PrintAt(x, y, Hex2(adr.bank) + Hex2(adr.page) + Hex2(adr.offset) + "h");
                adr = adr.plus(BytesPerGlyph[FontType]);
            } else {
                // Row s of the international sets supplies the text, 72 digits per font type and 6
                // per column; for example, FontType 1 and column 3 read digits 90 to 95.
                const int s = IntlPage * 8 + r + 1;
                // Rows past the last international set stay blank.
                if (s > kMaxIntlSets) continue;
                page.PrintAt(x, y, PaddedRow(CurRom, IntlCharRowBase + s, 288).mid(72 * FontType + 6 * c, 6) + "h");
            }
        }
    }

    page.PrintAt(53, 37,
                 QStringLiteral("Font Size= %1x%2 dots   (%3 bytes)")
                     .arg(FontWidth[FontType])
                     .arg(FontHeight[FontType])
                     .arg(BytesPerGlyph[FontType]),
                 true);

    // The endDoc result becomes the function's result.
    const bool ok = painter.endDoc();
    PrintProgress(100);
    return ok;
}

void PrintCommand(PrintKind kind) {
    const bool list = kind == PrintKind::FontList;
    const QString first = list ? QStringLiteral("Font List Print") : QStringLiteral("Form Print");
    const QString question =
        list ? QStringLiteral("Start the print of Font list to...") : QStringLiteral("Start the print of Selected font to...");
    const QString title = list ? QStringLiteral("Print Font list") : QStringLiteral("Print Form");
    const QString busy = list ? QStringLiteral("Now Print Font list...") : QStringLiteral("Now Print Form...");

    ShowStatus(first);
    const platform::PrinterInfo info = platform::DefaultPrinterInfo();
    // Without a default printer nothing else happens: no hourglass and no progress bar.
    if (!info.present) {
        platform::MsgBox(QStringLiteral("No printer is installed.\r\n\r\nInstall a printer and try again."),
                         platform::Buttons::Ok, platform::Icon::Information, title);
        return;
    }
    const QString text = question + "\r\n\r\nPrinter: " + info.deviceName +
                         "\r\n  (Recommendation Paper size: A4,Letter or more)";
    // Any answer but OK ends the command quietly.
    if (platform::MsgBox(text, platform::Buttons::OkCancel, platform::Icon::Information, title) !=
        platform::Answer::Ok)
        return;

    Main *m = MainWin();
    SetHourglass(true);
    ShowStatus(busy);
    m->PrBar->setValue(0);
    m->PrBar->show();

    QString error;
    bool ok = false;
    // A printer that does not open leaves ok false, with whatever text OpenPrinter put in error.
    if (std::unique_ptr<platform::PrintPainter> printer = platform::OpenPrinter(&error)) {
        ok = list ? PrintFontList(*printer) : PrintFontForm(*printer);
        if (!ok) error = QStringLiteral("The printer reported an error.");
    }

    // The bar stays shown for 500 ms before it hides.
    WaitMs(500);
    m->PrBar->hide();
    m->PrBar->setValue(0);
    SetHourglass(false);
    // A success leaves the busy status text in place and shows no message.
    if (!ok) {
        ShowStatus(QStringLiteral("Failed to print."));
        platform::MsgBox(QStringLiteral("Failed to print.\r\n") + error, platform::Buttons::Ok,
                         platform::Icon::Information, QStringLiteral("Failed"));
    }
}

}  // namespace vx
