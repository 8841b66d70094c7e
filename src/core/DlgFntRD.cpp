/*
 * Reads a font source file into the current code page table. The constructor reads the file named
 * by DlgParam, lists up to kFontListLines of its lines and fills the code range lists.
 * CmdReadClick takes the selected row as the first line, collects one glyph per code in the chosen
 * range and stores them at TableAdr for CurCodePage. DlgFlag stays true unless Read completes, so
 * Cancel or the close box tells the caller nothing was read.
 */
#include "core/DlgFntRD.h"

#include "core/Common.h"
#include "core/CommandGuard.h"
#include "core/DialogKeys.h"
#include "core/FontImport.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QApplication>

namespace vx {

// QString::arg fills every %1 with the same number, so both places show the limit.
QString FontListLimitText() {
    return QStringLiteral("The file has more than %1 lines; only the first %1 lines are shown and can be read.")
        .arg(kFontListLines);
}

DlgFntRD::DlgFntRD(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Read Font Data to Selected Code page"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The file name label is drawn like the white boxed path labels of Font Convert.
    LblFileName = new PlainLabel(QStringLiteral("File Name"), this);
    LblFileName->setGeometry(8, 8, 497, 22);
    LblFileName->setAutoFillBackground(true);
    QPalette p = LblFileName->palette();
    p.setColor(QPalette::Window, Qt::white);
    LblFileName->setPalette(p);
    LblFileName->setFrameStyle(QFrame::Box | QFrame::Plain);
    LstFontData = new QListWidget(this);
    LstFontData->setGeometry(8, 36, 360, 226);
    LblStartCode = new PlainLabel(QStringLiteral("Start Code"), this);
    LblStartCode->setGeometry(380, 40, 120, 20);
    CboStartCode = new QComboBox(this);
    CboStartCode->setGeometry(380, 62, 120, 24);
    LblEndCode = new PlainLabel(QStringLiteral("End Code"), this);
    LblEndCode->setGeometry(380, 96, 120, 20);
    CboEndCode = new QComboBox(this);
    CboEndCode->setGeometry(380, 118, 120, 24);
    CmdRead = new QPushButton(QStringLiteral("Read"), this);
    CmdRead->setGeometry(380, 196, 120, 28);
    CmdRead->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setGeometry(380, 232, 120, 28);
    setFixedSize(513, 274);

    // Load.
    DlgFlag = true;
    LblFileName->setText(DlgParam);
    // The codes count from 80h unless the table shows the lower half: in the
    // international view too, which reads into the code page table last laid out.
    const int base = ShownRows == TableRows::LowerCodes ? 0 : 0x80;
    // Index i of either list stands for FirstCode + i in CmdReadClick; the base only shifts the
    // codes the lists show.
    FillCodeLists(CboStartCode, CboEndCode, FirstCode + base, LastCode + base);
    // The full range is chosen by default.
    CboStartCode->setCurrentIndex(0);
    CboEndCode->setCurrentIndex(CboEndCode->count() - 1);
    // A large file is read and listed with the progress bar moving and
    // events running; the list keeps the first kFontListLines lines.
    Main *bar = MainWin();
    if (bar) {
        bar->PrBar->setValue(0);
        bar->PrBar->show();
    }
    bool complete = true;
    TextReadFault fault = TextReadFault::None;
    {
        QString text;
        if (ReadTextFile(DlgParam, text, &fault, [] { DoEvents(); }))
            complete = AddLinesToList(LstFontData, lines_, text, kFontListLines, [bar](int v) {
                if (bar) bar->PrBar->setValue(v);
            });
    }
    if (bar) {
        bar->PrBar->hide();
        bar->PrBar->setValue(0);
    }
    // A file with fewer than two lines counts as a failure. The list shows only the failure text,
    // and every choice is disabled so Read cannot run on nothing.
    if (fault != TextReadFault::None || lines_.size() < 2) {
        lines_.clear();
        LstFontData->clear();
        LstFontData->addItem(QStringLiteral(" Failed Font Data reading"));
        CboStartCode->setEnabled(false);
        CboEndCode->setEnabled(false);
        CmdRead->setEnabled(false);
        if (fault == TextReadFault::TooLarge)
            platform::MsgBox(TextFileTooLargeText(), platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("ERROR!"));
    } else if (!complete) {
        platform::MsgBox(FontListLimitText(), platform::Buttons::Ok, platform::Icon::Information,
                         QStringLiteral("Read Font Data"));
    }
    // The current row is the line the glyphs are read from, so it starts at the first line.
    LstFontData->setCurrentRow(0);
    DlgFlag = true;

    // activated fires only on a user choice, so the setCurrentIndex calls in the order handlers do
    // not call them again.
    connect(CboStartCode, &QComboBox::activated, this, &DlgFntRD::CboStartCodeClick);
    connect(CboEndCode, &QComboBox::activated, this, &DlgFntRD::CboEndCodeClick);
    connect(CmdRead, &QPushButton::clicked, this, &DlgFntRD::CmdReadClick);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogKeys(this, CmdCancel, CmdRead);
}

// Keeps the start code no greater than the end code by pulling the end up to it.
void DlgFntRD::CboStartCodeClick() {
    if (CboStartCode->currentIndex() > CboEndCode->currentIndex())
        CboEndCode->setCurrentIndex(CboStartCode->currentIndex());
}

// Pulls the start down when the end is moved below it.
void DlgFntRD::CboEndCodeClick() {
    if (CboEndCode->currentIndex() < CboStartCode->currentIndex())
        CboStartCode->setCurrentIndex(CboEndCode->currentIndex());
}

void DlgFntRD::CmdReadClick() {
    CommandGuard guard(this);  // its wait lets events run
    SetHourglass(true);
    // FontType is clamped to 0..3 so it can index BytesPerGlyph.
    const int f = std::clamp<int>(FontType, 0, 3);
    const int bpg = BytesPerGlyph[f];
    const int code = FirstCode + std::max(CboStartCode->currentIndex(), 0);
    const int last = FirstCode + std::max(CboEndCode->currentIndex(), 0);
    const int line = std::max(LstFontData->currentRow(), 0);
    Main *w = MainWin();
    if (w) {
        w->PrBar->setValue(0);
        w->PrBar->show();
    }
    SetHourglass(false);
    // Empty code lists (a table without cells) leave nothing to fill.
    const int count = CboStartCode->currentIndex() < 0 || CboEndCode->currentIndex() < 0 ? 0 : last - code + 1;
    const QStringList glyphs = CollectImportGlyphs(lines_, line, count, bpg, [&](int stored) {
        // The bar shows (code + stored) / 2 + 20, capped at 100. With code 80h (128) and 10 glyphs
        // stored it shows 138 / 2 + 20 = 89.
        if (w) w->PrBar->setValue(std::min(100, (code + stored) / 2 + 20));
    });
    // The glyphs are written from code onward into the table at TableAdr, in the layout for font
    // type f.
    StoreImportGlyphs(glyphs, TableAdr, FirstCode, code, bpg, CurCodePage, f);
    // DlgFlag set to false tells the caller that glyphs were stored.
    DlgFlag = false;
    if (w) w->PrBar->setValue(100);
    // The full bar stays visible for half a second.
    WaitMs(500);
    if (w) {
        w->PrBar->hide();
        w->PrBar->setValue(0);
    }
    accept();
}

}  // namespace vx
