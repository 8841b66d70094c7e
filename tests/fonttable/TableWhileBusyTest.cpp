// While a command of the main window runs, the glyph table's double click
// and its page buttons "<" and ">" start nothing; once it has ended they
// work as always.
#include "TableFixture.h"
#include "core/CommandGuard.h"
#include "core/Handlers.h"
#include "fonttable/DlgEdit.h"
#include "fonttable/TableCommands.h"

#include <QTest>

namespace {

class TableWhileBusy : public vxtest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        vx::platform::SetModalDriver([this](QDialog *d) {
            ++editorsOpened;
            auto *dlg = qobject_cast<vx::DlgEdit *>(d);
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->CmdCancel, Qt::LeftButton);
        });
        win->show();
        ASSERT_TRUE(vxtest::WaitExposed(win.get()));
    }
    // What the window system delivers for a double click on a cell.
    void DoubleClickCell(int cell) {
        const QPoint p = vx::CellOrigin(cell) + QPoint(10, 20);
        QTest::mousePress(win->PicFont, Qt::LeftButton, {}, p);
        QTest::mouseRelease(win->PicFont, Qt::LeftButton, {}, p);
        QTest::mouseDClick(win->PicFont, Qt::LeftButton, {}, p);
        QTest::mouseRelease(win->PicFont, Qt::LeftButton, {}, p);
    }
    int editorsOpened = 0;
};

TEST_F(TableWhileBusy, DoubleClickOpensNoEditor) {
    vx::DrawCodePageTable();
    QTest::mouseClick(win->PicFont, Qt::LeftButton, {}, vx::CellOrigin(0x41) + QPoint(10, 20));
    ASSERT_EQ(vx::SelCell, 0x41);
    {
        vx::CommandGuard running;
        DoubleClickCell(0x41);
        EXPECT_EQ(editorsOpened, 0);
    }
    DoubleClickCell(0x41);
    EXPECT_EQ(editorsOpened, 1);
}

TEST_F(TableWhileBusy, PageButtonsTurnNoPage) {
    SetPresence({1, 2, 9, 10, 11, 12});  // two pages of international sets
    vx::Handlers.MnuSetINChar();
    ASSERT_TRUE(win->CmdNextIN->isVisible());
    {
        vx::CommandGuard running;
        QTest::mouseClick(win->CmdNextIN, Qt::LeftButton);
        EXPECT_EQ(vx::IntlPage, 0);
    }
    QTest::mouseClick(win->CmdNextIN, Qt::LeftButton);
    ASSERT_EQ(vx::IntlPage, 1);
    ASSERT_TRUE(win->CmdBackIN->isVisible());
    {
        vx::CommandGuard running;
        QTest::mouseClick(win->CmdBackIN, Qt::LeftButton);
        EXPECT_EQ(vx::IntlPage, 1);
    }
    QTest::mouseClick(win->CmdBackIN, Qt::LeftButton);
    EXPECT_EQ(vx::IntlPage, 0);
}

}  // namespace
