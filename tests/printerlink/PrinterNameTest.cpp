// View > Printer Name: the paper size names by code, the mapping of the
// toolkit's page sizes onto the codes, and the status texts.
#include "TestSupport.h"

#include "core/Handlers.h"
#include "platform/Printer.h"
#include "printerlink/PrinterName.h"

#include <QTimer>

using namespace vx;

namespace {

// Codes missing from the table all read "Other paper": zero, negative, gaps between listed codes
// such as 42, and the codes on either side of 256. Only 256 is the user-defined size, and several
// envelope codes share one name.
TEST(PrinterName, PaperSizeNamesByCode) {
    const std::pair<int, const char *> cases[] = {
        {1, "Letter 8-1/2 x 11 inches"},  {2, "Letter small 8-1/2 x 11 inches"},
        {3, "Tabloid 11 x17 inches"},     {7, "Executive 7-1/2 x 10-1/2 inches"},
        {9, "A4 (210x297mm)"},            {10, "A4 small (210x297mm)"},
        {15, "Quarte (215x275mm)"},       {17, "11 x 17 inches"},
        {18, "Note 8-1/2 x 11 inches"},   {19, "envelope"},
        {23, "envelope"},                 {24, "C size"},
        {25, "D size"},                   {26, "E size"},
        {27, "envelope"},                 {38, "envelope"},
        {39, "US standard 14-7/8 x 11 inches"}, {40, "Germany standrd 8-1/2 x 12 inches"},
        {41, "Germany legal 8-1/2 x 13 inches"}, {256, "User define"},
        {0, "Other paper"},               {-1, "Other paper"},
        {42, "Other paper"},              {255, "Other paper"},
        {257, "Other paper"},
    };
    for (const auto &[code, name] : cases) EXPECT_EQ(PaperSizeName(code), name) << code;
}

// Different toolkit ids may share one code: Executive and ExecutiveStandard both give 7, and B4
// and JisB4 both give 12. Custom maps to 256, the user-defined code.
TEST(PrinterName, ToolkitPageSizesMapOntoCodes) {
    const std::pair<QPageSize::PageSizeId, int> cases[] = {
        {QPageSize::Letter, 1},        {QPageSize::Tabloid, 3},     {QPageSize::Ledger, 4},
        {QPageSize::Legal, 5},         {QPageSize::Statement, 6},   {QPageSize::Executive, 7}, {QPageSize::ExecutiveStandard, 7},
        {QPageSize::A3, 8},            {QPageSize::A4, 9},          {QPageSize::A5, 11},
        {QPageSize::B4, 12},           {QPageSize::JisB4, 12},      {QPageSize::JisB5, 13},
        {QPageSize::Folio, 14},        {QPageSize::Quarto, 15},       {QPageSize::Note, 18},       {QPageSize::Envelope10, 20},
        {QPageSize::AnsiC, 24}, {QPageSize::AnsiE, 26},        {QPageSize::EnvelopeDL, 27}, {QPageSize::EnvelopeMonarch, 37},
        {QPageSize::FanFoldUS, 39},    {QPageSize::FanFoldGerman, 40}, {QPageSize::FanFoldGermanLegal, 41},
        {QPageSize::Custom, 256},
    };
    for (const auto &[id, code] : cases) EXPECT_EQ(platform::PaperCodeOf(id), code) << QPageSize::name(id).toStdString();
    // Sizes without a code of their own read as other paper.
    EXPECT_EQ(PaperSizeName(platform::PaperCodeOf(QPageSize::A0)), "Other paper");
}

// The three texts come in the order driver, paper size, printer. Paper code 9 picks the A4 name,
// and the paper label keeps two spaces after its colon.
TEST(PrinterName, StatusTexts) {
    EXPECT_EQ(PrinterNameTexts("HP LaserJet 4 Postscript", 9, "laser1"),
              QStringList({"Printer Drv: HP LaserJet 4 Postscript", "Paper size:  A4 (210x297mm)", "Printer: laser1"}));
}

class PrinterNameCommand : public vxtest::MainFixture {
protected:
    // Clears the stubbed printer info after each test, so no later test sees the fake printer.
    void TearDown() override {
        platform::SetPrinterInfoFactory({});
        MainFixture::TearDown();
    }
};

TEST_F(PrinterNameCommand, LeavesTheDeviceNameInTheStatusBar) {
    platform::SetPrinterInfoFactory([] { return platform::PrinterInfo{true, "laser1", "HP LaserJet", 1}; });
    // Each status text lets events run, so a zero timer sees every one of them.
    QStringList seen;
    QTimer watch;
    watch.setInterval(0);
    // A text is kept only when it differs from the last one kept, so a status that stays up across
    // several events is counted once.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString s = win->StBar->panel1->text();
        if (seen.isEmpty() || seen.back() != s) seen << s;
    });
    watch.start();
    Handlers.MnuViewPrinterName();
    watch.stop();
    // In the panel each text gains a leading space, and paper code 1 from the stub reads as the
    // Letter name.
    EXPECT_EQ(seen, QStringList({" Printer Drv: HP LaserJet", " Paper size:  Letter 8-1/2 x 11 inches",
                                 " Printer: laser1"}));
    // The last text stays up, so the printer name is what the status bar is left showing.
    EXPECT_EQ(win->StBar->panel1->text(), " Printer: laser1");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PrinterNameCommand, NoPrinterSaysSo) {
    // A default-built PrinterInfo stands for a machine without a printer, which the command
    // reports in the status bar rather than in a message box.
    platform::SetPrinterInfoFactory([] { return platform::PrinterInfo{}; });
    Handlers.MnuViewPrinterName();
    EXPECT_EQ(win->StBar->panel1->text(), " Printer: none installed");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
