// Tool > Make ROM Data keeps the main window's other commands off while it
// reads the ROM file between its two steps: New pressed then, or the maker
// started again, does not empty the image the second step works on.
#include "CloseBox.h"
#include "TestSupport.h"
#include "registration/MakerFixture.h"

#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QFile>
#include <QMenu>
#include <QProgressBar>

using namespace vx;

namespace {

// The maker has read the ROM file; its load waits before the second step.
bool LoadWaits(const Main &win) {
    return QApplication::activeWindow() == &win && win.StBar->panel1->text() == " Now Loading ROM File..." &&
           win.PrBar->isVisible() && win.PrBar->value() == 100;
}

class MakeRomDataGuard : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterOneSetToRework();
        platform::SetModalDriver([this](QDialog *d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (auto *step1 = qobject_cast<DlgMKMDT *>(d)) {
                if (shown.count("vx::DlgMKMDT") > 1) {  // a second maker: cancelled
                    QTest::mouseClick(step1->CmdClose, Qt::LeftButton);
                    return;
                }
                step1->CboEditROM->setCurrentIndex(1);
                emit step1->CboEditROM->activated(1);
                QTest::mouseClick(step1->CmdSelFile, Qt::LeftButton);
                QTest::mouseClick(step1->CmdSet, Qt::LeftButton);  // closes the step
                // The window system gives the focus back to the main window.
                win->activateWindow();
            } else if (auto *step2 = qobject_cast<DlgMKFDT *>(d)) {
                secondStepByte0100 = RomPage.byteAt({0, 1, 0});
                step2->MnuFileClose->trigger();
                win->activateWindow();
            }
        });
        platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
        win->show();
        ASSERT_TRUE(vxtest::WaitActive(win.get()));
    }

    vxtest::ScopedTimeScale scale{0.01};  // the waits run events, briefly
    QStringList shown;
    int secondStepByte0100 = -1;
};

TEST_F(MakeRomDataGuard, NewPressedDuringTheLoadChangesNothing) {
    {
        vxtest::OnceInsideCommand ctrlN([this] { return LoadWaits(*win); },
                                        [] { vxtest::PressKey(Qt::Key_N, Qt::ControlModifier); });
        win->MnuToolMakeROMData->trigger();
        ASSERT_TRUE(ctrlN.done());
    }
    EXPECT_EQ(shown, QStringList({"vx::DlgMKMDT", "vx::DlgMKFDT"}));
    EXPECT_EQ(secondStepByte0100, 0x48);  // the second step sees the file's bytes
    EXPECT_TRUE(win->MnuFileNew->isEnabled());
}

TEST_F(MakeRomDataGuard, MakerStartedAgainDuringTheLoadIsNotTaken) {
    {
        // Alt+T opens the Tool menu, R is "Make &ROM Data ..."; an item that
        // is off leaves the menu open, and Escape closes it.
        vxtest::OnceInsideCommand again([this] { return LoadWaits(*win); },
                                        [] {
                                            vxtest::PressKey(Qt::Key_T, Qt::AltModifier);
                                            vxtest::PressKey(Qt::Key_R);
                                            if (QApplication::activePopupWidget()) vxtest::PressKey(Qt::Key_Escape);
                                        });
        win->MnuToolMakeROMData->trigger();
        ASSERT_TRUE(again.done());
    }
    EXPECT_EQ(shown, QStringList({"vx::DlgMKMDT", "vx::DlgMKFDT"}));
    EXPECT_EQ(secondStepByte0100, 0x48);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Afterwards the item works again.
    shown.clear();
    platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
    vxtest::PressKey(Qt::Key_T, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    vxtest::PressKey(Qt::Key_R);
    EXPECT_EQ(shown, QStringList({"vx::DlgMKMDT", "vx::DlgMKFDT"}));
}

}  // namespace

namespace {

// The maker driven as a user does: step 1 reworks set 1 with the ROM file
// and closes by Set; step 2 runs what the test gives it and closes by its
// File > Close.
class MakeRomDataExit : public vxtest::MainFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterOneSetToRework();
        platform::SetModalDriver([this](QDialog *d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (auto *step1 = qobject_cast<DlgMKMDT *>(d)) {
                ASSERT_TRUE(vxtest::WaitActive(step1));
                step1->CboEditROM->setCurrentIndex(1);
                emit step1->CboEditROM->activated(1);
                QTest::mouseClick(step1->CmdSelFile, Qt::LeftButton);
                QTest::mouseClick(step1->CmdSet, Qt::LeftButton);
                closed << !step1->isVisible();
                // The window system gives the focus back to the main window.
                win->activateWindow();
            } else {
                // The offscreen platform can leave the main window active
                // after its activation at the end of step 1; a window system
                // activates the modal dialog that is shown.
                ASSERT_TRUE(vxtest::WaitActive(d));
                QApplication::setActiveWindow(d);
                vxtest::PressKey(Qt::Key_F, Qt::AltModifier);
                vxtest::PressKey(Qt::Key_C);
                closed << !d->isVisible();
                win->activateWindow();
            }
        });
        platform::fileDialogScript().paths = {VX_FIXTURES "/open_stops.hex"};
        win->show();
        ASSERT_TRUE(vxtest::WaitActive(win.get()));
    }
    // Ctrl+Q, File > Exit by its keys, and the main window's close box.
    void PressExit(int how) {
        if (how == 0) {
            vxtest::PressKey(Qt::Key_Q, Qt::ControlModifier);
        } else if (how == 1) {
            vxtest::PressKey(Qt::Key_F, Qt::AltModifier);
            vxtest::PressKey(Qt::Key_X);
        } else {
            vxtest::PressCloseBox(win.get());
        }
    }
    QString Status() const { return win->StBar->panel1->text(); }

    vxtest::ScopedTimeScale scale{0.01};
    QStringList shown;
    QList<bool> closed;  // each dialog closed when its driver was done
};

// An Exit pressed while the ROM file is read acts when the read has ended:
// the status bar says it waits, step 2 does not open, and the program ends
// with the settings written. Nothing is edited, so nothing is asked.
TEST_P(MakeRomDataExit, ExitDuringTheLoadEndsTheProgramBeforeStepTwo) {
    QString waiting;
    {
        vxtest::OnceInsideCommand exit([this] { return LoadWaits(*win); },
                                       [&] {
                                           PressExit(GetParam());
                                           waiting = Status();
                                       });
        vxtest::HangWatchdog watchdog("Make ROM Data");
        win->MnuToolMakeROMData->trigger();
        ASSERT_TRUE(exit.done());
    }
    EXPECT_EQ(waiting, " Exit waits for the running command to end.");
    EXPECT_EQ(shown, QStringList({"vx::DlgMKMDT"}));
    EXPECT_EQ(closed, QList<bool>({true}));
    {
        vxtest::HangWatchdog watchdog("the exit after the load");
        // The program ends: once Exit is agreed to, the main window goes.
        while (win->isVisible()) QTest::qWait(5);
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(QFile::exists(path("Vemtarix.ini")));
}

INSTANTIATE_TEST_SUITE_P(CtrlQMenuAndCloseBox, MakeRomDataExit, ::testing::Values(0, 1, 2));

}  // namespace
