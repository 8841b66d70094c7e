// Keys in the printer dialogs: Enter and Escape do only what the dialogs bind
// them to, so a key pressed in a text box or on an option never starts a
// print, a registration or a settings change.
#include "LinkFixture.h"

#include "core/Handlers.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/DlgTestP.h"
#include "printerlink/Interface.h"

#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vxtest;

namespace {

class DialogKeys : public LinkFixture {};

TEST_F(DialogKeys, EnterInTheCommandLineSendsNothingAndEscapeKeepsTheDialog) {
    FakeSerialPort *port = UseFakePort();
    Drive<DlgTestP>([](DlgTestP *d) {
        d->activateWindow();
        d->TxtCommand->setFocus();
        d->TxtCommand->setText("ESC 64");
        QTest::keyClick(d->TxtCommand, Qt::Key_Return);
        QTest::keyClick(d->OptPrint[0], Qt::Key_Enter);
        QTest::keyClick(d->TxtCommand, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        // A button with the focus still answers Enter.
        d->CmdCmdOut->setFocus();
        QTest::keyClick(d->CmdCmdOut, Qt::Key_Return);
    });
    Handlers.MnuFileTestPrint();
    EXPECT_EQ(port->written, Bytes({0x1B, 0x40}));
}

TEST_F(DialogKeys, EnterOnAnOptionNeitherRegistersNorCloses) {
    OpenSet("0020F", "006000007200");
    FakeSerialPort *port = UseFakePort();
    bool visible = false;
    Drive<DlgNVUsr>([&](DlgNVUsr *d) {
        d->OptNVUser[1]->setFocus();
        QTest::keyClick(d->OptNVUser[1], Qt::Key_Return);
        visible = d->isVisible();
        QTest::keyClick(d->OptNVUser[1], Qt::Key_Escape);  // Cancel
    });
    Handlers.MnuFileNVUserSet();
    EXPECT_TRUE(visible);
    EXPECT_EQ(port->opens, 0);
    EXPECT_TRUE(DlgParam.isEmpty());
    EXPECT_EQ(status(), " Failed to NV User setting.");
}

TEST_F(DialogKeys, EnterInTheInterfaceListsStoresNothing) {
    Drive<DlgIFSet>([](DlgIFSet *d) {
        EXPECT_FALSE(d->CmdSet->isDefault());
        d->CboRBaud->setFocus();
        d->CboRBaud->setCurrentIndex(0);
        QTest::keyClick(d->CboRBaud, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d->CboRBaud, Qt::Key_Escape);
    });
    MnuSetInterfaceClick();
    EXPECT_TRUE(DlgFlag);
    EXPECT_EQ(Baud100, 192);
    EXPECT_EQ(status(), " Interface Set...");
}

TEST_F(DialogKeys, EnterAndEscapePressStopOnlyWhileATransferRuns) {
    OpenSet("0000F");
    for (int p = 0; p < 0x20; ++p) RomPage.setPageText(0, p, std::string(512, '3'));
    FakeSerialPort *port = UseFakePort();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        port->writes = 0;
        QString comment;
        bool idleOpen = false;
        Drive<DlgROMWR>([&](DlgROMWR *d) {
            QTest::keyClick(d, key);  // idle: STOP is hidden, nothing happens
            idleOpen = d->isVisible() && !d->running();
            QTimer::singleShot(0, d, [d, key] { QTest::keyClick(d, key); });
            platform::msgBoxScript().answers.push_back(platform::Answer::Ok);
            d->MnuFileStart->trigger();
            comment = d->LblComment->text();
        });
        Handlers.MnuFileSendROMData();
        EXPECT_TRUE(idleOpen) << key;
        EXPECT_EQ(comment, "STOP!!") << key;
        EXPECT_EQ(port->writes, 16) << key;  // the first page only
    }
}

}  // namespace
