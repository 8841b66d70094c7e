// The transfer dialogs while idle: STOP is hidden, so Enter and Escape press
// nothing; the dialog stays open and closes by its File > Close.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "printerlink/DlgROMWR.h"

#include <QSignalSpy>

using namespace vx;
using namespace vxtest;

namespace {

class TransferIdleKeys : public LinkFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TransferIdleKeys, EnterAndEscapePressNoHiddenStop) {
    const bool send = GetParam();
    OpenSet("0000F");
    bool closed = false;
    int stopClicks = -1;
    Drive<DlgROMWR>([&](DlgROMWR *d) {
        ASSERT_TRUE(WaitActive(d));
        ASSERT_FALSE(d->CmdStop->isVisible());
        QSignalSpy stop(d->CmdStop, &QPushButton::clicked);
        DlgFlag = false;
        PressKey(Qt::Key_Escape);
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_Enter, Qt::KeypadModifier);
        stopClicks = int(stop.count());
        EXPECT_FALSE(DlgFlag);  // what STOP would have set
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->running());
        // File > Close, as the user closes it.
        PressKey(Qt::Key_F, Qt::AltModifier);
        PressKey(Qt::Key_C);
        closed = !d->isVisible();
    });
    {
        HangWatchdog watchdog("the idle transfer dialog");
        if (send) Handlers.MnuFileSendROMData();
        else Handlers.MnuFileGetROMData();
    }
    EXPECT_EQ(driven, 1);
    EXPECT_EQ(stopClicks, 0);
    EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(SendAndReceive, TransferIdleKeys, ::testing::Bool());

}  // namespace
