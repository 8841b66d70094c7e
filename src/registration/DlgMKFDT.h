// The ROM font data editor, the second step of Make ROM Data: it opens on the
// working ROM data set (RomData set 0) and the image, previews the glyph at
// each font type's address, assigns addresses to a code page and to the
// twelve slots of an international set, locates the ROM version and model
// name texts, searches the image and registers the working set.
#pragma once

#include "core/ClickLabel.h"
#include "core/PictureBox.h"
#include "core/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>

namespace vx {

class DlgMKFDT : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its opening on the working set.
    explicit DlgMKFDT(QWidget *parent = nullptr);

    // ---- menus ----
    QMenuBar *MenuBar;
    QMenu *MnuFile, *MnuSet, *MnuSetCPT, *MnuSetINT;
    QAction *MnuFileRegist, *MnuFileSave, *MnuFileClose;
    std::array<QAction *, 61> MnuSetCP{};
    std::array<QAction *, 21> MnuSetIN{};

    // ---- outside the tabs ----
    QLabel *LblCodePageT, *LblCodePage, *LblINCharT, *LblINChar;
    QPushButton *CmdCPSet, *CmdINSet;
    QLabel *LblROMSize, *LblROMSizeE;
    QLabel *LblSearch, *LblSearchAddr;
    QLineEdit *TxtSearchData;
    QPushButton *CmdSearch;
    QCheckBox *ChkTopAddr;
    QTabWidget *SSTab;

    // ---- font tabs (index f = font type 0..3) ----
    // Digit labels 0..5 (0 the least significant) and the "H" suffix at 6.
    std::array<std::array<QLabel *, 7>, 4> LblAddr{};  // LblAddrA .. LblAddrD
    std::array<QLabel *, 7> &LblAddrA = LblAddr[0], &LblAddrB = LblAddr[1], &LblAddrC = LblAddr[2],
                            &LblAddrD = LblAddr[3];
    // Digit spinners 0..5, the byte step at 6, the glyph step at 7.
    std::array<std::array<UpDown *, 8>, 4> UpDw{};  // UpDwA .. UpDwD
    std::array<UpDown *, 8> &UpDwA = UpDw[0], &UpDwB = UpDw[1], &UpDwC = UpDw[2], &UpDwD = UpDw[3];
    std::array<PictureBox *, 4> PicFont{};
    std::array<QLabel *, 4> LblFontSize{}, LblCPAddrT{};
    std::array<ClickLabel *, 4> LblCPAddr{};
    std::array<QGroupBox *, 4> FraINChar{};  // FraINCharA .. FraINCharD
    QGroupBox *&FraINCharA = FraINChar[0], *&FraINCharB = FraINChar[1], *&FraINCharC = FraINChar[2],
              *&FraINCharD = FraINChar[3];
    std::array<ClickLabel *, 12> LblSelINA{}, LblSelINB{}, LblSelINC{}, LblSelIND{};
    std::array<QCheckBox *, 12> ChkSelIN{};
    std::array<QLabel *, 12> LblSelINBT{}, LblSelINCT{}, LblSelINDT{};
    std::array<QPushButton *, 4> CmdAddrSet{}, CmdAddAddr{};
    // 0..3 the font addresses, 4 and 5 the text locators, 6 the add offset.
    std::array<QPushButton *, 7> CmdAddrReset{};

    // ---- the Etc. tab ----
    // A text locator: where a text stands in the image and how many bytes it
    // has, the text and its bytes in hexadecimal.
    struct TextLocator {
        int row = 0;  // the row of the working set that stores it
        QCheckBox *Chk = nullptr;
        std::array<QLabel *, 7> LblAddr{};  // digits 0..5 and the "H" at 6
        std::array<UpDown *, 7> UpDw{};     // digits 0..5 and the byte step at 6
        UpDown *UpDwByte = nullptr;
        QLabel *LblByte = nullptr, *LblByteT = nullptr;
        QLabel *LblText = nullptr;
        QLineEdit *TxtHex = nullptr;
    };
    std::array<TextLocator, 2> Locator{};  // the ROM version (0) and the model name (1)
    QCheckBox *&ChkROMVersion = Locator[0].Chk, *&ChkModelName = Locator[1].Chk;
    QLabel *&LblROMVersion = Locator[0].LblText, *&LblModelName = Locator[1].LblText;
    QLineEdit *&TxtROMVersionHex = Locator[0].TxtHex, *&TxtModelNameHex = Locator[1].TxtHex;
    std::array<QLabel *, 7> &LblAddrROM = Locator[0].LblAddr, &LblAddrModel = Locator[1].LblAddr;
    std::array<UpDown *, 7> &UpDwROM = Locator[0].UpDw, &UpDwModel = Locator[1].UpDw;
    UpDown *&UpDwROMByte = Locator[0].UpDwByte, *&UpDwModelByte = Locator[1].UpDwByte;
    QLabel *&LblROMVerByte = Locator[0].LblByte, *&LblModelByte = Locator[1].LblByte;
    QLabel *&LblROMVerByteT = Locator[0].LblByteT, *&LblModelByteT = Locator[1].LblByteT;
    QLabel *LblAddAddrT;
    std::array<QLabel *, 5> LblAddAddr{};  // 0..2 the digits, 4 the "H"
    std::array<UpDown *, 3> UpDwAdd{};
    QLabel *LblAddCount;
    QLabel *LblSelModelName, *LblSelROMVersion;
    QLineEdit *TxtSelModelName, *TxtSelROMVersion;
    QLabel *LblROMFileName;

    // ---- form-level state ----
    std::uint8_t SelCP = 0;
    std::uint8_t SelIN = 0;
    std::array<std::uint8_t, 4> EditTarget{255, 255, 255, 255};
    // Bytes per glyph (bytes across times bytes down), the glyph step. Kept
    // wider than a byte: the model step allows up to 16 x 32 bytes.
    std::array<int, 4> GlyphBytes{};
    int MaxPage = 31;
    bool CPEdited = false;
    bool INEdited = false;
    // The address of each font type's code page target and of its twelve
    // international slots: six hexadecimal digits each, as the working
    // set's rows hold them. LblCPAddr and LblSelIN show them with an "h".
    std::array<QString, 4> CPAddress;
    std::array<std::array<QString, 12>, 4> INAddress;
    // The model name a registration joins to the version (the working set's,
    // never typed here); TxtSelModelName shows it.
    QString SelModelName;
    // Where the last search hit, 0 before the first; LblSearchAddr shows it.
    std::uint32_t SearchAddr = 0;

    // The slot labels of font type f.
    std::array<ClickLabel *, 12> &LblSelIN(int f);
    // Whether font type f is in the working set (its tab is enabled then).
    bool FontPresent(int f) const;
    // The ROM size in bytes, (MaxPage + 1) * 256.
    std::uint32_t RomBytes() const { return std::uint32_t(MaxPage + 1) * 256u; }
    // The address font type f's six digit spinners hold.
    std::uint32_t FontAddress(int f) const;

    // Redraws font type f's preview from its digit spinners.
    void DrawGlyphPreview(int f);

    // ---- handlers ----
    void UpDwChange(int f, int index);       // UpDwA..D
    void CmdAddrResetClick(int index);
    void CmdAddrSetClick(int f);
    void UpDwAddChange(int index);
    void CmdAddAddrClick(int f);
    void MnuSetCPClick(int n);
    void MnuSetINClick(int m);
    void LblCPAddrClick(int f);
    void LblCPAddrDblClick(int f);
    void LblSelINClick(int f, int k);
    void LblSelINDblClick(int f, int k);
    void ChkSelINClick(int k);
    void CmdCPSetClick();
    void CmdINSetClick();
    void UpDwROMChange(int index);
    void UpDwModelChange(int index);
    void UpDwROMByteChange();
    void UpDwModelByteChange();
    void TxtSelROMVersionChange();
    void CmdSearchClick();
    void MnuFileRegistClick();
    void MnuFileSaveClick();
    void MnuFileCloseClick();

private:
    // The set name and version the dialog opened with, and the registered
    // set the working set was made from (0 for a new set): a version left
    // as shown registers the name as it stands.
    QString shownName_, shownVersion_;
    int reworked_ = 0;

    void buildMenus();
    void buildTop();
    void buildFontTab(int f);
    void buildEtcTab();
    void connectAll();
    void load();

    // Writes an address into six digit spinners and their labels without
    // their change events; the caller redraws once.
    static void setDigits(UpDown *const *spin, QLabel *const *lbl, std::uint32_t a);
    static std::uint32_t spinnerAddress(const UpDown *const *spin);
    void applyRomSize(int code);
    static void setLabelColour(QLabel *l, bool yellow);
    // A locator's text and bytes from its address and length.
    void refreshLocator(TextLocator &l);
    void stepLocator(TextLocator &l, int index);
    void resetLocator(TextLocator &l);
    void keepMenuChecks();
    // Puts an address into CPAddress or INAddress and its label.
    void setCPAddress(int f, const QString &six);
    void setINAddress(int f, int k, const QString &six);

    std::array<bool, 4> fontPresent_{};
    std::array<bool, 61> cpMarked_{};
    std::array<bool, 21> inMarked_{};
};

}  // namespace vx
