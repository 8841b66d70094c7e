// The ROM font data editor as a dialog: its opening on the working set, the
// address editor, the targets, the locators, the search and registration.
#include "TestSupport.h"

#include "registration/DlgMKFDT.h"
#include "registration/MakeRomData.h"

using namespace vx;
using platform::Answer;

namespace {

class MakeFontDataDialogTest : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        Models[1] = "TTM-T20";
        ModelCount = 1;
        CodePages[1] = "207FPC437 USA";
        CodePages[2] = "80FFKatakana";
        CodePages[3] = "80F";  // too short to be offered
        IntlChars[1] = "USA";
        IntlChars[2] = "France";
        RomCount = 1;
        RomData[1][0] = "TM-T20;V1.00";
        // A new set for the model, as the model data step leaves it.
        auto &w = RomData[0];
        w[0] = "TM-T20;V2.00";
        for (int n = 1; n <= 60; ++n) w[n] = QString(24, '0');
        for (int n = 61; n <= 80; ++n) w[n] = QString(288, '0');
        w[GeometryRow] = "12241203" "09170902" "00000000" "00000000";
        w[FlagsRow] = "00" "3R";
        w[PresenceRow] = QString(80, '0');
        w[PresenceRow][0] = '1';
        w[PresenceRow][1] = '1';
        w[PresenceRow][2] = '1';
        w[PresenceRow][60] = '1';
        w[VersionLocRow] = "00000000";
        w[ModelNameLocRow] = "00000000";
        DlgParam.clear();
    }

    // Opens the dialog and runs body on it while it is shown.
    void open(const std::function<void(DlgMKFDT &)> &body) {
        bool ran = false;
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgMKFDT *>(d);
            ASSERT_NE(dlg, nullptr);
            ran = true;
            body(*dlg);
        });
        DlgMKFDT dlg(win.get());
        platform::ShowModal(&dlg);
        EXPECT_TRUE(ran);
    }
    void answer(std::initializer_list<Answer> a) { platform::msgBoxScript().answers.assign(a); }
};

TEST_F(MakeFontDataDialogTest, OpensOnTheWorkingSet) {
    open([&](DlgMKFDT &d) {
        EXPECT_EQ(d.windowTitle(), "Edit/Make ROM Font Data");
        EXPECT_EQ(d.SSTab->currentIndex(), 4);
        EXPECT_TRUE(d.MnuFileRegist->isEnabled());
        EXPECT_FALSE(d.MnuFileSave->isEnabled());
        EXPECT_EQ(d.MnuSetCP[1]->text(), "01) 20h--7Fh  PC437 USA");
        EXPECT_TRUE(d.MnuSetCP[1]->isVisible());
        EXPECT_TRUE(d.MnuSetCP[2]->isVisible());
        EXPECT_FALSE(d.MnuSetCP[3]->isVisible());
        EXPECT_FALSE(d.MnuSetCP[0]->isVisible());
        EXPECT_EQ(d.MnuSetIN[1]->text(), "00) USA");
        EXPECT_TRUE(d.MnuSetIN[1]->isVisible());
        EXPECT_FALSE(d.MnuSetIN[2]->isVisible());
        EXPECT_EQ(d.LblCodePage->text(), "");
        EXPECT_EQ(d.LblROMSize->text(), "512K");
        EXPECT_EQ(d.LblROMSizeE->text(), "0h => 00FFFFh");
        EXPECT_EQ(d.MaxPage, 255);
        EXPECT_TRUE(d.SSTab->isTabEnabled(0));
        EXPECT_TRUE(d.SSTab->isTabEnabled(1));
        EXPECT_FALSE(d.SSTab->isTabEnabled(2));
        EXPECT_EQ(d.LblFontSize[1]->text(), "09 x 17 dots");
        EXPECT_EQ(d.LblFontSize[2]->text(), "00 x 00 dots");
        EXPECT_EQ(d.GlyphBytes[0], 36);
        EXPECT_EQ(d.GlyphBytes[1], 18);
        EXPECT_EQ(d.GlyphBytes[2], 0);
        EXPECT_EQ(d.TxtSelModelName->text(), "TM-T20");
        EXPECT_EQ(d.TxtSelROMVersion->text(), "V2.00");
        EXPECT_EQ(d.LblROMFileName->text(), "=== No ROM File ===");
        EXPECT_FALSE(d.ChkROMVersion->isChecked());
        EXPECT_EQ(d.LblROMVerByte->text(), "00");
        EXPECT_EQ(d.LblSearchAddr->text(), "000000h");
    });
}

}  // namespace
