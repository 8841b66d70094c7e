// The registration saves of the editors and the maker's second step: while
// the registration data file is written the dialog takes no user input; it
// stays open afterwards and closes by its File > Close. Each dialog runs in
// its real modal loop; its menu is worked from inside that loop.
#include "HeldInput.h"
#include "TestSupport.h"
#include "core/CommandGuard.h"
#include "registration/MakerFixture.h"

#include "registration/DlgAdCP.h"
#include "registration/DlgAdMdl.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

using namespace vx;
using platform::Answer;

namespace {

class HeldSave : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterOneSetToRework();
        IntlChars[1] = "USA";
        // The working set of the maker, as the model data step leaves it.
        auto &w = RomData[0];
        w[0] = "TTM-T88;V2.00";
        for (int n = 1; n <= 60; ++n) w[n] = QString(24, '0');
        for (int n = 61; n <= 80; ++n) w[n] = QString(288, '0');
        w[GeometryRow] = "12241203" "00000000" "00000000" "00000000";
        w[FlagsRow] = "003R";
        w[PresenceRow] = QString(80, '0');
        w[PresenceRow][0] = '1';
        w[VersionLocRow] = "00000000";
        w[ModelNameLocRow] = "00000000";
        win->show();
        ASSERT_TRUE(vxtest::WaitActive(win.get()));
    }
    // Saves by the menu keys of the dialog (Alt+F, then saveKey), sends the
    // user's input while the file is written, then closes the dialog by
    // File > Close; the dialog must have closed when its loop ends.
    void SaveAndClose(QDialog &dlg, Qt::Key saveKey, QLineEdit *box, QAbstractButton *button) {
        const QString dat = path("Vemtarix.Dat");
        auto state = [&] { return box->text() + "/" + QString::number(boxes().size()); };
        bool held = false, openAfterSave = false;
        platform::msgBoxScript().answers = {Answer::Ok};
        QTimer::singleShot(0, &dlg, [&] {
            ASSERT_TRUE(vxtest::WaitActive(&dlg));
            if (QApplication::activeWindow() != &dlg) QApplication::setActiveWindow(&dlg);
            {
                vxtest::OnceInsideCommand during([&] { return win->PrBar->isVisible() && !QFile::exists(dat); },
                                                 [&] { vxtest::ExpectTakesNoInput(&dlg, box, "Q", button, state); });
                vxtest::PressKey(Qt::Key_F, Qt::AltModifier);
                vxtest::PressKey(saveKey);
                held = during.done();
            }
            openAfterSave = dlg.isVisible();
            vxtest::PressKey(Qt::Key_F, Qt::AltModifier);
            vxtest::PressKey(Qt::Key_C);
        });
        {
            CommandGuard command;  // the Tool menu's command that opened the dialog
            vxtest::HangWatchdog watchdog(std::string("the modal loop of ") + dlg.metaObject()->className());
            dlg.exec();
        }
        EXPECT_TRUE(held);
        EXPECT_TRUE(openAfterSave);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(QFile::exists(dat));
        ASSERT_EQ(boxes().size(), 1u) << "only the question before the save";
    }

    vxtest::ScopedTimeScale scale{0.01};  // the waits run events, briefly
};

// The maker's model data step closes itself by Set, under the running
// Make ROM Data command.
TEST_F(HeldSave, MakerModelStepClosesBySet) {
    DlgMKMDT dlg(win.get());
    QTimer::singleShot(0, &dlg, [&] {
        ASSERT_TRUE(vxtest::WaitActive(&dlg));
        dlg.CboEditROM->setCurrentIndex(1);
        emit dlg.CboEditROM->activated(1);
        QTest::mouseClick(dlg.CmdSet, Qt::LeftButton);
    });
    {
        CommandGuard command;
        vxtest::HangWatchdog watchdog("the modal loop of the model data step");
        dlg.exec();
    }
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(CurRom, 1);
}

TEST_F(HeldSave, ModelEditorSetAndSave) {
    DlgAdMdl dlg(win.get());
    SaveAndClose(dlg, Qt::Key_A, dlg.TxtModelName, dlg.CmdAdd);
}

TEST_F(HeldSave, CodePageEditorSetAndSave) {
    DlgParam = "CP";
    DlgAdCP dlg(win.get());
    SaveAndClose(dlg, Qt::Key_A, dlg.TxtData, dlg.CmdAdd);
}

TEST_F(HeldSave, MakerSaveAfterARegistration) {
    DlgMKFDT dlg(win.get());
    dlg.MnuFileSave->setEnabled(true);  // as a registration leaves it
    SaveAndClose(dlg, Qt::Key_S, dlg.TxtSearchData, dlg.CmdSearch);
}

}  // namespace
