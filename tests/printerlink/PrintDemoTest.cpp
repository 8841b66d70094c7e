// Both printouts of the shipped demo image, opened as a user would: the
// registration data file, the S-record image and the glyph table as the
// window draws it, printed to PDF and read back.
#include "PrintSupport.h"

#include "core/FileCont.h"
#include "core/Handlers.h"
#include "core/Main.h"
#include "core/RegData.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace vx;
using vxtest::Matches;
using vxtest::QuietLoaderUi;
using vxtest::RunTool;

namespace {

class PrintDemoTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        pdf = path("demo.pdf");
        // The print commands write their pages to the file named by this variable, so it is set
        // before any print runs and is cleared again in TearDown.
        qputenv("VEMTARIX_PRINT_PDF", pdf.toUtf8());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", path("Vemtarix.Dat")));
        QuietLoaderUi ui;
        RunStartupLoader(ui);
        // The startup loader must finish with DlgParam empty; otherwise nothing after this point
        // runs.
        ASSERT_EQ(DlgParam, "");
        const QString image = QFileInfo(QStringLiteral(VX_EXE)).absolutePath() + "/Demo/PT310.hex";
        ASSERT_TRUE(QFile::exists(image)) << qPrintable(image);
        // CurRom is reset to 0 so that a missing set name leaves it at 0 and fails the check
        // below. Indexes run from 1 to RomCount inclusive, and if several rows match, the last one
        // wins.
        CurRom = 0;
        for (int i = 1; i <= RomCount; ++i)
            if (RomData[i][SetNameRow] == "PT-310;V1.00") CurRom = Byte(i);
        ASSERT_NE(CurRom, 0);
        RomFileName = image;
        // DlgFlag is cleared first so that a flag raised by OpenRomFile can only come from this
        // open.
        DlgFlag = false;
        OpenRomFile();
        ASSERT_FALSE(DlgFlag);
    }
    void TearDown() override {
        // The PDF is kept before the base teardown runs, and the variable is unset so it does not
        // reach other tests.
        vxtest::KeepPdf(pdf);
        qunsetenv("VEMTARIX_PRINT_PDF");
        MainFixture::TearDown();
    }
    QString pdf;
};

TEST_F(PrintDemoTest, FormOfTheDrawnTable) {
    const QImage &img = win->PicFont->surface();
    // Masking to the low 24 bits drops alpha, so pixels compare against plain values such as
    // 0x0000FF.
    const QRgb back = win->PicFont->backColor().rgb() & 0xFFFFFF;
    // A drawn cell with a dot pixel and a blank spot well away from any dot.
    int cell = -1;
    QPoint dot, blank;
    // The cells lie in 16 columns 24 px apart and in rows 40 px apart; for example, n = 17 gives
    // x0 = 25 and y0 = 43. The search stops at the first cell that has both a dot and a blank
    // spot.
    for (int n = 0; n < 128 && cell < 0; ++n) {
        const int x0 = 24 * (n % 16) + 1, y0 = 40 * (n / 16) + 3;
        // A cell whose inner corner still shows the background colour was never drawn, so it is
        // skipped.
        if ((img.pixel(x0 + 1, y0 + 1) & 0xFFFFFF) == back) continue;
        QPoint d(-1, -1), b(-1, -1);
        for (int dy = 1; dy <= 33; ++dy)
            for (int dx = 1; dx <= 17; ++dx) {
                const QRgb px = img.pixel(x0 + 1 + dx, y0 + 1 + dy) & 0xFFFFFF;
                const bool isDot = px == 0x0000FF || px == 0xFF0000;
                // A dot, and a blank pixel with no dot anywhere around it.
                if (isDot && d.x() < 0) d = {dx, dy};
                // Keeping dx within 3..15 and dy within 3..31 keeps the 5 x 5 neighbourhood inside
                // the dot window of 1..17 by 1..33.
                if (!isDot && b.x() < 0 && dx > 2 && dy > 2 && dx < 16 && dy < 32) {
                    bool clear = true;
                    for (int j = -2; j <= 2; ++j)
                        for (int i = -2; i <= 2; ++i) {
                            const QRgb q = img.pixel(x0 + 1 + dx + i, y0 + 1 + dy + j) & 0xFFFFFF;
                            if (q == 0x0000FF || q == 0xFF0000) clear = false;
                        }
                    if (clear) b = {dx, dy};
                }
            }
        // Offsets start at 1, so a positive x means the pixel was found.
        if (d.x() > 0 && b.x() > 0) {
            cell = n;
            dot = d;
            blank = b;
        }
    }
    ASSERT_GE(cell, 0) << "the glyph table drew no cell with dots";

    platform::msgBoxScript().answers = {platform::Answer::Ok};
    Handlers.MnuFilePrintForm();
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(Matches(text, R"(Model +: +PT-310)")) << qPrintable(text);
    EXPECT_TRUE(Matches(text, R"(ROM Ver +: +V1\.00)"));
    // The label is escaped because a code page name can contain regex characters such as
    // parentheses.
    EXPECT_TRUE(Matches(text, "Code Page +: +" + QRegularExpression::escape(win->LblCodePage->text())));
    EXPECT_TRUE(Matches(text, R"(Font Size= 12x24 dots +\(36 bytes\))"));
    // The first drawn cell's entry is the table's first address.
    EXPECT_TRUE(text.contains(TableAdr.text() + "h")) << qPrintable(TableAdr.text());

    // The found dot prints dark, the blank spot of the same cell stays white.
    RunTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, path("demo")});
    const QImage page(path("demo.png"));
    ASSERT_FALSE(page.isNull());
    // This maps a dot to 300 dpi pixels. It adds an 18 pt margin and uses 6 pt per column unit and
    // 12 pt per row unit; the cell origin is at 23 + 3.7·col and 8.1 + 3.6·row, and each dot pixel
    // adds dx/5 and dy/10. For example, cell 17 with dot (5,10) gives x = 18 + 6·27.7 = 184.2 pt,
    // which is pixel 768.
    auto darkAt = [&](QPoint d) {
        const double x = 18 + 6 * (23 + 3.7 * (cell % 16) + d.x() / 5.0);
        const double y = 18 + 12 * (8.1 + 3.6 * (cell / 16) + d.y() / 10.0);
        const int px = int(std::lround(x * 300 / 72)), py = int(std::lround(y * 300 / 72));
        int darkest = 255;
        // Taking the darkest pixel of a 3 x 3 patch absorbs rounding; any gray value below 128
        // counts as dark.
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) darkest = std::min(darkest, qGray(page.pixel(px + i, py + j)));
        return darkest < 128;
    };
    EXPECT_TRUE(darkAt(dot)) << cell << " " << dot.x() << "," << dot.y();
    EXPECT_FALSE(darkAt(blank)) << cell << " " << blank.x() << "," << blank.y();
}

TEST_F(PrintDemoTest, FontListOfTheSet) {
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    Handlers.MnuFilePrintList();
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(Matches(text, R"(Model +PT-310)")) << qPrintable(text);
    EXPECT_TRUE(Matches(text, R"(Alphanumeric +20h--7Fh +000100h +006F20h +----- +-----)"));
    EXPECT_TRUE(Matches(text, R"( 36 steps +27 steps)"));
    EXPECT_TRUE(Matches(text, R"( 0 +USA +00016C +000190)"));
    EXPECT_TRUE(Matches(text, R"(Font-B\s+I\.N Character)"));
}

}  // namespace
