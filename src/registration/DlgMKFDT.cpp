/*
 * Builds and opens the ROM font data editor over the working set RomData[0]. Each of the four font
 * tabs (A to D) has a row of six hex address digits with spinners, two step spinners, a glyph
 * preview, and code page and international character address labels. The Etc. tab holds two text
 * locators (ROM version and model name), an add-address counter, and the set's model name and
 * version. The constructor builds every widget, lets load() fill them from the working set and
 * apply the ROM size, and only then calls connectAll(), so filling the widgets during load runs no
 * handler. Addresses pass between spinners, digit labels and linear numbers through setDigits and
 * spinnerAddress.
 */
#include "registration/DlgMKFDT.h"

#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/FileCont.h"
#include "core/SharedData.h"
#include "model/NameRule.h"
#include "platform/Placement.h"
#include "registration/FontDataStep.h"
#include "registration/ListWidgets.h"

namespace vx {

namespace {

// Typing in the version box stops here; a longer stored version stays whole.
constexpr int kTypedVersionLength = 20;

// Adding 100 and keeping the last two characters zero-pads to two digits: 7 gives "107", then
// "07"; 20 gives "120", then "20".
QString twoDigits(int v) { return QString::number(v + 100).right(2); }

QLabel *bordered(QWidget *parent, const QString &text, bool white) {
    auto *l = new PlainLabel(text, parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (white) {
        // Without autoFillBackground, the Window colour set in the palette below would not be
        // painted.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
        l->setPalette(p);
    }
    return l;
}

// Makes one 22 by 22 cell for a single hex digit, starting at "0".
QLabel *digitLabel(QWidget *parent, int x, int y) {
    QLabel *l = bordered(parent, QStringLiteral("0"), false);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(x, y, 22, 22);
    return l;
}

// Has the white sunken look of bordered(), but as a ClickLabel, so its clicks and double clicks
// can be connected to handlers.
ClickLabel *addressLabel(QWidget *parent, int x, int y) {
    auto *l = new ClickLabel(QStringLiteral("000000h"), parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    l->setPalette(p);
    l->setGeometry(x, y, 80, 22);
    return l;
}

}  // namespace

DlgMKFDT::DlgMKFDT(QWidget *parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Edit/Make ROM Font Data"));
    buildMenus();
    buildTop();
    // The font tabs are added first, so tab indexes 0 to 3 are fonts A to D and index 4 is Etc.
    for (int f = 0; f < 4; ++f) buildFontTab(f);
    buildEtcTab();
    // No button is the dialog's default: Enter in the search or version box
    // must not press whichever Set button happens to be enabled.
    for (QPushButton *b : findChildren<QPushButton *>()) b->setAutoDefault(false);
    // Only File > Close and the close box leave the editor: Escape would drop
    // the addresses, locators and version name not yet registered.
    SetDialogKeys(this, nullptr, nullptr);
    setFixedSize(660, 528);
    platform::PlaceOnFirstShow(this);
    load();
    connectAll();
}

std::array<ClickLabel *, 12> &DlgMKFDT::LblSelIN(int f) {
    // Masking with 3 maps any int to one of the four arrays: 5 gives 1 (font B), and -1 gives 3
    // (font D).
    switch (f & 3) {
    case 0: return LblSelINA;
    case 1: return LblSelINB;
    case 2: return LblSelINC;
    default: return LblSelIND;
    }
}

// Any f outside 0 to 3 gives false.
bool DlgMKFDT::FontPresent(int f) const { return f >= 0 && f < 4 && fontPresent_[std::size_t(f)]; }

// Reads font f's six digit spinners and joins them into one linear address through DigitsToLinear.
std::uint32_t DlgMKFDT::FontAddress(int f) const { return spinnerAddress(UpDw[f].data()); }

// ---- layout ---------------------------------------------------------------

void DlgMKFDT::buildMenus() {
    MenuBar = new QMenuBar(this);
    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileRegist = MnuFile->addAction(QStringLiteral("&Registration"));
    MnuFile->addSeparator();
    MnuFileSave = MnuFile->addAction(QStringLiteral("&Save"));
    MnuFile->addSeparator();
    MnuFileClose = MnuFile->addAction(QStringLiteral("&Close"));
    MnuSet = MenuBar->addMenu(QStringLiteral("&Set"));
    MnuSetCPT = MnuSet->addMenu(QStringLiteral("&CodePage"));
    MnuSet->addSeparator();
    MnuSetINT = MnuSet->addMenu(QStringLiteral("&I.N. Char"));
    // Each menu holds its maximum count plus one item. Item 0 is a "None" entry that is not
    // checkable and is disabled below; items from 1 up get their captions in load().
    for (int n = 0; n <= kMaxCodePages; ++n) {
        MnuSetCP[n] = MnuSetCPT->addAction(n == 0 ? QStringLiteral("None") : QString());
        MnuSetCP[n]->setCheckable(n != 0);
    }
    for (int m = 0; m <= kMaxIntlSets; ++m) {
        MnuSetIN[m] = MnuSetINT->addAction(m == 0 ? QStringLiteral("None") : QString());
        MnuSetIN[m]->setCheckable(m != 0);
    }
    MnuSetCP[0]->setEnabled(false);
    MnuSetIN[0]->setEnabled(false);
    MenuBar->setGeometry(0, 0, 660, 24);
}

void DlgMKFDT::buildTop() {
    LblCodePageT = new PlainLabel(QStringLiteral("Select Code Page"), this);
    LblCodePageT->setGeometry(8, 32, 140, 22);
    LblCodePage = bordered(this, QString(), true);
    LblCodePage->setGeometry(150, 32, 320, 22);
    CmdCPSet = new QPushButton(QStringLiteral("Set"), this);
    CmdCPSet->setGeometry(476, 31, 56, 24);
    LblINCharT = new PlainLabel(QStringLiteral("International Character"), this);
    LblINCharT->setGeometry(8, 60, 140, 22);
    LblINChar = bordered(this, QString(), true);
    LblINChar->setGeometry(150, 60, 320, 22);
    CmdINSet = new QPushButton(QStringLiteral("Set"), this);
    CmdINSet->setGeometry(476, 59, 56, 24);
    LblROMSize = bordered(this, QString(), false);
    LblROMSize->setAlignment(Qt::AlignCenter);
    LblROMSize->setToolTip(QStringLiteral("ROM Size"));
    LblROMSize->setGeometry(548, 32, 100, 22);
    LblROMSizeE = new PlainLabel(this);
    LblROMSizeE->setAlignment(Qt::AlignCenter);
    LblROMSizeE->setGeometry(540, 60, 116, 22);

    SSTab = new QTabWidget(this);
    SSTab->setGeometry(8, 90, 644, 390);

    LblSearch = new PlainLabel(QStringLiteral("Search"), this);
    LblSearch->setGeometry(8, 492, 50, 22);
    LblSearchAddr = bordered(this, AddressText(SearchAddr) + QStringLiteral("h"), false);
    LblSearchAddr->setAlignment(Qt::AlignCenter);
    LblSearchAddr->setGeometry(60, 492, 80, 22);
    TxtSearchData = new QLineEdit(this);
    TxtSearchData->setMaxLength(12);
    TxtSearchData->setGeometry(150, 491, 140, 24);
    CmdSearch = new QPushButton(QStringLiteral("Search"), this);
    CmdSearch->setGeometry(298, 490, 80, 26);
    ChkTopAddr = new QCheckBox(QStringLiteral("Top address"), this);
    ChkTopAddr->setGeometry(390, 491, 120, 24);
}

void DlgMKFDT::buildFontTab(int f) {
    auto *page = new QWidget;
    SSTab->addTab(page, QStringLiteral("Font ") + QChar('A' + f));
    auto &lbl = LblAddr[f];
    auto &spin = UpDw[f];
    // Index 5 is the leftmost box (x = 12) and index 0 the rightmost (x = 132). Only the leftmost
    // digit is limited to 0..1; the others run 0..15. Index 6 of the spinners and index 7 are the
    // two step spinners beside the "H" label, which takes label index 6.
    for (int k = 5; k >= 0; --k) {
        const int x = 12 + (5 - k) * 24;
        lbl[k] = digitLabel(page, x, 12);
        spin[k] = new UpDown(page, 0, k == 5 ? 1 : 15);
        spin[k]->setGeometry(x, 36, 22, 30);
    }
    lbl[6] = new PlainLabel(QStringLiteral("H"), page);
    lbl[6]->setGeometry(158, 12, 16, 22);
    spin[6] = new UpDown(page, 0, 1, UpDown::Kind::Step);
    spin[6]->setToolTip(QStringLiteral("1 byte"));
    spin[6]->setGeometry(180, 12, 22, 54);
    spin[7] = new UpDown(page, 0, 1, UpDown::Kind::Step);
    spin[7]->setToolTip(QStringLiteral("1 glyph"));
    spin[7]->setGeometry(208, 12, 22, 54);
    CmdAddrReset[f] = new QPushButton(QStringLiteral("R"), page);
    CmdAddrReset[f]->setGeometry(240, 12, 30, 26);
    CmdAddrSet[f] = new QPushButton(QStringLiteral("Set"), page);
    CmdAddrSet[f]->setGeometry(240, 42, 50, 26);
    // load() hides this button at the opening.
    CmdAddAddr[f] = new QPushButton(QStringLiteral("+000h"), page);
    CmdAddAddr[f]->setGeometry(276, 12, 60, 26);

    PicFont[f] = new PictureBox(page);
    PicFont[f]->setBackColor(QColor(0xFF, 0xFF, 0xFF));
    PicFont[f]->setGeometry(12, 80, 90, 170);
    // The surface exists before the first show, so a preview drawn at the
    // opening is kept.
    PicFont[f]->setSurfaceSize(QSize(90, 170));
    PicFont[f]->clear();
    LblFontSize[f] = new PlainLabel(QStringLiteral("12 x 24 dots"), page);
    LblFontSize[f]->setGeometry(12, 256, 120, 20);
    LblCPAddrT[f] = new PlainLabel(QStringLiteral("Code Page"), page);
    LblCPAddrT[f]->setGeometry(120, 80, 80, 20);
    LblCPAddr[f] = addressLabel(page, 120, 102);
    // Each font's code page address text starts as six zeros, like its label.
    CPAddress[f] = QStringLiteral("000000");

    FraINChar[f] = new QGroupBox(QStringLiteral("International Character"), page);
    FraINChar[f]->setGeometry(344, 8, 290, 240);
    auto &sel = LblSelIN(f);
    for (int k = 0; k < 12; ++k) {
        // The twelve entries form two columns of six: k / 6 picks the column (x0 of 10 or 150) and
        // k % 6 the row. For example, k = 7 gives x0 = 150 and y = 58.
        const int x0 = 10 + 140 * (k / 6), y = 24 + 34 * (k % 6);
        const QString code = QString::number(IntlCodes[std::size_t(k)], 16).toUpper() + QStringLiteral("h");
        // Only font A gets check boxes (the single ChkSelIN array); fonts B to D show the same
        // codes as plain captions.
        if (f == 0) {
            ChkSelIN[k] = new QCheckBox(code, FraINChar[f]);
            ChkSelIN[k]->setGeometry(x0, y, 52, 22);
        } else {
            auto &captions = f == 1 ? LblSelINBT : f == 2 ? LblSelINCT : LblSelINDT;
            captions[k] = new PlainLabel(code, FraINChar[f]);
            captions[k]->setGeometry(x0 + 4, y, 48, 22);
        }
        sel[k] = addressLabel(FraINChar[f], x0 + 54, y);
        INAddress[f][k] = QStringLiteral("000000");
    }
}

void DlgMKFDT::buildEtcTab() {
    auto *page = new QWidget;
    SSTab->addTab(page, QStringLiteral("Etc."));
    // Builds one locator row at height y. It has a check box, six hex digits with spinners laid
    // out like a font tab, an "H" label with a byte step spinner, a 0..20 byte count spinner with
    // a two-digit label, and a reset button stored at CmdAddrReset[reset]. Below these come the
    // text display and the read-only hex box. row ties the locator to a row of the working set.
    auto locator = [&](TextLocator &l, int row, int y, const char *caption, int reset, const char *textCaption) {
        l.row = row;
        l.Chk = new QCheckBox(QString::fromLatin1(caption), page);
        l.Chk->setGeometry(12, y, 120, 22);
        for (int k = 5; k >= 0; --k) {
            const int x = 140 + (5 - k) * 24;
            l.LblAddr[k] = digitLabel(page, x, y);
            l.UpDw[k] = new UpDown(page, 0, k == 5 ? 1 : 15);
            l.UpDw[k]->setGeometry(x, y + 24, 22, 30);
        }
        l.LblAddr[6] = new PlainLabel(QStringLiteral("H"), page);
        l.LblAddr[6]->setGeometry(286, y, 16, 22);
        l.UpDw[6] = new UpDown(page, 0, 1, UpDown::Kind::Step);
        l.UpDw[6]->setToolTip(QStringLiteral("1 byte"));
        l.UpDw[6]->setGeometry(306, y, 22, 54);
        l.UpDwByte = new UpDown(page, 0, 20);
        l.UpDwByte->setGeometry(340, y, 22, 40);
        l.LblByte = bordered(page, QStringLiteral("00"), false);
        l.LblByte->setAlignment(Qt::AlignCenter);
        l.LblByte->setGeometry(366, y, 30, 22);
        l.LblByteT = new PlainLabel(QStringLiteral("Bytes"), page);
        l.LblByteT->setGeometry(400, y, 40, 22);
        CmdAddrReset[std::size_t(reset)] = new QPushButton(QStringLiteral("R"), page);
        CmdAddrReset[std::size_t(reset)]->setGeometry(446, y, 30, 26);
        l.LblText = bordered(page, QString::fromLatin1(textCaption), true);
        l.LblText->setGeometry(140, y + 60, 200, 22);
        l.TxtHex = new QLineEdit(page);
        l.TxtHex->setReadOnly(true);
        l.TxtHex->setGeometry(346, y + 59, 284, 24);
    };
    // Reset indexes 4 and 5 follow the font tabs' 0 to 3, and index 6 goes to the add address
    // below, so all seven reset buttons exist before connectAll wires them.
    locator(Locator[0], VersionLocRow, 10, "ROM Version", 4, "Version");
    locator(Locator[1], ModelNameLocRow, 108, "Model Name", 5, "Model");

    LblAddAddrT = new PlainLabel(QStringLiteral("Add Address"), page);
    LblAddAddrT->setGeometry(12, 210, 90, 22);
    // The add address has three hex digits, with index 2 at the left; its "H" label takes index 4.
    for (int k = 2; k >= 0; --k) {
        const int x = 110 + (2 - k) * 24;
        LblAddAddr[std::size_t(k)] = digitLabel(page, x, 210);
        UpDwAdd[std::size_t(k)] = new UpDown(page, 0, 15);
        UpDwAdd[std::size_t(k)]->setGeometry(x, 234, 22, 30);
    }
    LblAddAddr[4] = new PlainLabel(QStringLiteral("H"), page);
    LblAddAddr[4]->setGeometry(184, 210, 16, 22);
    CmdAddrReset[6] = new QPushButton(QStringLiteral("R"), page);
    CmdAddrReset[6]->setGeometry(206, 210, 30, 26);
    LblAddCount = new PlainLabel(QStringLiteral("0 bytes"), page);
    LblAddCount->setGeometry(246, 210, 120, 22);

    LblSelModelName = new PlainLabel(QStringLiteral("Model Name"), page);
    LblSelModelName->setGeometry(12, 282, 90, 22);
    // The two name boxes limit what is typed (the model box is read-only),
    // never what the opening puts in: a longer registered name stays whole,
    // so registering it again finds the set it came from.
    TxtSelModelName = new QLineEdit(page);
    TxtSelModelName->setReadOnly(true);
    TxtSelModelName->setGeometry(110, 281, 120, 24);
    LblSelROMVersion = new PlainLabel(QStringLiteral("ROM Version"), page);
    LblSelROMVersion->setGeometry(250, 282, 90, 22);
    TxtSelROMVersion = new QLineEdit(page);
    // Only typing is cut at kTypedVersionLength; text put in by the program is not.
    LimitTypedLength(TxtSelROMVersion, kTypedVersionLength);
    RefuseLineBreaks(TxtSelROMVersion);
    TxtSelROMVersion->setGeometry(340, 281, 190, 24);
    LblROMFileName = new PlainLabel(page);
    LblROMFileName->setToolTip(QStringLiteral("ROM File Name"));
    LblROMFileName->setGeometry(12, 320, 618, 22);
}

void DlgMKFDT::connectAll() {
    // Each lambda captures its index, so one handler serves every copy of a widget; the disabled
    // "None" items (index 0) get no handler.
    connect(MnuFileRegist, &QAction::triggered, this, [this] { MnuFileRegistClick(); });
    connect(MnuFileSave, &QAction::triggered, this, [this] { MnuFileSaveClick(); });
    connect(MnuFileClose, &QAction::triggered, this, [this] { MnuFileCloseClick(); });
    for (int n = 1; n <= kMaxCodePages; ++n)
        connect(MnuSetCP[n], &QAction::triggered, this, [this, n] { MnuSetCPClick(n); });
    for (int m = 1; m <= kMaxIntlSets; ++m)
        connect(MnuSetIN[m], &QAction::triggered, this, [this, m] { MnuSetINClick(m); });
    connect(CmdCPSet, &QPushButton::clicked, this, [this] { CmdCPSetClick(); });
    connect(CmdINSet, &QPushButton::clicked, this, [this] { CmdINSetClick(); });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { CmdSearchClick(); });
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 8; ++k) connect(UpDw[f][k], &UpDown::changed, this, [this, f, k] { UpDwChange(f, k); });
        connect(CmdAddrSet[f], &QPushButton::clicked, this, [this, f] { CmdAddrSetClick(f); });
        connect(CmdAddAddr[f], &QPushButton::clicked, this, [this, f] { CmdAddAddrClick(f); });
        connect(LblCPAddr[f], &ClickLabel::clicked, this, [this, f] { LblCPAddrClick(f); });
        connect(LblCPAddr[f], &ClickLabel::doubleClicked, this, [this, f] { LblCPAddrDblClick(f); });
        for (int k = 0; k < 12; ++k) {
            connect(LblSelIN(f)[k], &ClickLabel::clicked, this, [this, f, k] { LblSelINClick(f, k); });
            connect(LblSelIN(f)[k], &ClickLabel::doubleClicked, this, [this, f, k] { LblSelINDblClick(f, k); });
        }
    }
    for (int i = 0; i < 7; ++i)
        connect(CmdAddrReset[i], &QPushButton::clicked, this, [this, i] { CmdAddrResetClick(i); });
    for (int k = 0; k < 3; ++k) connect(UpDwAdd[k], &UpDown::changed, this, [this, k] { UpDwAddChange(k); });
    for (int k = 0; k < 12; ++k) connect(ChkSelIN[k], &QCheckBox::clicked, this, [this, k] { ChkSelINClick(k); });
    for (int k = 0; k < 7; ++k) {
        connect(UpDwROM[k], &UpDown::changed, this, [this, k] { UpDwROMChange(k); });
        connect(UpDwModel[k], &UpDown::changed, this, [this, k] { UpDwModelChange(k); });
    }
    connect(UpDwROMByte, &UpDown::changed, this, [this] { UpDwROMByteChange(); });
    connect(UpDwModelByte, &UpDown::changed, this, [this] { UpDwModelByteChange(); });
    connect(TxtSelROMVersion, &QLineEdit::textChanged, this, [this] { TxtSelROMVersionChange(); });
}

// ---- opening --------------------------------------------------------------

void DlgMKFDT::applyRomSize(int code) {
    // The ROM size only changes digits 3 to 5; digits 0 to 2 keep 0..15. A digit at or above
    // shownDigits gets the range 0..0 and is hidden, the highest shown digit gets size.topMax, and
    // the rest keep 15, or 1 for digit 5. For example, shownDigits = 5 hides digit 5, gives digit
    // 4 the range 0..topMax and leaves digit 3 at 0..15. The same rule applies to all four font
    // rows and to both locator rows.
    const RomSizeInfo size = RomSizeOf(code);
    LblROMSize->setText(size.caption);
    LblROMSizeE->setText(size.range);
    MaxPage = size.maxPage;
    auto apply = [&](UpDown *const *spin) {
        for (int k = 3; k < 6; ++k) {
            const int max = k == 5 ? 1 : 15;
            if (k >= size.shownDigits) {
                spin[k]->setRange(0, 0);
                spin[k]->hide();
            } else {
                spin[k]->setRange(0, k == size.shownDigits - 1 ? size.topMax : max);
            }
        }
    };
    for (int f = 0; f < 4; ++f) apply(UpDw[f].data());
    apply(UpDwROM.data());
    apply(UpDwModel.data());
}

void DlgMKFDT::load() {
    // w is the working set; each w[...Row] is one of its text rows.
    const auto &w = RomData[0];
    if (LangJpn)
        SetCaptions({
            {MnuFile->menuAction(), "ファイル(&F)"}, {MnuSet->menuAction(), "設定(&S)"},
            {MnuFileRegist, "登録(&R)"}, {MnuFileSave, "保存(&S)"}, {MnuFileClose, "閉じる(&C)"},
            {MnuSetCPT->menuAction(), "コードページ(&C)"}, {MnuSetINT->menuAction(), "国際文字(&I)"},
            {MnuSetCP[0], "無し"}, {MnuSetIN[0], "無し"},
        });
    // Registration and Save start disabled, since nothing has been edited yet.
    MnuFileSave->setEnabled(false);
    MnuFileRegist->setEnabled(false);
    // The code page and set items carry their captions and start hidden.
    for (int n = 1; n <= kMaxCodePages; ++n) {
        MnuSetCP[n]->setText(CaptionText(CodePageItemCaption(n)));
        MnuSetCP[n]->setVisible(false);
    }
    for (int m = 1; m <= kMaxIntlSets; ++m) {
        MnuSetIN[m]->setText(CaptionText(IntlItemCaption(m)));
        MnuSetIN[m]->setVisible(false);
    }
    // The items of what the presence row offers are shown.
    const QString presence = (w[PresenceRow] + QString(80, '0')).left(80);
    CmdCPSet->setEnabled(false);
    // A single character other than '0' in the first 60 counts as data. Only an item whose
    // character is '1' and whose caption is not empty is shown; for example, a row starting "101"
    // shows items 1 and 3 if both have captions.
    if (presence.left(60).count(QChar('0')) != 60) {
        LblCodePage->setText(QString());
        for (int n = 1; n <= kMaxCodePages; ++n)
            if (presence[n - 1] == '1' && !CodePageItemCaption(n).isEmpty()) MnuSetCP[n]->setVisible(true);
        // With data present, the "None" item is hidden; without data, it stays as the only entry,
        // disabled.
        MnuSetCP[0]->setVisible(false);
    } else {
        LblCodePage->setText(QStringLiteral(" === No Data ==="));
    }
    CmdINSet->setEnabled(false);
    if (presence.mid(60, 20).count(QChar('0')) != 20) {
        LblINChar->setText(QString());
        for (int m = 1; m <= kMaxIntlSets; ++m)
            if (presence[60 + m - 1] == '1' && !IntlItemCaption(m).isEmpty()) MnuSetIN[m]->setVisible(true);
        MnuSetIN[0]->setVisible(false);
    } else {
        LblINChar->setText(QStringLiteral(" === No Data ==="));
    }
    for (int f = 0; f < 4; ++f) {
        CmdAddAddr[f]->hide();
        LblCPAddr[f]->setEnabled(false);
    }
    // The ranges are set here, before setDigits below puts the stored addresses on the spinners.
    applyRomSize(RomSizeCodeOf(w[FlagsRow]));
    // Index 4 is the Etc. tab, so the editor opens there.
    SSTab->setCurrentIndex(4);
    // Font tabs from the geometry row.
    const QString geometry = w[GeometryRow] + QString(32, '0');
    for (int f = 0; f < 4; ++f) {
        const QString g = geometry.mid(8 * f, 8);
        fontPresent_[std::size_t(f)] = g != QLatin1String("00000000");
        SSTab->setTabEnabled(f, fontPresent_[std::size_t(f)]);
        LblFontSize[f]->setText(g.left(2) + QStringLiteral(" x ") + g.mid(2, 2) + QStringLiteral(" dots"));
        PicFont[f]->clear();
        CmdAddrSet[f]->setEnabled(false);
        CmdAddrReset[f]->setEnabled(false);
        EditTarget[f] = 255;
    }
    for (QGroupBox *fra : FraINChar) fra->setEnabled(false);
    for (UpDown *u : UpDwAdd) u->setEnabled(false);
    CmdAddrReset[6]->setEnabled(false);
    // DlgParam is the ROM file name; an empty one shows the placeholder text.
    LblROMFileName->setText(DlgParam.isEmpty() ? QStringLiteral("=== No ROM File ===") : DlgParam);
    // The set name row is split into its model part, shown in the read-only box, and its version
    // part, shown in the version box.
    SelModelName = SetModelPart(w[SetNameRow]);
    TxtSelModelName->setText(SelModelName);
    // These keep the name, version and current ROM as they stand at the opening.
    shownName_ = w[SetNameRow];
    shownVersion_ = SetVersionPart(w[SetNameRow]);
    reworked_ = CurRom;
    ShowLimitedName(TxtSelROMVersion, kTypedVersionLength, shownVersion_);
    LblROMVersion->setText(QString());
    LblModelName->setText(QString());
    // The two locators as the working set stores them. A stored address
    // beyond the ROM size is taken modulo the ROM size, so spinners and
    // labels always agree.
    for (TextLocator &l : Locator) {
        const LocatorRow row = ParseLocatorRow(w[l.row]);
        setDigits(l.UpDw.data(), l.LblAddr.data(), StepAddress(row.address, 0, RomBytes()));
        l.UpDwByte->setValueQuietly(row.length);
        // For example, a stored length of 5 shows as "05".
        l.LblByte->setText(twoDigits(row.length));
        l.Chk->setChecked(row.located);
    }
    // 0 is the index of the "None" items in both menus.
    SelCP = 0;
    SelIN = 0;
    for (TextLocator &l : Locator) refreshLocator(l);
    // Previews and glyph steps.
    for (int f = 0; f < 4; ++f) {
        DrawGlyphPreview(f);
        // GlyphBytes uses the same geometry as the preview, so a glyph step and the preview agree
        // on the glyph size.
        GlyphBytes[f] = PreviewGeometry(w[GeometryRow], f).bytes();
    }
    // These are cleared last, after every widget has been filled.
    CPEdited = false;
    INEdited = false;
    TxtSearchData->setText(QString());
}

// ---- shared helpers -------------------------------------------------------

void DlgMKFDT::setDigits(UpDown *const *spin, QLabel *const *lbl, std::uint32_t a) {
    // Splits a linear address into six digits and writes each one to its spinner and its label,
    // using the same index order as spinnerAddress.
    const AddrDigits d = LinearToDigits(a);
    for (int k = 0; k < 6; ++k) {
        spin[k]->setValueQuietly(d[k]);
        lbl[k]->setText(HexDigitText(d[k]));
    }
}

// The inverse of setDigits: reads six spinner values and joins them through DigitsToLinear.
std::uint32_t DlgMKFDT::spinnerAddress(const UpDown *const *spin) {
    AddrDigits d{};
    for (int k = 0; k < 6; ++k) d[k] = spin[k]->value();
    return DigitsToLinear(d);
}

void DlgMKFDT::setLabelColour(QLabel *l, bool yellow) {
    QPalette p = l->palette();
    // The colour shows only on labels that fill their background, as the white bordered and
    // address labels do.
    p.setColor(QPalette::Window, yellow ? QColor(0xFF, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0xFF));
    l->setPalette(p);
}

// ---- glyph preview --------------------------------------------------------

void DlgMKFDT::DrawGlyphPreview(int f) {
    // A font index outside 0 to 3 is ignored.
    if (f < 0 || f > 3) return;
    const auto &w = RomData[0];
    const PreviewGeom g = PreviewGeometry(w[GeometryRow], f);
    PictureBox *pic = PicFont[f];
    // The surface is cleared first, so old dots vanish even when nothing is drawn below.
    pic->surface().fill(pic->backColor());
    // A negative layout digit, or a geometry of zero bytes, leaves the preview blank.
    const int layout = DecodeFlagsRow(w[FlagsRow]).layoutDigit;
    if (g.bytes() > 0 && layout >= 0) {
        // The buffer holds the glyph's own bytes, as many as it has; past
        // the end of the image there are none, and those dots stay blank.
        const QByteArray bytes = ImageBytes(RomPage, FontAddress(f), g.bytes());
        PaintPreviewDots(pic->surface(), PreviewDotCentres(bytes, layout, g));
    }
    // update() schedules a repaint of the surface just changed.
    pic->update();
}

// ---- Close ----------------------------------------------------------------

void DlgMKFDT::MnuFileCloseClick() { close(); }

}  // namespace vx
