/*
 * Runs the Font Convert tool. Choosing a base file reads it into LstBaseFile and baseLines_, and
 * choosing a new file sets NewFile. After each choice ApplyConvertRule decides whether Convert may
 * run. CmdConvertClick then collects digits from the base lines, starting at the selected list
 * row, builds the converted font from Settings() and writes it to NewFile, moving the main
 * window's progress bar from 10 through 50 to 100. DlgParam holds "OK" after a successful read or
 * conversion and is cleared whenever either fails.
 */
#include "core/DlgFConv.h"

#include "core/Common.h"
#include "core/CommandGuard.h"
#include "core/DialogKeys.h"
#include "core/DlgFntRD.h"
#include "core/Main.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "model/WholeFile.h"
#include "platform/Platform.h"

#include <QFont>

namespace vx {

namespace {

// A filled white label inside a plain box, used to show the chosen file paths.
QLabel *WhiteLabel(QWidget *parent) {
    auto *l = new PlainLabel(parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

// The bold "..." button that opens a file dialog.
QPushButton *DotsButton(QWidget *parent) {
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The order of these four items matters: Settings passes the selected index on as baseLayout or
// newLayout, so index 0 is Up to Down and index 3 is Right to Left.
void FillDirections(QComboBox *c) {
    for (const char *d : {" Up to Down", " Down to Up", " Left to Right", " Right to Left"})
        c->addItem(QString::fromLatin1(d));
}

// The progress callback handed to the conversion steps; it does nothing when there is no main
// window.
void SetBar(int v) {
    if (Main *w = MainWin()) w->PrBar->setValue(v);
}

}  // namespace

DlgFConv::DlgFConv(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Font Convert"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    LblBaseFileT = new PlainLabel(QStringLiteral("Base File"), this);
    LblBaseFileT->setGeometry(8, 8, 100, 20);
    LblBaseFile = WhiteLabel(this);
    LblBaseFile->setGeometry(8, 28, 440, 22);
    CmdBaseFile = DotsButton(this);
    CmdBaseFile->setGeometry(452, 26, 32, 26);
    // Entries 3 and 4 are hidden and never placed. LblLabel[5] labels the new file's direction.
    const char *labels[6] = {"Width", "Height", "Direction", "", "", "Direction"};
    for (int i = 0; i < 6; ++i) {
        LblLabel[i] = new PlainLabel(QString::fromLatin1(labels[i]), this);
        if (!*labels[i]) LblLabel[i]->hide();
    }
    LblLabel[0]->setGeometry(8, 58, 60, 20);
    CboBDotX = new QComboBox(this);
    CboBDotX->setGeometry(8, 78, 70, 24);
    // Item i stands for width 5 + i, which is how Settings reads it back; the default index 7
    // gives 12 dots.
    for (int v = 5; v <= 16; ++v) CboBDotX->addItem(QString::number(v).rightJustified(3, QLatin1Char(' ')));
    LblLabel[1]->setGeometry(90, 58, 60, 20);
    CboBDotY = new QComboBox(this);
    CboBDotY->setGeometry(90, 78, 70, 24);
    // Item i stands for height 5 + i, so the default index 19 gives 24 dots.
    for (int v = 5; v <= 32; ++v) CboBDotY->addItem(QString::number(v).rightJustified(3, QLatin1Char(' ')));
    LblLabel[2]->setGeometry(172, 58, 100, 20);
    CboBDirection = new QComboBox(this);
    CboBDirection->setGeometry(172, 78, 130, 24);
    FillDirections(CboBDirection);

    LblNewFileT = new PlainLabel(QStringLiteral("Convert File"), this);
    LblNewFileT->setGeometry(8, 110, 100, 20);
    LblNewFile = WhiteLabel(this);
    LblNewFile->setGeometry(8, 130, 440, 22);
    CmdNewFile = DotsButton(this);
    CmdNewFile->setGeometry(452, 128, 32, 26);
    CboDataCode = new QComboBox(this);
    CboDataCode->setGeometry(8, 162, 120, 24);
    // The index of the line style becomes FontConvSettings::lineStyle: 0 DB, 1 .Data.b., 2 hex
    // dump.
    for (const char *s : {" DB", " .Data.b.", " HD (Hex)"}) CboDataCode->addItem(QString::fromLatin1(s));
    LblLabel[5]->setGeometry(140, 164, 68, 20);
    CboNDirection = new QComboBox(this);
    CboNDirection->setGeometry(212, 162, 130, 24);
    FillDirections(CboNDirection);

    LblBaseData = new PlainLabel(QStringLiteral("Data of Base File"), this);
    LblBaseData->setGeometry(8, 194, 200, 20);
    LstBaseFile = new QListWidget(this);
    LstBaseFile->setGeometry(8, 214, 340, 180);
    LblStartCode = new PlainLabel(QStringLiteral("Start Code"), this);
    LblStartCode->setGeometry(360, 214, 120, 20);
    CboStartCode = new QComboBox(this);
    CboStartCode->setGeometry(360, 234, 120, 24);
    LblEndCode = new PlainLabel(QStringLiteral("End Code"), this);
    LblEndCode->setGeometry(360, 266, 120, 20);
    CboEndCode = new QComboBox(this);
    CboEndCode->setGeometry(360, 286, 120, 24);
    // Both code lists start at 20h, so index i stands for code 20h + i in Settings.
    FillCodeLists(CboStartCode, CboEndCode, 0x20, 0xFF);
    CmdConvert = new QPushButton(QStringLiteral("Convert"), this);
    CmdConvert->setGeometry(360, 330, 120, 28);
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setGeometry(360, 366, 120, 28);
    setFixedSize(492, 404);

    // Load.
    BaseFile.clear();
    NewFile.clear();
    LblBaseFile->setText(BaseFile);
    LblNewFile->setText(NewFile);
    CboBDotX->setCurrentIndex(7);
    CboBDotY->setCurrentIndex(19);
    // Index 0x80 - 0x20 = 96 selects code 80h as the default start, and the end defaults to the
    // last item.
    CboStartCode->setCurrentIndex(0x80 - 0x20);
    CboEndCode->setCurrentIndex(CboEndCode->count() - 1);
    CboBDirection->setCurrentIndex(0);
    // By default the base is read Up to Down and written Left to Right as .Data.b. lines.
    CboNDirection->setCurrentIndex(2);
    CboDataCode->setCurrentIndex(1);
    // Convert stays off until a base file is loaded and ApplyConvertRule allows it.
    CmdConvert->setEnabled(false);
    // An empty DlgParam means no read or conversion has succeeded yet.
    DlgParam.clear();

    connect(CmdBaseFile, &QPushButton::clicked, this, &DlgFConv::CmdBaseFileClick);
    connect(CmdNewFile, &QPushButton::clicked, this, &DlgFConv::CmdNewFileClick);
    // activated fires only on a user choice, so the setCurrentIndex calls inside the two order
    // handlers do not call them again.
    connect(CboStartCode, &QComboBox::activated, this, &DlgFConv::CboStartCodeClick);
    connect(CboEndCode, &QComboBox::activated, this, &DlgFConv::CboEndCodeClick);
    // The direction choices do not change the rule; they only make it run again.
    connect(CboBDirection, &QComboBox::activated, this, &DlgFConv::ApplyConvertRule);
    connect(CboNDirection, &QComboBox::activated, this, &DlgFConv::ApplyConvertRule);
    connect(CmdConvert, &QPushButton::clicked, this, &DlgFConv::CmdConvertClick);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Esc and the close box act as Close, and no button is the Enter default.
    SetDialogKeys(this, CmdClose, nullptr);
}

// The comparison ignores case, so "FONT.A" and "font.a" count as the same file and Convert stays
// off.
void DlgFConv::ApplyConvertRule() {
    CmdConvert->setEnabled(!BaseFile.isEmpty() && BaseFile.compare(NewFile, Qt::CaseInsensitive) != 0);
}

void DlgFConv::UseBaseFolder(platform::FileDialogRequest &req) const {
    // The chosen base file becomes the shared dialog's initial folder, which
    // it keeps; without one the dialog starts where it last was.
    if (!BaseFile.isEmpty()) CommonDlgInitDir = BaseFile;
    // req.initDir always receives the shared folder, whether or not it was just replaced.
    req.initDir = CommonDlgInitDir;
}

// A cancelled or empty choice returns before anything is touched, so the earlier base file and its
// list stay as they were.
void DlgFConv::CmdBaseFileClick() {
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open the Base File");
    req.filter = QStringLiteral("Font Data (*.a)|*.a|Font Data (*.src)|*.src|Font Data (*.asm)|*.asm|"
                                "Font Data (*.fn?)|*.fn?|Font Data (*.cg?)|*.cg?");
    UseBaseFolder(req);
    const platform::FileDialogResult r = platform::CommonDlg(req);
    if (!r.ok || r.path.isEmpty()) return;
    // The read lets events run; the dialog takes no other choice meanwhile.
    CommandGuard guard(this);
    // The old lines are dropped before the read, so nothing of the previous file survives a failed
    // read.
    baseLines_.clear();
    LstBaseFile->clear();
    BaseFile = r.path;
    LblBaseFile->setText(BaseFile);
    QString text;
    TextReadFault fault = TextReadFault::None;
    // The callback runs DoEvents during the read so the window keeps repainting.
    if (ReadTextFile(r.path, text, &fault, [] { DoEvents(); })) {
        // As in Read Font data: a large file is listed in steps, its first
        // kFontListLines lines.
        if (!AddLinesToList(LstBaseFile, baseLines_, text, kFontListLines))
            platform::MsgBox(FontListLimitText(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("ERROR!"));
        // A truncated list still counts as a successful read.
        DlgParam = QStringLiteral("OK");
    } else {
        // Only an oversized file gets a message; any other fault resets the dialog silently.
        if (fault == TextReadFault::TooLarge)
            platform::MsgBox(TextFileTooLargeText(), platform::Buttons::Ok, platform::Icon::Exclamation,
                             QStringLiteral("ERROR!"));
        // Everything is cleared so that ApplyConvertRule below disables Convert.
        DlgParam.clear();
        baseLines_.clear();
        LstBaseFile->clear();
        BaseFile.clear();
        LblBaseFile->setText(BaseFile);
    }
    // The selected row is the line the conversion starts from, so a fresh list starts at its first
    // line.
    if (LstBaseFile->count() > 0) LstBaseFile->setCurrentRow(0);
    ApplyConvertRule();
}

// The save dialog opens in the base file's folder when one is chosen; cancelling keeps the earlier
// NewFile.
void DlgFConv::CmdNewFileClick() {
    platform::FileDialogRequest req;
    req.save = true;
    req.title = QStringLiteral("Select the Convert File");
    req.filter = QStringLiteral("Font Data (*.a)|*.a|Font Data (*.src)|*.src|Font Data (*.asm)|*.asm|") +
                 QStringLiteral("Font Data (*.fna)|*.fna|Font Data (*.fnb)|*.fnb|Font Data (*.fnc)|*.fnc|Font Data "
                                "(*.fnd)|*.fnd|") +
                 QStringLiteral("Font Data (*.cga)|*.cga|Font Data (*.cgb)|*.cgb|Font Data (*.cgc)|*.cgc|Font Data "
                                "(*.cgd)|*.cgd|") +
                 QStringLiteral("Font Data (*.cgh)|*.cgh");
    UseBaseFolder(req);
    const platform::FileDialogResult r = platform::CommonDlg(req);
    if (!r.ok || r.path.isEmpty()) return;
    NewFile = r.path;
    LblNewFile->setText(NewFile);
    ApplyConvertRule();
}

// Keeps start no greater than end: moving the start to index 100 while the end is at 90 pulls the
// end up to 100.
void DlgFConv::CboStartCodeClick() {
    if (CboStartCode->currentIndex() > CboEndCode->currentIndex())
        CboEndCode->setCurrentIndex(CboStartCode->currentIndex());
}

// The mirror rule: an end moved below the start pulls the start down with it.
void DlgFConv::CboEndCodeClick() {
    if (CboEndCode->currentIndex() < CboStartCode->currentIndex())
        CboStartCode->setCurrentIndex(CboEndCode->currentIndex());
}

// Each max(..., 0) turns the -1 index of an empty combo into its first item. For example, start
// index 96 gives startCode 20h + 96 = 80h, and width index 7 gives 12.
FontConvSettings DlgFConv::Settings() const {
    FontConvSettings s;
    s.width = 5 + std::max(CboBDotX->currentIndex(), 0);
    s.height = 5 + std::max(CboBDotY->currentIndex(), 0);
    s.baseLayout = std::max(CboBDirection->currentIndex(), 0);
    s.newLayout = std::max(CboNDirection->currentIndex(), 0);
    s.startCode = 0x20 + std::max(CboStartCode->currentIndex(), 0);
    s.endCode = 0x20 + std::max(CboEndCode->currentIndex(), 0);
    s.lineStyle = std::max(CboDataCode->currentIndex(), 0);
    // The date and time come from HeaderDate and HeaderTime.
    s.date = HeaderDate();
    s.time = HeaderTime();
    return s;
}

// Declining the confirmation returns before the cursor, the progress bar or DlgParam change.
void DlgFConv::CmdConvertClick() {
    if (platform::MsgBox(QStringLiteral("Convert the font data."), platform::Buttons::OkCancel,
                         platform::Icon::Information, QStringLiteral("Convert")) != platform::Answer::Ok)
        return;
    CommandGuard guard(this);  // the conversion lets events run
    setCursor(Qt::WaitCursor);
    Main *w = MainWin();
    if (w) {
        w->PrBar->setValue(0);
        w->PrBar->show();
    }
    ShowStatus(QStringLiteral("Now Converting data..."));
    const FontConvSettings s = Settings();
    // Cleared first, so only a finished write sets it back to "OK".
    DlgParam.clear();
    SetBar(10);
    bool ok = false;
    WriteResult written;  // why the system refused the new file
    // A base file without lines has nothing to convert: the failure box, no file.
    if (!baseLines_.isEmpty()) {
        // A current row of -1 (no selection) starts at the first line. SetBar lets the collection
        // move the bar between 10 and 50.
        const QString digits = CollectConvDigits(baseLines_, std::max(LstBaseFile->currentRow(), 0), SetBar);
        SetBar(50);
        const QStringList out = BuildConvertedFont(digits, s, SetBar);
        // With an empty NewFile the && stops before WriteTextFile, so no write is made and written
        // keeps its default value.
        ok = !NewFile.isEmpty() && (written = WriteTextFile(NewFile, out));
    }
    if (ok) {
        SetBar(100);
        DlgParam = QStringLiteral("OK");
        // The full bar stays visible for half a second before it is hidden.
        WaitMs(500);
    } else {
        // The reason taken from written is added to the failure text.
        platform::MsgBox(WithReason(QStringLiteral("Failed to making the convert data."), written.reason()),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("ERROR!"));
    }
    // The bar is hidden and reset on both paths so the next run starts at zero.
    if (w) {
        w->PrBar->hide();
        w->PrBar->setValue(0);
    }
    unsetCursor();
}

}  // namespace vx
