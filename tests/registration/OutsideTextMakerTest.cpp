// Texts from outside that look like markup, in the ROM data set maker (both
// steps, with the image's bytes at the version and model name locators and
// the registration question) and in the registration viewer.
#include "OutsideText.h"

#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"
#include "registration/DlgVData.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace vx;
using vxtest::ExpectShownAsWritten;
using vxtest::kBoldModel;
using vxtest::kImgText;

namespace {

class OutsideTextMaker : public vxtest::OutsideTextFixture {};

TEST_F(OutsideTextMaker, MakeRomDataShowsImageBytesNamesAndFileNameAsWritten) {
    // The file dialog that CmdSelFile opens returns romFile from this script, so the first step's
    // file label shows that path as written.
    platform::fileDialogScript().paths = {romFile};
    int steps = 0;
    vxtest::RealMsgBox question;
    // The driver runs once for each modal dialog. The model data step (DlgMKMDT) is handled first,
    // and any other dialog must be the data step, so steps reaches 2 only when both steps ran.
    platform::SetModalDriver([&](QDialog *d) {
        ++steps;
        if (auto *s1 = qobject_cast<DlgMKMDT *>(d)) {
            s1->CboEditROM->setCurrentIndex(1);  // edit the registered set
            // setCurrentIndex does not emit activated by itself in Qt, so the signal is emitted by
            // hand to run the dialog's own handler for choosing the registered set.
            emit s1->CboEditROM->activated(1);
            QTest::mouseClick(s1->CmdSelFile, Qt::LeftButton);
            ExpectShownAsWritten(s1->LblROMFile, romFile, *image);
            // CmdSet moves on to the second step, which reaches the driver as a new dialog. The
            // return keeps this call out of the second step's checks.
            QTest::mouseClick(s1->CmdSet, Qt::LeftButton);
            return;
        }
        auto *s2 = qobject_cast<DlgMKFDT *>(d);
        ASSERT_NE(s2, nullptr);
        // The locators of the set point at the image's texts.
        EXPECT_TRUE(s2->ChkROMVersion->isChecked());
        EXPECT_TRUE(s2->ChkModelName->isChecked());
        ExpectShownAsWritten(s2->LblROMVersion, kImgText, *image);
        ExpectShownAsWritten(s2->LblModelName, kBoldModel, *image);
        ExpectShownAsWritten(s2->LblROMFileName, romFile, *image);
        // Entry 1 of the code page menu and of the international set menu carry names with markup,
        // and the labels must show that markup as literal characters.
        s2->MnuSetCP[1]->trigger();
        ExpectShownAsWritten(s2->LblCodePage, " 01) 20h--7Fh  <b>Alpha</b>", *image);
        s2->MnuSetIN[1]->trigger();
        ExpectShownAsWritten(s2->LblINChar, " 00) <b>USA</b>", *image);
        EXPECT_EQ(s2->TxtSelModelName->text(), kBoldModel);
        EXPECT_EQ(s2->TxtSelROMVersion->text(), kImgText);
        vxtest::Draw(s2);
        EXPECT_FALSE(image->opened());
        // Registering asks about the set by its name; the box is cancelled.
        question = vxtest::ShowRealMsgBox([&] { s2->MnuFileRegist->trigger(); });
        s2->MnuFileClose->trigger();
    });
    win->MnuToolMakeROMData->trigger();
    EXPECT_EQ(steps, 2);
    ASSERT_TRUE(question.shown);
    // For set 1 the text reads "No.01", then the model and version names joined by ";".
    EXPECT_EQ(question.text, "Overwriting the ROM data.  No.01\r\n\r\n(" + kBoldModel + ";" + kImgText + ")");
    EXPECT_EQ(question.format, Qt::PlainText);
    EXPECT_FALSE(image->opened());
    EXPECT_EQ(RomData[1][SetNameRow], kBoldModel + ";" + kImgText);  // the cancelled registration changed nothing
}

TEST_F(OutsideTextMaker, ViewerShowsNamesAsWritten) {
    win->SetToolMenuVisible(true);
    struct View {
        QAction *item;
        QString name;
    };
    // Each entry pairs a view item with a name its viewer must contain. The code page and
    // international set viewer is listed twice, once for each name.
    for (const View &v : {View{win->MnuToolViewModelData, kBoldModel}, View{win->MnuToolViewCPINData, "<b>Alpha</b>"},
                          View{win->MnuToolViewCPINData, "<b>USA</b>"},
                          View{win->MnuToolViewROMData, kBoldModel + ";" + kImgText}}) {
        SCOPED_TRACE(v.item->text().toStdString() + " " + v.name.toStdString());
        bool shown = false;
        platform::SetModalDriver([&](QDialog *d) {
            auto *dlg = qobject_cast<DlgVData *>(d);
            ASSERT_NE(dlg, nullptr);
            shown = true;
            EXPECT_TRUE(dlg->TxtData->toPlainText().contains(v.name));
            // The ROM data box is checked only when it is shown. It must then hold exactly one
            // entry, the single set.
            if (!dlg->CboROMData->isHidden()) {
                ASSERT_EQ(dlg->CboROMData->count(), 1);
                EXPECT_TRUE(dlg->CboROMData->itemText(0).contains(v.name));
            }
            vxtest::Draw(dlg);
            EXPECT_FALSE(image->opened());
            QTest::mouseClick(dlg->CmdClose, Qt::LeftButton);
        });
        v.item->trigger();
        // shown is set only inside the driver, so an item that opens no viewer fails here.
        EXPECT_TRUE(shown);
    }
}

}  // namespace
