// The steps that Read Font data and Font Convert run in their dialogs: while
// a step runs its dialog takes no user input, and the step's own end closes
// the dialog where it closes it (Read) or leaves it to the user, who then
// closes it as always. Each dialog runs in its real modal loop; the buttons
// are pressed from inside that loop.
#include "HeldInput.h"
#include "SmallRomSet.h"
#include "TestSupport.h"

#include "core/CommandGuard.h"
#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/FileCont.h"
#include "core/Handlers.h"

#include <QListWidget>
#include <QProgressBar>

using namespace vx;
using platform::Answer;

namespace {

class HeldDialogStep : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterSmallSet();
        win->show();
        ASSERT_TRUE(vxtest::WaitActive(win.get()));
        // The set open, as File > Open leaves it: code page 1, 20h..7Fh.
        CurRom = 1;
        RomFileName = path("font.hex");
        vxtest::WriteFile(RomFileName, vxtest::SmallRomText());
        ASSERT_TRUE(OpenRomFile());
    }
    // Runs the dialog's modal loop with body pressed from inside it; the
    // dialog must have closed when the loop ends.
    void RunModal(QDialog &dlg, const std::function<void()> &body) {
        QTimer::singleShot(0, &dlg, [&] {
            ASSERT_TRUE(vxtest::WaitActive(&dlg));
            body();
        });
        CommandGuard command;  // the menu command that opened the dialog
        vxtest::HangWatchdog watchdog(std::string("the modal loop of ") + dlg.metaObject()->className());
        dlg.exec();
        EXPECT_FALSE(dlg.isVisible());
    }
    QString Messages() { return QString::number(boxes().size()); }

    vxtest::ScopedTimeScale scale{0.01};  // the waits run events, briefly
};

TEST_F(HeldDialogStep, ReadTakesNoInputAndClosesItsDialog) {
    QByteArray src = "; glyphs\r\n";
    for (int c = 0x20; c <= 0x7F; ++c) src += "HD " + QByteArray(72, '0').replace("00", "A5") + "\r\n";
    DlgParam = path("glyphs.a");
    vxtest::WriteFile(DlgParam, src);
    DlgFntRD dlg(win.get());
    QComboBox *box = dlg.CboEndCode;
    const int last = box->currentIndex();
    auto state = [&] {
        return QString::number(box->currentIndex()) + "/" + QString::number(dlg.LstFontData->currentRow()) + "/" +
               Messages();
    };
    bool held = false;
    RunModal(dlg, [&] {
        vxtest::OnceInsideCommand during([&] { return !DlgFlag && dlg.isVisible() && win->PrBar->value() == 100; },
                                         [&] {
                                             vxtest::ExpectTakesNoInput(&dlg, box, box->itemText(last / 2).left(3),
                                                                        dlg.CmdCancel, state);
                                         });
        QTest::mouseClick(dlg.CmdRead, Qt::LeftButton);
        held = during.done();
    });
    EXPECT_TRUE(held);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(box->currentIndex(), last);
    EXPECT_FALSE(DlgFlag);
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0xA5);  // the glyph of 20h was read
}

// The base file's read and Convert leave the dialog open; Close closes it.
TEST_F(HeldDialogStep, BaseFileReadAndConvertTakeNoInputThenCloseCloses) {
    const QString base = path("base.a"), out = path("out.a");
    vxtest::WriteFile(base, vxtest::CrLf({"; base", " DB 01h,02h,03h,04h,05h,06h,07h,08h,09h,0Ah,0Bh,0Ch"}));
    platform::fileDialogScript().paths = {base, out};
    platform::msgBoxScript().answers = {Answer::Ok};
    DlgFConv dlg(win.get());
    QComboBox *box = dlg.CboEndCode;
    auto state = [&] {
        return QString::number(box->currentIndex()) + "/" + QString::number(dlg.CboBDotX->currentIndex()) + "/" +
               Messages() + "/" + QString::number(platform::fileDialogScript().requests.size());
    };
    auto input = [&] {
        vxtest::ExpectTakesNoInput(&dlg, box, box->itemText(box->count() / 2).left(3), dlg.CmdClose, state);
    };
    bool readHeld = false, convertHeld = false, openAfterRead = false, openAfterConvert = false;
    RunModal(dlg, [&] {
        {
            vxtest::OnceInsideCommand during([&] { return dlg.LblBaseFile->text() == base; }, input);
            QTest::mouseClick(dlg.CmdBaseFile, Qt::LeftButton);
            readHeld = during.done();
        }
        openAfterRead = dlg.isVisible();
        QTest::mouseClick(dlg.CmdNewFile, Qt::LeftButton);
        {
            vxtest::OnceInsideCommand during([&] { return DlgParam == "OK" && win->PrBar->value() == 100; }, input);
            QTest::mouseClick(dlg.CmdConvert, Qt::LeftButton);
            convertHeld = during.done();
        }
        openAfterConvert = dlg.isVisible();
        QTest::mouseClick(dlg.CmdClose, Qt::LeftButton);
    });
    EXPECT_TRUE(readHeld);
    EXPECT_TRUE(convertHeld);
    EXPECT_TRUE(openAfterRead);
    EXPECT_TRUE(openAfterConvert);
    EXPECT_EQ(DlgParam, "OK");
    EXPECT_FALSE(vxtest::ReadFile(out).isEmpty());
    EXPECT_EQ(platform::fileDialogScript().requests.size(), 2u);
}

}  // namespace
