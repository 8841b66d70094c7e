// The print commands end to end: the pages go to a PDF (VEMTARIX_PRINT_PDF)
// and are read back with pdftotext and pdftoppm (pdftotext does not keep
// runs of blanks, so the exact spacing is the recording painter's to check);
// the question, status texts and progress bar around them; cancel, no
// printer and a printer that cannot be opened.
#include "PrintSupport.h"

#include "core/Handlers.h"
#include "core/Main.h"
#include "printerlink/PrintForm.h"
#include "printerlink/PrnList.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>

using namespace vx;
using vxtest::Matches;
using vxtest::RunTool;

namespace {

// One word of pdftotext -bbox output, in points from the page's top left.
struct Word { double xMin, yMin, xMax, yMax; QString text; };
// This parses the -bbox HTML output: each word element gives four coordinates and its text,
// collected in document order. If the tool prints nothing, the result is empty.
std::vector<Word> Words(const QString &pdf) {
    std::vector<Word> r;
    const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
    // The pattern is static, so it is compiled once for all calls.
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5)});
    }
    return r;
}
// This returns the first word whose text matches exactly, or nullptr. The pointer points into ws
// and is valid only while ws lives.
const Word *FindWord(const std::vector<Word> &ws, const QString &t) {
    for (const auto &w : ws)
        if (w.text == t) return &w;
    return nullptr;
}

// The printable area starts 1/4 inch (18 pt) inside the page.
constexpr double kMargin = 18;
// These turn layout units into PDF points: 6 pt per column unit and 12 pt per row unit, plus the
// margin. For example, PtX(10) = 78 pt and PtY(43) = 534 pt.
double PtX(double x) { return kMargin + x * 6; }
double PtY(double y) { return kMargin + y * 12; }

class PrintPdfTest : public vxtest::PrintFixture {
protected:
    // Code pages 1 and 2 and international sets 1 to 3 are marked present, so the list prints two
    // code page rows and three set rows for each font type.
    void SetUp() override {
        PrintFixture::SetUp();
        pdf = path("out.pdf");
        qputenv("VEMTARIX_PRINT_PDF", pdf.toUtf8());
        CodePages[1] = "207FAlphanumeric";
        CodePages[2] = "80FFPC437 (USA: Standard Europe)";
        IntlChars[1] = "USA";
        IntlChars[2] = "France";
        IntlChars[3] = "Germany";
        auto &rows = RomData[1];
        rows[1] = "000100006F20";
        rows[2] = "0A0B0C0D0E0F101112131415";
        // Each set row holds 24 six-character entries, twelve per font type. Each entry is made of
        // the font number, the set number and the slot in hex, so font 0, set 1, slot 11 gives
        // "01010B".
        for (int s = 1; s <= 3; ++s) {
            QString row;
            for (int f = 0; f < 2; ++f)
                for (int k = 0; k < 12; ++k) row += QString("%1%2%3").arg(f + 1, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0')).arg(k, 2, 16, QChar('0')).toUpper();
            rows[60 + s] = row;
        }
        OpenSet("1224020309170203", vxtest::Presence({1, 2}, {1, 2, 3}));
        ShownModelName = "TPT-310";
        ShownRomVersion = "V1.00";
    }
    void TearDown() override {
        qunsetenv("VEMTARIX_PRINT_PDF");
        // Resetting both factories stops a test's replacement, such as the no-printer one, from
        // reaching later tests.
        platform::SetPrinterInfoFactory({});
        platform::SetPrinterFactory({});
        PrintFixture::TearDown();
    }
    QString Status() const { return win->StBar->panel1->text(); }
    // The PDF is kept first, and then its layout text is returned for the regex checks.
    QString Layout() {
        vxtest::KeepPdf(pdf);
        return RunTool("pdftotext", {"-layout", pdf, "-"});
    }

    // A code page view of code page 1 with a 3 x 3 block of dots in cell 33.
    void DrawKnownTable() {
        CurCodePage = 1;
        FontType = 0;
        // Font-A entries step by 36 bytes from 000100h, so cells 32, 33 and 34 read 000100h,
        // 000124h and 000148h.
        TableAdr = {0, 1, 0};
        ShownCodePage = "Alphanumeric";
        ShownRows = TableRows::LowerCodes;
        QImage &img = win->PicFont->surface();
        win->PicFont->clear();
        QPainter g(&img);
        // Filling cells 32 to 34 white makes them count as drawn cells.
        for (int cell = 32; cell <= 34; ++cell)
            g.fillRect(24 * (cell % 16) + 1, 40 * (cell / 16) + 3, 21, 37, Qt::white);
        // The painter is ended before the pixels are written directly into the same image.
        g.end();
        // These are blue dots at offsets 5..7 and 10..12 of cell 33, which is column 1, row 2.
        for (int dx = 5; dx <= 7; ++dx)
            for (int dy = 10; dy <= 12; ++dy) img.setPixel(24 * 1 + 2 + dx, 40 * 2 + 4 + dy, qRgb(0, 0, 255));
    }

    QString pdf;
};

TEST_F(PrintPdfTest, FontListReadBack) {
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    Handlers.MnuFilePrintList();

    // Only the confirmation box appears; a successful print shows no further message.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Print Font list");
    EXPECT_EQ(boxes()[0].text, "Start the print of Font list to...\r\n\r\nPrinter: " + pdf +
                                   "\r\n  (Recommendation Paper size: A4,Letter or more)");
    EXPECT_EQ(boxes()[0].buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(boxes()[0].icon, platform::Icon::Information);
    // After printing, the status keeps its "Now Print" text, the bar is hidden and back at 0, and
    // no override cursor remains.
    EXPECT_EQ(Status(), " Now Print Font list...");
    EXPECT_FALSE(win->PrBar->isVisible());
    EXPECT_EQ(win->PrBar->value(), 0);
    EXPECT_FALSE(QApplication::overrideCursor());

    const QString text = Layout();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(Matches(text, R"(^[A-Z][a-z]{2}\.\d\d\.\d{4} +\d\d:\d\d +Glyphcrafts +Ver\.1\.00)"))
        << qPrintable(text.left(200));
    EXPECT_TRUE(Matches(text, R"(Model +TPT-310)"));
    EXPECT_TRUE(Matches(text, R"(ROM Version +V1\.00)"));
    EXPECT_TRUE(Matches(text, R"(Code page +Code +Font-A +Font-B +Font-C +Font-D)"));
    EXPECT_TRUE(Matches(text, R"(Alphanumeric +20h--7Fh +000100h +006F20h +----- +-----)"))
        << qPrintable(text);
    EXPECT_TRUE(Matches(text, R"(PC437 \(USA: Standard Europe\) +80h--FFh +0A0B0Ch +0D0E0Fh +101112h +131415h)"));
    EXPECT_TRUE(Matches(text, R"(\n +36 steps +27 steps *\n)"));
    EXPECT_TRUE(Matches(text, R"(Font-A\s+I\.N Character +23h +24h +40h +5Bh +5Ch +5Dh +5Eh +60h +7Bh +7Ch +7Dh +7Eh)"));
    EXPECT_TRUE(Matches(text, R"( 0 +USA +010100 +010101 .* 01010B\n)"));
    EXPECT_TRUE(Matches(text, R"( 2 +Germany +010300 .* 01030B\n)"));
    EXPECT_TRUE(Matches(text, R"(Font-B\s+I\.N Character)"));
    EXPECT_TRUE(Matches(text, R"( 1 +France +020200 .* 02020B\n)"));

    // The widest row of the international table stays inside the printable
    // width of an A4 page (595 pt).
    const auto ws = Words(pdf);
    // "01030B" is the last Font-A slot of set 3, the rightmost word of the widest row. It must end
    // left of 577 pt.
    const Word *last = FindWord(ws, "01030B");
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->xMax, 595 - kMargin);
    const Word *model = FindWord(ws, "Model");
    ASSERT_NE(model, nullptr);
    // The label sits at column 10, which is 78 pt from the page's left edge.
    EXPECT_NEAR(model->xMin, PtX(10), 1.0);
}

TEST_F(PrintPdfTest, FormReadBackWithDots) {
    DrawKnownTable();
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    Handlers.MnuFilePrintForm();

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Print Form");
    EXPECT_TRUE(boxes()[0].text.startsWith("Start the print of Selected font to...\r\n\r\nPrinter: "));
    EXPECT_EQ(Status(), " Now Print Form...");

    const QString text = Layout();
    EXPECT_TRUE(Matches(text, R"(Model +: +TPT-310)")) << qPrintable(text);
    EXPECT_TRUE(Matches(text, R"(ROM Ver +: +V1\.00)"));
    EXPECT_TRUE(Matches(text, R"(Code Page +: +Alphanumeric)"));
    EXPECT_TRUE(Matches(text, R"(Font +: +Font-A)"));
    EXPECT_TRUE(Matches(text, R"(Font Size= 12x24 dots +\(36 bytes\))"));
    // Row head 20h is followed by the entries of cells 32 to 34, each 0x24 bytes after the one
    // before.
    EXPECT_TRUE(Matches(text, R"(20h +000100h +000124h +000148h)"));

    const auto ws = Words(pdf);
    const Word *size = FindWord(ws, "Size=");
    ASSERT_NE(size, nullptr);
    const Word *entry = FindWord(ws, "000124h");
    ASSERT_NE(entry, nullptr);
    // Cell 33's entry sits at column 30.5 (201 pt) and row 43 (534 pt); the looser y tolerance
    // allows for the word box starting at the glyph top.
    EXPECT_NEAR(entry->xMin, PtX(30.5), 1.0);
    EXPECT_NEAR(entry->yMin, PtY(43), 3.0);

    // Dots where the table has them: the 3 x 3 block of cell 33 prints dark,
    // the empty part of the same cell stays white.
    const QString png = path("page");
    RunTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, png});
    QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    // This checks a 5 x 5 pixel patch at 300 dpi and reports dark when any pixel's gray value is
    // below 128.
    auto dark = [&](double x, double y) {
        const int px = int(std::lround(x * 300 / 72)), py = int(std::lround(y * 300 / 72));
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) darkest = std::min(darkest, qGray(page.pixel(px + dx, py + dy)));
        return darkest < 128;
    };
    // This is cell 33's origin in layout units. Offset (6,11) is the centre of the dot block,
    // (5,10) is its corner and (12,25) is empty.
    const double cx = 23 + 3.7, cy = 8.1 + 3.6 * 2;
    EXPECT_TRUE(dark(PtX(cx + 6 / 5.0), PtY(cy + 11 / 10.0)));
    EXPECT_TRUE(dark(PtX(cx + 5 / 5.0), PtY(cy + 10 / 10.0)));
    EXPECT_FALSE(dark(PtX(cx + 12 / 5.0), PtY(cy + 25 / 10.0)));
    // This point lies inside drawn cell 32, which has no dots.
    EXPECT_FALSE(dark(PtX(23 + 1.5), PtY(cy + 1.5)));  // cell 32: a box without dots
}

TEST_F(PrintPdfTest, CancelPrintsNothing) {
    DrawKnownTable();
    platform::msgBoxScript().answers = {platform::Answer::Cancel};
    // After Cancel no file is written and the status returns to the command's idle text.
    Handlers.MnuFilePrintForm();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Status(), " Form Print");
    EXPECT_FALSE(win->PrBar->isVisible());
}

TEST_F(PrintPdfTest, NoPrinterIsAClearMessage) {
    // A default PrinterInfo stands for no printer. Only the message box appears, and the menu item
    // stays enabled.
    platform::SetPrinterInfoFactory([] { return platform::PrinterInfo{}; });
    Handlers.MnuFilePrintList();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Print Font list");
    EXPECT_TRUE(boxes()[0].text.startsWith("No printer is installed."));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Status(), " Font List Print");
    EXPECT_FALSE(win->PrBar->isVisible());
    EXPECT_TRUE(win->MnuFilePrintList->isEnabled());
}

TEST_F(PrintPdfTest, PrinterThatCannotOpenIsReported) {
    // The directory does not exist, so opening fails after Ok: the confirmation box is followed by
    // the "Failed" box.
    const QString bad = path("missing/dir/out.pdf");
    qputenv("VEMTARIX_PRINT_PDF", bad.toUtf8());
    platform::msgBoxScript().answers = {platform::Answer::Ok};
    Handlers.MnuFilePrintList();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].title, "Failed");
    EXPECT_TRUE(boxes()[1].text.startsWith("Failed to print."));
    EXPECT_EQ(Status(), " Failed to print.");
    EXPECT_FALSE(win->PrBar->isVisible());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Both printouts on both paper sizes stay inside the printable area.
TEST_F(PrintPdfTest, FitsA4AndLetter) {
    DrawKnownTable();
    for (auto id : {QPageSize::A4, QPageSize::Letter}) {
        const QPageSize size(id);
        const QSizeF pt = size.size(QPageSize::Point);
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(size.name().toStdString() + (form ? " form" : " list"));
            const QString file = path(QString("fit%1%2.pdf").arg(int(id)).arg(form));
            // The printer is opened here directly, without the handler, so each page size and
            // printout gets its own file and no confirmation box.
            auto printer = platform::OpenPdfPrinter(file, size);
            ASSERT_TRUE(printer);
            ASSERT_TRUE(form ? PrintFontForm(*printer) : PrintFontList(*printer));
            const auto ws = Words(file);
            ASSERT_FALSE(ws.empty());
            // Every word must end more than 18 pt before the right and bottom edges of the page.
            for (const auto &w : ws) {
                EXPECT_LT(w.xMax, pt.width() - kMargin) << qPrintable(w.text);
                EXPECT_LT(w.yMax, pt.height() - kMargin) << qPrintable(w.text);
            }
        }
    }
}

}  // namespace
