// Tool > Make ROM Data keeps the main window's other commands off while it
// reads the ROM file between its two steps: New pressed then, or the maker
// started again, does not empty the image the second step works on.
#include "TestSupport.h"
#include "registration/MakerFixture.h"

#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"

#include <QMenu>
#include <QProgressBar>

using namespace vx;

namespace {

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
    // The file has been read; the load waits before the second step.
    bool LoadWaits() const {
        return QApplication::activeWindow() == win.get() &&
               win->StBar->panel1->text() == " Now Loading ROM File..." && win->PrBar->isVisible() &&
               win->PrBar->value() == 100;
    }

    vxtest::ScopedTimeScale scale{0.01};  // the waits run events, briefly
    QStringList shown;
    int secondStepByte0100 = -1;
};

TEST_F(MakeRomDataGuard, NewPressedDuringTheLoadChangesNothing) {
    {
        vxtest::OnceInsideCommand ctrlN([this] { return LoadWaits(); },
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
        vxtest::OnceInsideCommand again([this] { return LoadWaits(); },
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
