// The Kanji editor takes no input while one of its commands runs: a click
// or key that reaches it in a command's waits, progress steps or event runs
// is dropped, so that it cannot change the image or the grids under the
// command. Input is delivered from inside the command's own event runs, as
// the window system delivers what the user does meanwhile.
#include "KanjiFixture.h"

#include "model/CG8M.h"
#include "model/CGArea.h"
#include "model/CGText.h"

#include <QApplication>
#include <cstring>

using namespace vx;
using platform::Answer;
using vxtest::KanjiFixture;

namespace {

class KanjiCommandInput : public KanjiFixture {
protected:
    void Choose(const QString &path) { platform::fileDialogScript().paths.push_back(path); }
    // Shows the editor as the user sees it: exposed and active, with a
    // focused control for the keys.
    static void ShowActive(DlgKanji &d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(vxtest::WaitActive(&d));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    }
    // Alt+L C: Language > Chinese from the keyboard.
    static void PressChinese() {
        vxtest::PressKey(Qt::Key_L, Qt::AltModifier);
        vxtest::PressKey(Qt::Key_C);
    }
};

// The grid still shows the old glyph while the read waits before showing
// the new one: a click on Set then must not store the old glyph over the
// glyph just read.
TEST_F(KanjiCommandInput, SetClickedWhileAReadWaitsKeepsTheGlyphRead) {
    vxtest::ScopedTimeScale scale(0.01);  // the wait must run events
    const QString in24 = path("in24.cg"), in16 = path("in16.cg");
    vxtest::WriteFile(in24, "Glyphcrafts   24x24 CG data (Japanese)\r\n3021:" + QByteArray(144, 'F') + "\r\n");
    vxtest::WriteFile(in16, "Glyphcrafts   16x16 CG data (Japanese)\r\n3021:" + QByteArray(64, 'F') + "\r\n");
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "24x24" : "16x16");
        PutGlyph24(0x30, 0x21, std::string(144, '0'));
        PutGlyph16(0x30, 0x21, std::string(64, '0'));
        CGMark[0x10][0x21] = 0;
        RomEdited = false;
        Run([&](DlgKanji &d) {
            ShowActive(d);
            if (!large) d.MnuEditIgnore->trigger();  // the small font in use
            ASSERT_EQ(d.CG24, CGGrid{});
            ASSERT_EQ(d.CG16, CGGrid{});
            // Posted once the file is read, so the click comes in the wait
            // before the glyph is shown.
            vxtest::OnceInsideCommand click([&] { return d.PrBCG->value() == kCGProgressMax; },
                                            [&] { QTest::mouseClick(d.CmdCGSet, Qt::LeftButton); });
            Choose(large ? in24 : in16);
            (large ? d.MnuFileLoad : d.MnuFileLoad16)->trigger();
            EXPECT_TRUE(click.done());
            CGGrid full{};
            DecodeCGGlyph(std::string(144, 'F').c_str(), large ? 24 : 16, GlyphLayout, full);
            EXPECT_EQ(large ? d.CG24 : d.CG16, full);  // shown after the wait
            d.MnuFileClose->trigger();
        });
        EXPECT_EQ(Glyph24(0x30, 0x21), std::string(144, large ? 'F' : '0'));
        EXPECT_EQ(Glyph16(0x30, 0x21), std::string(64, large ? '0' : 'F'));
        EXPECT_EQ(CGMark[0x10][0x21], 1);  // marked by the read
        EXPECT_FALSE(RomEdited);           // and not by Set
    }
    EXPECT_TRUE(boxes().empty());
}

// Alt+L C pressed at the first event run of each command, once its file
// dialog or question is answered: the language stays as it was, for the
// command and after it; the same keys with no command running act.
TEST_F(KanjiCommandInput, ALanguageKeyPressedWhileACommandRunsIsNotTaken) {
    vxtest::ScopedTimeScale scale(0.01);  // the waits must run events
    const QString in24 = path("in24.cg"), in16 = path("in16.cg"), in8m = path("in.hex");
    vxtest::WriteFile(in24, "Glyphcrafts   24x24 CG data (Japanese)\r\n3021:" + QByteArray(144, 'F') + "\r\n");
    vxtest::WriteFile(in16, "Glyphcrafts   16x16 CG data (Japanese)\r\n3021:" + QByteArray(64, 'F') + "\r\n");
    {
        Rom8M zeros;
        std::memset(zeros.at(0), '0', std::size_t(k8MBytes) * 2);
        ASSERT_TRUE(Write8MHexFile(in8m, zeros));
    }
    struct Case {
        QAction *DlgKanji::*item;
        QString file;  // chosen in the file dialog; "" for a tool that asks first
        bool small = false, fullCode = false;
    };
    const Case cases[] = {
        {&DlgKanji::MnuFileLoad, in24},
        {&DlgKanji::MnuFileLoad16, in16, true},
        {&DlgKanji::MnuFileSave, path("out24.cg")},
        {&DlgKanji::MnuFileSave16, path("out16.cg"), true},
        {&DlgKanji::MnuToolLoad8M, in8m},
        {&DlgKanji::MnuToolSave8M, path("out.hex")},
        {&DlgKanji::MnuToolClear24, ""},
        {&DlgKanji::MnuToolClear16, "", true},
        {&DlgKanji::MnuToolDelete16, "", true},
        {&DlgKanji::MnuToolConvertRow, "", false, true},
        {&DlgKanji::MnuToolConvertCol, "", true, true},
    };
    for (const Case &c : cases) {
        Run([&](DlgKanji &d) {
            SCOPED_TRACE((d.*c.item)->text().toStdString());
            ShowActive(d);
            if (c.small) d.MnuEditIgnore->trigger();
            if (c.fullCode) d.MnuEditFullCode->trigger();
            const bool tool = c.file.isEmpty();
            const std::size_t asked = tool ? boxes().size() : platform::fileDialogScript().requests.size();
            vxtest::OnceInsideCommand keys(
                [&] { return (tool ? boxes().size() : platform::fileDialogScript().requests.size()) > asked; },
                PressChinese);
            if (tool) platform::msgBoxScript().answers.push_back(Answer::Ok);
            else Choose(c.file);
            (d.*c.item)->trigger();
            ASSERT_TRUE(keys.done());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no menu left open
            EXPECT_EQ(d.LblLanguage->text(), "Japanese");
            EXPECT_TRUE(d.MnuLanguageCode[0]->isChecked());
            EXPECT_EQ(LanguageDigit(RomPage), '0');
            // The keys themselves work once the command has ended.
            PressChinese();
            EXPECT_EQ(d.LblLanguage->text(), "Chinese");
            d.MnuFileClose->trigger();
        });
    }
    // Only the five tools' questions were shown; no command failed.
    ASSERT_EQ(boxes().size(), 5u);
    for (const auto &box : boxes()) EXPECT_EQ(box.buttons, platform::Buttons::OkCancel) << box.text.toStdString();
}

}  // namespace
