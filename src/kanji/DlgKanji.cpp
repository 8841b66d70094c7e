/*
 * Runs the Kanji (CG) font editor: a 24x24 and a 16x16 dot grid over the slot of the current code
 * (CodeHi, CodeLo) in RomPage. GetCGData records the slot, decodes it into CG24 and CG16, and
 * redraws the grids. The code spinners change the code and reload the grids. Set (CmdCGSetClick)
 * encodes the grids back into that recorded slot and marks the code in CGMark when a glyph
 * changed. BatchMode turns off drawing, labels and marking, so the tools can run GetCGData and Set
 * over many codes. The ignore_ and gridsHeld_ flags together decide whether the small grid takes
 * input.
 */
#include "kanji/DlgKanji.h"

#include "core/CommandGuard.h"
#include "core/Common.h"
#include "core/DialogKeys.h"
#include "core/Glyph.h"
#include "core/PlainLabel.h"
#include "core/SharedData.h"
#include "kanji/CGDraw.h"
#include "model/CGEdit.h"

#include <QCloseEvent>
#include <QPainter>
#include <cstring>

namespace vx {

namespace {

const QColor kRed{255, 0, 0};
const QColor kWhite{255, 255, 255};

// The line that crosses out the 16x16 grid while the small font is ignored.
class LineShape : public QWidget {
public:
    explicit LineShape(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(160, 0, 0, 160);
    }
};

// The edit marker: a circle filled red.
class CircleShape : public QWidget {
public:
    explicit CircleShape(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
};

}  // namespace

DlgKanji::DlgKanji(QWidget *parent) : BusyDialog(parent) {
    setWindowTitle(QStringLiteral("Make/Edit CG(Kanji) Font"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(TimesFont(9.75));
    // Menus come first: buildControls places every control below the menu bar's height, and the
    // captions need the menu actions to exist.
    buildMenus();
    // The Japanese captions come before the controls are placed: the menu
    // bar is taller with them.
    if (LangJpn) applyJapaneseCaptions();
    buildControls();
    // load runs last because it reaches the menus, the pictures and PrBCG.
    load();
}

void DlgKanji::buildMenus() {
    MenuBar = new QMenuBar(this);
    // Every menu command refuses while a whole-area tool runs (its shortcut
    // might otherwise reach it), and runs under a CommandGuard: the reads,
    // the saves and the tools let events run (their waits, progress steps
    // and dialogs), and a click or key taken meanwhile (Set, a language
    // item) would change the image or the grids under the command. The
    // dialogs the command opens take input as usual.
    auto item = [this](QMenu *menu, const char *caption, std::function<void()> fn, const char *key = nullptr) {
        // Without a key the item gets an empty shortcut.
        const QKeySequence shortcut = key ? QKeySequence(QString::fromLatin1(key)) : QKeySequence();
        return AddGuardedItem(menu, QString::fromUtf8(caption), shortcut, this, std::move(fn), [this] { return busy_; });
    };
    auto fileItem = [this, item](QMenu *menu, const char *caption, KanjiFileHandlerTable::Fn KanjiFileHandlerTable::*h) {
        // The table entry is read when the item runs, not when it is built, so a handler installed
        // later still takes effect. An empty entry does nothing.
        return item(menu, caption, [this, h] {
            if (const auto &fn = KanjiFileHandlers.*h) fn(*this);
        });
    };

    MnuFile = MenuBar->addMenu(QStringLiteral("&File"));
    MnuFileLoad = fileItem(MnuFile, "&Open CG Font Data (24x24) ...", &KanjiFileHandlerTable::MnuFileLoad);
    MnuFileLoad16 = fileItem(MnuFile, "Open CG Font Data (16x16) ...", &KanjiFileHandlerTable::MnuFileLoad16);
    MnuFile->addSeparator();
    MnuFileSave = fileItem(MnuFile, "&Save CG Font Data (24x24) ...", &KanjiFileHandlerTable::MnuFileSave);
    MnuFileSave16 = fileItem(MnuFile, "Save CG Font Data (16x16) ...", &KanjiFileHandlerTable::MnuFileSave16);
    MnuFile->addSeparator();
    MnuFileClose = item(MnuFile, "&Close", [this] { MnuFileCloseClick(); });

    MnuEdit = MenuBar->addMenu(QStringLiteral("&Edit"));
    MnuEditIgnore = item(MnuEdit, "&Ignore Small font", [this] { MnuEditIgnoreClick(); });
    MnuEditIgnore->setCheckable(true);
    MnuEdit->addSeparator();
    MnuEditFullCode = item(MnuEdit, "&Full Code", [this] { MnuEditFullCodeClick(); });
    MnuEditFullCode->setCheckable(true);
    MnuEdit->addSeparator();

    // The Large and Small submenus: the same ten commands, shortcuts on the
    // Large items only.
    struct Glyph {
        QMenu *menu;
        std::array<QAction *, 10> a;
    };
    auto glyphMenu = [&](const char *title, int n) {
        QMenu *m = MnuEdit->addMenu(QString::fromUtf8(title));
        const bool keys = n == 24;
        std::array<QAction *, 10> a{};
        a[0] = item(m, "&Delete", [this, n] { GlyphDelete(n); }, keys ? "Ctrl+D" : nullptr);
        a[1] = item(m, "Cu&t", [this, n] { GlyphCut(n); }, keys ? "Ctrl+X" : nullptr);
        a[2] = item(m, "&Copy", [this, n] { GlyphCopy(n); }, keys ? "Ctrl+C" : nullptr);
        a[3] = item(m, "&Paste", [this, n] { GlyphPaste(n); }, keys ? "Ctrl+V" : nullptr);
        m->addSeparator();
        a[4] = item(m, "&Reverse", [this, n] { GlyphCommand(n, CGReverse); }, keys ? "Ctrl+R" : nullptr);
        m->addSeparator();
        a[5] = item(m, " 90 degree turn", [this, n] { GlyphCommand(n, CGTurn90); });
        a[6] = item(m, "180 degree turn", [this, n] { GlyphCommand(n, CGTurn180); });
        a[7] = item(m, "270 degree turn", [this, n] { GlyphCommand(n, CGTurn270); });
        m->addSeparator();
        a[8] = item(m, "Horizontal turn", [this, n] { GlyphCommand(n, CGTurnH); });
        a[9] = item(m, "Vertical turn", [this, n] { GlyphCommand(n, CGTurnV); });
        return Glyph{m, a};
    };
    const Glyph large = glyphMenu("&Large(24x24)", 24);
    MnuEdit24 = large.menu;
    // tuple_cat of one std::array gives a tuple of its ten actions. They are assigned in menu
    // order, so this list must keep the order of a[0]..a[9].
    std::tie(MnuEdit24Clear, MnuEdit24Cut, MnuEdit24Copy, MnuEdit24Paste, MnuEdit24Rev, MnuEdit24Turn90,
             MnuEdit24Turn180, MnuEdit24Turn270, MnuEdit24TurnH, MnuEdit24TurnV) =
        std::tuple_cat(large.a);
    const Glyph small = glyphMenu("&Small(16x16)", 16);
    MnuEdit16 = small.menu;
    std::tie(MnuEdit16Clear, MnuEdit16Cut, MnuEdit16Copy, MnuEdit16Paste, MnuEdit16Rev, MnuEdit16Turn90,
             MnuEdit16Turn180, MnuEdit16Turn270, MnuEdit16TurnH, MnuEdit16TurnV) =
        std::tuple_cat(small.a);
    MnuEditPasteT = MnuEdit->addMenu(QStringLiteral("Paste &Mode"));
    const char *modes[3] = {"PSET", " OR", "AND"};
    for (int i = 0; i < 3; ++i) {
        MnuEditPasteMode[i] = item(MnuEditPasteT, modes[i], [this, i] { MnuEditPasteModeClick(i); });
        MnuEditPasteMode[i]->setCheckable(true);
    }

    MnuTool = MenuBar->addMenu(QStringLiteral("&Tool"));
    MnuToolConvertRow = item(MnuTool, "Convert &Row scan data", [this] { MnuToolConvertRowClick(); });
    MnuToolConvertCol = item(MnuTool, "Convert &Column scan data", [this] { MnuToolConvertColClick(); });
    MnuToolClearEditStatus = item(MnuTool, "Clear &Edit status", [this] { MnuToolClearEditStatusClick(); });
    MnuTool->addSeparator();
    MnuToolClear24 = item(MnuTool, "&24x24 All Clear", [this] { MnuToolClear24Click(); });
    MnuToolClear16 = item(MnuTool, "&16x16 All Clear", [this] { MnuToolClear16Click(); });
    MnuToolDelete16 = item(MnuTool, "16x16 All &Delete", [this] { MnuToolDelete16Click(); });
    MnuTool->addSeparator();
    MnuToolLoad8M = fileItem(MnuTool, "&Open 8M CG ROM data ...", &KanjiFileHandlerTable::MnuToolLoad8M);
    // Only Font-B and 6392 Pattern run nothing on a click; the click only toggles their check
    // mark.
    MnuToolOnlyFontB = item(MnuTool, "Only Font-&B", [] {});
    MnuToolOnlyFontB->setCheckable(true);
    MnuTool->addSeparator();
    MnuToolSave8M = fileItem(MnuTool, "&Save as 8M CG ROM data ...", &KanjiFileHandlerTable::MnuToolSave8M);
    MnuToolDataPattern = item(MnuTool, "6392 &Pattern", [] {});
    MnuToolDataPattern->setCheckable(true);

    MnuLanguage = MenuBar->addMenu(QStringLiteral("&Language"));
    const char *languages[3] = {"&Japanese (JIS)", "&Chinese (GB2312-80)", "&Korean"};
    for (int i = 0; i < 3; ++i) {
        MnuLanguageCode[i] = item(MnuLanguage, languages[i], [this, i] { MnuLanguageCodeClick(i); });
        MnuLanguageCode[i]->setCheckable(true);
    }
    MnuLanguageCode[2]->setEnabled(false);  // nothing enables Korean
}

void DlgKanji::buildControls() {
    // Every control's y is shifted by the menu bar's height, so the layout starts under the bar
    // whatever its height.
    const int top = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, 529, top);
    auto at = [top](QWidget *w, int x, int y, int width, int height) { w->setGeometry(x, y + top, width, height); };
    auto label = [&](const QString &text, int x, int y, int w, int h, Qt::Alignment a = Qt::AlignLeft) {
        auto *l = new PlainLabel(text, this);
        at(l, x, y, w, h);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    auto picture = [&](int x, int y, int w, int h) {
        auto *p = new PictureBox(this);
        p->setBackColor(kWhite);
        at(p, x, y, w, h);
        p->setSurfaceSize(QSize(w, h));
        p->clear();
        return p;
    };
    auto button = [&](const QString &text, int x, int y, int w, int h) {
        auto *b = new QPushButton(text, this);
        at(b, x, y, w, h);
        b->setAutoDefault(false);
        return b;
    };
    // Step spinners: every press of an arrow is one step, value 1 for the
    // increasing arrow (up, or right).
    auto spinner = [&](Qt::Orientation o, int x, int y, int w, int h, std::function<void(bool)> fn) {
        auto *s = new UpDown(this, 0, 1, UpDown::Kind::Step, o == Qt::Horizontal);
        at(s, x, y, w, h);
        // The callback receives whether the increasing arrow was pressed, read from the spinner's
        // value.
        connect(s, &UpDown::changed, this, [s, fn = std::move(fn)] { fn(s->value() == 1); });
        return s;
    };

    PicCG = picture(24, 24, 249, 249);
    PicCG2 = picture(280, 32, 33, 33);
    PicCGS = picture(320, 24, 169, 169);
    PicCGS2 = picture(288, 80, 25, 25);
    // The crossing line is a child of PicCGS that covers it, and it passes mouse events through to
    // the picture.
    LineCGS = new LineShape(PicCGS);
    LineCGS->setGeometry(0, 0, 169, 169);
    LineCGS->hide();
    for (PictureBox *p : {PicCG, PicCGS}) {
        // Moves without a button reach the grid too: they update the position
        // label and end the first-press guard.
        p->setMouseTracking(true);
        p->setCursor(Qt::CrossCursor);
    }
    connect(PicCG, &PictureBox::mouseDown, this, [this](Qt::MouseButton b, int x, int y) { PicCGMouse(int(b), x, y); });
    connect(PicCG, &PictureBox::mouseMove, this,
            [this](Qt::MouseButtons b, int x, int y) { PicCGMouse(int(b.toInt() & 7), x, y); });
    connect(PicCG, &PictureBox::mouseUp, this, [this](Qt::MouseButton, int, int) { PicCGRelease(); });
    connect(PicCGS, &PictureBox::mouseDown, this, [this](Qt::MouseButton b, int x, int y) { PicCGSMouse(int(b), x, y); });
    connect(PicCGS, &PictureBox::mouseMove, this,
            [this](Qt::MouseButtons b, int x, int y) { PicCGSMouse(int(b.toInt() & 7), x, y); });
    connect(PicCGS, &PictureBox::mouseUp, this, [this](Qt::MouseButton, int, int) { PicCGSRelease(); });

    LblCGSize[0] = label(QStringLiteral("24 x 24 dots"), 32, 8, 120, 16);
    LblCGSize[1] = label(QStringLiteral("16 x 16 dots"), 328, 8, 90, 16);
    LblCGPosition = label(QStringLiteral("( 0 , 0 )"), 200, 8, 73, 16, Qt::AlignHCenter);
    LblCGSPosition = label(QStringLiteral("( 0 , 0 )"), 424, 8, 65, 16, Qt::AlignHCenter);

    const int digitLeft[4] = {384, 360, 336, 312};  // items 0..3, most significant on the left
    for (int i = 0; i < 4; ++i) {
        LblCGAddr[i] = label(QStringLiteral("0"), digitLeft[i], 240, 25, 33, Qt::AlignHCenter);
        LblCGAddr[i]->setFrameShape(QFrame::Box);
        LblCGAddr[i]->setAutoFillBackground(true);
        QPalette pal = LblCGAddr[i]->palette();
        pal.setColor(QPalette::Window, kWhite);
        LblCGAddr[i]->setPalette(pal);
        LblCGAddr[i]->setFont(TimesFont(18));
        // Label i shows the i-th hex digit of the code from the right (0 is CodeLo's low digit, 3
        // is CodeHi's high one), and spinner i under it passes i to UpDwCGChange.
        UpDwCG[i] = spinner(Qt::Vertical, digitLeft[i], 272, 16, 33, [this, i](bool up) { UpDwCGChange(i, up); });
    }
    LblCGAddr[4] = label(QStringLiteral("H"), 416, 248, 17, 25);
    LblCGAddr[4]->setFont(TimesFont(14.25));
    UpDwCGCC = spinner(Qt::Vertical, 416, 272, 16, 41, [this](bool up) { UpDwCGCCChange(up); });
    LblCGROMAddr = label(QStringLiteral("000000h"), 304, 312, 105, 17, Qt::AlignHCenter);
    ShpCGEdit = new CircleShape(this);
    at(ShpCGEdit, 320, 216, 17, 17);

    CmdCGOrg = button(QStringLiteral("Org"), 168, 280, 49, 25);
    CmdCGSOrg = button(QStringLiteral("Org"), 384, 200, 49, 25);
    connect(CmdCGOrg, &QPushButton::clicked, this, &DlgKanji::CmdCGOrgClick);
    connect(CmdCGSOrg, &QPushButton::clicked, this, &DlgKanji::CmdCGSOrgClick);
    UpDwCGUD = spinner(Qt::Vertical, 280, 240, 17, 33, [this](bool up) { UpDwCGUDChange(up); });
    UpDwCGLR = spinner(Qt::Horizontal, 240, 280, 33, 17, [this](bool up) { UpDwCGLRChange(up); });
    UpDwCGSUD = spinner(Qt::Vertical, 496, 160, 17, 33, [this](bool up) { UpDwCGSUDChange(up); });
    UpDwCGSLR = spinner(Qt::Horizontal, 456, 200, 33, 17, [this](bool up) { UpDwCGSLRChange(up); });

    ChkCG1Up = new QCheckBox(QStringLiteral("+1"), this);
    at(ChkCG1Up, 456, 248, 49, 17);
    CmdCGSet = button(QStringLiteral("Set"), 456, 272, 49, 33);
    connect(CmdCGSet, &QPushButton::clicked, this, &DlgKanji::CmdCGSetClick);
    // Only Close and the close box leave the editor: Escape would drop every
    // grid edit not yet stored with Set.
    SetDialogKeys(this, nullptr, nullptr);

    LblLanguage = label(QStringLiteral("Japanese"), 16, 296, 137, 25);
    LblLanguage->setFont(TimesFont(15.75, true));
    QPalette lp = LblLanguage->palette();
    lp.setColor(QPalette::WindowText, QColor(255, 255, 0));
    LblLanguage->setPalette(lp);

    PrBCG = new QProgressBar(this);
    at(PrBCG, 8, 328, 513, 9);
    PrBCG->setRange(0, 12500);
    PrBCG->setTextVisible(false);

    // The dialog is fixed at 529 wide and 339 high, plus the menu bar.
    setFixedSize(529, 339 + top);
}

void DlgKanji::applyJapaneseCaptions() {
    SetCaptions({
        {MnuFile->menuAction(), "ファイル(&F)"},
        {MnuFileLoad, "24x24 漢字フォントデータを開く(&O)"},
        {MnuFileLoad16, "16x16 漢字フォントデータを開く(&I)"},
        {MnuFileSave, "24x24 漢字フォントデータを保存(&S)"},
        {MnuFileSave16, "16x16 漢字フォントデータを保存(&A)"},
        {MnuFileClose, "閉じる(&C)"},
        {MnuEdit->menuAction(), "編集(&E)"},
        {MnuEditIgnore, "16x16漢字編集無効(&I)"},
        {MnuEditFullCode, "フルコード設定(&F)"},
        {MnuEdit24->menuAction(), "24x24漢字 (&L)"},
        {MnuEdit16->menuAction(), "16x16漢字 (&S)"},
        {MnuEditPasteT->menuAction(), "貼り付けモード(&P)"},
        {MnuTool->menuAction(), "ツール(&T)"},
        {MnuToolConvertRow, "ロースキャンデータに変換(&R)"},
        {MnuToolConvertCol, "カラムスキャンデータに変換(&C)"},
        {MnuToolClearEditStatus, "編集状態クリア(&E)"},
        {MnuToolClear24, "24x24 フォント全消去(&2)"},
        {MnuToolClear16, "16x16 フォント全消去(&1)"},
        {MnuToolDelete16, "16x16 フォント全削除(&D)"},
        {MnuToolLoad8M, "８ＭのＲＯＭデータを開く(&O)"},
        {MnuToolOnlyFontB, "フォントＢのみ指定(&B)"},
        {MnuToolSave8M, "８ＭのＲＯＭデータとして保存(&S)"},
        {MnuToolDataPattern, "６３９２データパターン(&P)"},
        {MnuLanguage->menuAction(), "言語(&L)"},
        {MnuLanguageCode[0], "日本語 JIS (&J)"},
        {MnuLanguageCode[1], "中国語 GB2312-80 (&C)"},
        {MnuLanguageCode[2], "韓国語(&K)"},
    });
    // The glyph menus of the two sizes carry the same captions.
    const struct {
        QAction *large, *small;
        const char *text;
    } glyph[] = {
        {MnuEdit24Clear, MnuEdit16Clear, "消去(&D)"},    {MnuEdit24Cut, MnuEdit16Cut, "カット(&T)"},
        {MnuEdit24Copy, MnuEdit16Copy, "コピー(&C)"},    {MnuEdit24Paste, MnuEdit16Paste, "貼り付け(&P)"},
        {MnuEdit24Rev, MnuEdit16Rev, "反転(&R)"},        {MnuEdit24Turn90, MnuEdit16Turn90, " 90度回転"},
        {MnuEdit24Turn180, MnuEdit16Turn180, "180度回転"}, {MnuEdit24Turn270, MnuEdit16Turn270, "270度回転"},
        {MnuEdit24TurnH, MnuEdit16TurnH, "水平回転"},    {MnuEdit24TurnV, MnuEdit16TurnV, "垂直回転"},
    };
    // Each entry sets the same caption on the Large and the Small item.
    for (const auto &g : glyph) SetCaptions({{g.large, g.text}, {g.small, g.text}});
}

void DlgKanji::load() {
    CodeHi = 0x30;
    CodeLo = 0x21;
    FullCode = false;
    BatchMode = false;
    // Edit marks and both glyph clipboards start empty, and Paste stays disabled until a copy is
    // made.
    for (auto &row : CGMark) row.fill(0);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) Clip24[x][y] = 0;
    Clip16 = {};
    // Selecting Japanese also writes its marker into RomPage at once.
    MnuLanguageCodeClick(0);
    MnuEditIgnoreClick();  // unchecked in the menu's first state: the small font starts ignored
    MnuEdit24Paste->setEnabled(false);
    MnuEdit16Paste->setEnabled(false);
    // This runs after Ignore is turned on, so only the 24x24 grid is decoded and drawn.
    GetCGData(0);
    LastButton24 = 255;
    PasteMode = 0;
    MnuEditPasteModeClick(0);
    // Positions 25 and 17 lie outside the 24- and 16-dot grids.
    LastX24 = LastY24 = 25;
    LastX16 = LastY16 = 17;
    LastButton16 = 255;
    SkipLeft24 = true;
    PrBCG->hide();
}

// ---- closing ----------------------------------------------------------------

void DlgKanji::MnuFileCloseClick() { close(); }

// ---- codec ------------------------------------------------------------------

void DlgKanji::showCodeLabels() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The digit labels run right to left: item 0 shows CodeLo's low digit.
    LblCGAddr[3]->setText(QChar(kHex[CodeHi >> 4 & 15]));
    LblCGAddr[2]->setText(QChar(kHex[CodeHi & 15]));
    LblCGAddr[1]->setText(QChar(kHex[CodeLo >> 4 & 15]));
    LblCGAddr[0]->setText(QChar(kHex[CodeLo & 15]));
    // Bank, page and offset give two hex digits each, then h. For example, bank 0Ch, page 10h and
    // offset 80h show 0C1080h.
    const char address[8] = {kHex[SlotBank >> 4 & 15], kHex[SlotBank & 15], kHex[SlotPage >> 4 & 15],
                             kHex[SlotPage & 15],   kHex[SlotOffset >> 4 & 15], kHex[SlotOffset & 15], 'h', 0};
    LblCGROMAddr->setText(QString::fromLatin1(address));
}

void DlgKanji::enableSmallControls(bool on) {
    // Held grids keep only the picture disabled; the spinners, Org and the Small menu follow on
    // alone.
    PicCGS->setEnabled(on && !gridsHeld_);
    for (QWidget *w : std::initializer_list<QWidget *>{UpDwCGSUD, UpDwCGSLR, CmdCGSOrg}) w->setEnabled(on);
    MnuEdit16->setEnabled(on);
}

void DlgKanji::HoldGrids(bool on) {
    gridsHeld_ = on;
    PicCG->setEnabled(!on);
    // While held, neither picture takes presses. On release, the small controls come back only
    // when the small font is not ignored, and then only for a code other than the marker code.
    if (on || ignore_) PicCGS->setEnabled(false);
    else enableSmallControls(!IsMarkerCode(CodeHi, CodeLo));
}

void DlgKanji::GetCGData(int mode) {
    const RomAddress slot = CGSlotAddress(CodeHi, CodeLo);
    // The slot is kept so that Set stores into exactly the slot that was loaded.
    SlotBank = slot.bank;
    SlotPage = slot.page;
    SlotOffset = slot.offset;
    // A conversion shows the code and its mark once, when it ends.
    if (!BatchMode) {
        showCodeLabels();
        // The red circle shows when this code's mark is 1. CodeHi − 20h indexes the row, so CodeHi
        // must be at least 20h.
        ShpCGEdit->setVisible(CGMark[std::size_t(CodeHi - 0x20)][std::size_t(CodeLo)] == 1);
    }
    const char *digits = RomPage.digits(slot);
    // Mode 0 loads both grids, mode 1 only the 24x24 (Org of the large grid), and mode 2 only the
    // 16x16.
    if (mode != 2) {
        DecodeCGGlyph(digits, 24, GlyphLayout, CG24);
        DrawCG24();
    }
    // While the small font is ignored, CG16 is not decoded and keeps its earlier contents.
    if (mode != 1 && !MnuEditIgnore->isChecked()) {
        // The 16x16 glyph starts kCG16SlotByte bytes into the slot, at two digits per byte.
        DecodeCGGlyph(digits + 2 * kCG16SlotByte, 16, GlyphLayout, CG16);
        DrawCG16();
        // The marker code leaves the small controls disabled, since Set never encodes its small
        // glyph.
        if (!BatchMode) enableSmallControls(!IsMarkerCode(CodeHi, CodeLo));
    }
}

void DlgKanji::CmdCGSetClick() {
    const RomAddress slot{SlotBank, SlotPage, SlotOffset};
    // The buffer is sized for the larger glyph and is reused for the smaller one.
    char fresh[2 * kCG24Bytes];
    // A glyph is stored only when it changed. In a batch of the tools that is
    // no edit: the glyph is not marked and RomEdited stays as it is.
    auto store = [&](const RomAddress &at, const CGGrid &g, int n) {
        EncodeCGGlyph(g, n, GlyphLayout, fresh);
        // Two digits per byte: byte offset k is digit 2k of the page.
        char *stored = RomPage.page(at.bank, at.page) + 2 * at.offset;
        const int digits = 2 * CGGlyphBytes(n);
        if (BatchMode) StoreCGDigits(stored, fresh, digits);
        else if (std::memcmp(stored, fresh, std::size_t(digits)) != 0)
            EditImage(at, QString::fromLatin1(fresh, digits),
                      {&CGMark[std::size_t(CodeHi - 0x20)][std::size_t(CodeLo)]}, 1);
    };
    store(slot, CG24, 24);
    // The 16x16 glyph of 7F7Fh ends in the language marker: never encoded.
    if (!IsMarkerCode(CodeHi, CodeLo) && !MnuEditIgnore->isChecked()) store(slot.plus(kCG16SlotByte), CG16, 16);
    // With +1 the next code is loaded after storing, which reloads the grids. Otherwise the circle
    // appears at once if this or an earlier Set marked the code.
    if (ChkCG1Up->isChecked()) {
        UpDwCGCCChange(true);
    } else if (CGMark[std::size_t(CodeHi - 0x20)][std::size_t(CodeLo)] == 1) {
        ShpCGEdit->setVisible(true);
    }
}

// ---- drawing ----------------------------------------------------------------

void DlgKanji::DrawCG24() {
    if (BatchMode) return;
    // A batch skips the drawing, so the grids change in memory only.
    DrawCGGrid(PicCG, PicCG2, CG24, 24);
}

void DlgKanji::DrawCG16() {
    if (BatchMode) return;
    DrawCGGrid(PicCGS, PicCGS2, CG16, 16);
}

// ---- navigation, Org, language, Ignore, Full Code ------------------------------

void DlgKanji::UpDwCGCCChange(bool up) {
    CGStepCode(CodeHi, CodeLo, up, FullCode);
    // Every code change decodes the grids again from the image, which drops grid edits not stored
    // with Set.
    GetCGData(0);
}

void DlgKanji::UpDwCGChange(int d, bool up) {
    CGStepDigit(CodeHi, CodeLo, d, up, FullCode);
    GetCGData(0);
}

// Org drops one grid's edits by decoding that grid again from the image; the other grid keeps its
// edits.
void DlgKanji::CmdCGOrgClick() { GetCGData(1); }
void DlgKanji::CmdCGSOrgClick() { GetCGData(2); }

void DlgKanji::MnuLanguageCodeClick(int i) {
    if (i < 0 || i > 2) return;
    for (QAction *a : MnuLanguageCode) a->setChecked(false);
    MnuLanguageCode[std::size_t(i)]->setChecked(true);
    // The choice is written into the image at once, not at Set.
    WriteLanguageMarker(RomPage, i);
    const char *names[3] = {"Japanese", "Chinese", "Korean"};
    LblLanguage->setText(QString::fromLatin1(names[i]));
}

void DlgKanji::MnuEditIgnoreClick() {
    // The check mark follows the dialog's own state, whether the click came
    // from the menu (which toggles a checkable item by itself) or the opening.
    const bool on = ignore_ = !ignore_;
    MnuEditIgnore->setChecked(on);
    if (on) {
        // Ignoring clears both small pictures, crosses out the grid, hides its controls and
        // disables the 16x16 file and tool commands. It also unchecks Only Font-B, and turning
        // Ignore off does not restore that check.
        PicCGS->clear();
        PicCGS->update();
        PicCGS2->clear();
        PicCGS2->update();
        PicCGS->setEnabled(false);
        PicCGS2->hide();
        LineCGS->show();
        for (QWidget *w : std::initializer_list<QWidget *>{UpDwCGSLR, UpDwCGSUD, CmdCGSOrg, LblCGSPosition}) w->hide();
        for (QAction *a : {MnuFileLoad16, MnuFileSave16, MnuToolClear16, MnuToolDelete16}) a->setEnabled(false);
        MnuEdit16->setEnabled(false);
        MnuToolOnlyFontB->setEnabled(false);
        MnuToolOnlyFontB->setChecked(false);
    } else {
        PicCGS2->show();
        // The small picture stays disabled while the grids are held.
        PicCGS->setEnabled(!gridsHeld_);
        LineCGS->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{UpDwCGSLR, UpDwCGSUD, CmdCGSOrg, LblCGSPosition}) w->show();
        for (QAction *a : {MnuFileLoad16, MnuFileSave16, MnuToolClear16, MnuToolDelete16}) a->setEnabled(true);
        MnuEdit16->setEnabled(true);
        MnuToolOnlyFontB->setEnabled(true);
        // Only the small grid is reloaded, because CG16 was not kept current while the small font
        // was ignored.
        GetCGData(2);
    }
}

void DlgKanji::MnuEditFullCodeClick() {
    FullCode = !FullCode;
    MnuEditFullCode->setChecked(FullCode);
    // Leaving Full Code raises a low byte below 20h to 20h and reloads the grids; a low byte of
    // 20h or more stays.
    if (!FullCode && CodeLo < 0x20) {
        CodeLo = 0x20;
        GetCGData(0);
    }
    // The two conversions are offered only while Full Code is on.
    MnuToolConvertRow->setEnabled(FullCode);
    MnuToolConvertCol->setEnabled(FullCode);
}

}  // namespace vx
