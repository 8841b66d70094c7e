// Dialogs whose button runs a guarded step (the dialog takes no input while
// it runs), worked on a real display by clicks and keys through the X
// server: Read Font data's Read closes its dialog when the glyphs are in;
// after Font Convert's Convert and the model editor's Set and Save the
// dialog takes the user's Close again and closes without a question.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/FileCont.h"
#include "registration/DlgAdMdl.h"

#include <QListWidget>

using namespace vx;
using platform::Answer;
namespace x = vxtest::x;

namespace {

// Every glyph of the table (20h..7Fh, 36 bytes of A5h each) as one HD line.
QByteArray GlyphSource() {
    QByteArray src = "; glyphs\r\n";
    for (int c = 0x20; c <= 0x7F; ++c) src += "HD " + QByteArray("A5").repeated(36) + "\r\n";
    return src;
}

class XGuardedStepEnd : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        win->show();
    }
    // Set 1 open: a 64K image of 12 x 24 glyphs, its one code page at 000100h.
    void OpenSet() {
        vxtest::RegisterSmallSet();
        vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
        CurRom = 1;
        RomFileName = path("font.hex");
        ASSERT_TRUE(OpenRomFile());
    }
    // Records, right after the program's own handler of the button has
    // returned, whether the dialog was still shown.
    static void AfterHandler(QAbstractButton *button, QDialog *dlg, int *shownAfter) {
        QObject::connect(button, &QAbstractButton::clicked, dlg, [dlg, shownAfter] { *shownAfter = dlg->isVisible(); });
    }
};

TEST_F(XGuardedStepEnd, ReadFontDataClosesItsDialogWhenTheGlyphsAreIn) {
    OpenSet();
    vxtest::WriteFile(path("glyphs.a"), GlyphSource());
    platform::fileDialogScript().paths = {path("glyphs.a")};
    QPointer<DlgFntRD> dlg;
    int shownAfterRead = -1;  // -1: Read not ended yet
    x::Inputs inputs;
    x::Steps steps;
    steps.then("Read Font data has the focus", [&] {
            dlg = qobject_cast<DlgFntRD *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            inputs.watch(dlg);
            return true;
        })
        // Read closes the dialog as its handler ends, and the dialog's loop
        // ends with it: no turn of that loop comes after the handler, so the
        // step is done once the click is sent. A dialog still shown once the
        // click has been handled fails the test there.
        .then("the click on Read", [&] {
            return inputs.closes(dlg, "the click on Read", 0, [&] {
                AfterHandler(dlg->CmdRead, dlg, &shownAfterRead);
                x::Click(dlg->CmdRead);
                return true;
            });
        });
    steps.start();
    RomEdited = false;
    win->MnuFileReadFont->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(shownAfterRead, 0) << "Read left its dialog open";
    EXPECT_EQ(inputs.closedOn(), "the click on Read");
    EXPECT_TRUE(RomEdited);
    EXPECT_EQ(RomPage.byteAt({0, 1, 0}), 0xA5);  // the glyph of 20h
}

TEST_F(XGuardedStepEnd, FontConvertTakesItsCloseAfterConvert) {
    vxtest::WriteFile(path("base.a"), GlyphSource());
    platform::fileDialogScript().paths = {path("base.a"), path("new.a")};
    platform::msgBoxScript().answers = {Answer::Ok};  // "Convert the font data."
    QPointer<DlgFConv> dlg;
    int shownAfterConvert = -1;
    bool base = false, target = false, converted = false;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("Font Convert has the focus", [&] {
            dlg = qobject_cast<DlgFConv *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            inputs.watch(dlg);
            return true;
        })
        .then("the base file is listed", [&] {
            if (!base) x::Click(dlg->CmdBaseFile);
            base = true;
            return dlg->LstBaseFile->count() > 0;
        })
        .then("the new file is named", [&] {
            if (!target) x::Click(dlg->CmdNewFile);
            target = true;
            return dlg->CmdConvert->isEnabled();
        })
        .then("Convert has run", [&] {
            if (!converted) {
                AfterHandler(dlg->CmdConvert, dlg, &shownAfterConvert);
                x::Click(dlg->CmdConvert);
                converted = true;
            }
            return shownAfterConvert != -1;
        })
        .then("Close is clicked", [&] {
            return inputs.closes(dlg, "the click on Close", 0, [&] {
                if (!x::FocusWindow(dlg)) return false;
                x::Click(dlg->CmdClose);
                return true;
            });
        });
    steps.start();
    win->MnuToolFontConvert->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "the click on Close");
    EXPECT_EQ(shownAfterConvert, 1) << "Convert leaves the dialog open for the next conversion";
    EXPECT_EQ(DlgParam, "OK");
    EXPECT_GT(vxtest::ReadFile(path("new.a")).size(), 0);
}

TEST_F(XGuardedStepEnd, ModelEditorClosesWithoutAQuestionAfterSetAndSave) {
    for (auto &m : Models) m.clear();
    Models[1] = "TTM-T88";
    Models[2] = "DTM-U220";
    ModelCount = 2;
    platform::msgBoxScript().answers = {Answer::Ok};  // "Saving the model data in the data file."
    QPointer<DlgAdMdl> dlg;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the model editor has the focus", [&] {
            dlg = qobject_cast<DlgAdMdl *>(QApplication::activeModalWidget());
            if (!dlg || !x::FocusWindow(dlg)) return false;
            inputs.watch(dlg);
            return true;
        })
        .then("Set and Save has written the file", [&] {
            inputs.handled("File > Set and Save", Qt::Key_A, [] {
                x::Key(QStringLiteral("alt+f a"));  // File > Set and S&ave
                return true;
            });
            return vxtest::ReadFile(path("Vemtarix.Dat")).contains("[Model]\r\nTTM-T88\r\nDTM-U220\r\n");
        })
        .then("File > Close is chosen", [&] {
            return inputs.closes(dlg, "File > Close", Qt::Key_C, [&] { return x::KeysTo(dlg, QStringLiteral("alt+f c")); });
        });
    steps.start();
    win->MnuToolAddModel->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "File > Close");
    ASSERT_EQ(boxes().size(), 1u) << "only Set and Save's own question";
    EXPECT_EQ(boxes()[0].text, "Saving the model data in the data file.");
}

}  // namespace
