// Texts from outside that look like markup are shown as written: in the main
// window after File > Open, in Open's lists, in message boxes, and in every
// label of every window.
#include "OutsideText.h"

#include "core/DlgChgMR.h"
#include "core/DlgFConv.h"
#include "core/DlgFntRD.h"
#include "core/DlgOpen.h"
#include "core/DlgSave.h"
#include "core/DlgTitle.h"
#include "core/DlgUsage.h"
#include "core/Handlers.h"
#include "fonttable/DlgEdit.h"
#include "kanji/DlgKanji.h"
#include "printerlink/DlgIFSet.h"
#include "printerlink/DlgNVUsr.h"
#include "printerlink/DlgROMWR.h"
#include "printerlink/DlgTestP.h"
#include "registration/DlgAdCP.h"
#include "registration/DlgAdMdl.h"
#include "registration/DlgMKFDT.h"
#include "registration/DlgMKMDT.h"
#include "registration/DlgVData.h"

#include <QComboBox>
#include <QTest>

using namespace vx;
using vxtest::ExpectShownAsWritten;
using vxtest::kBoldModel;
using vxtest::kImgText;

namespace {

class OutsideText : public vxtest::OutsideTextFixture {};

// The detector itself: a label that does render "<img src=m.png>" as rich
// text opens m.png, so a test that sees no opening means something.
TEST_F(OutsideText, RichTextLabelOpensThePictureItNames) {
    QLabel rich;
    rich.setTextFormat(Qt::RichText);
    rich.setText(kImgText);
    vxtest::Draw(&rich);
    EXPECT_TRUE(image->opened());
    EXPECT_GE(rich.sizeHint().width(), 8);  // the picture's width
}

TEST_F(OutsideText, OpenListsAndTheMainWindowShowNamesAndFileNameAsWritten) {
    platform::fileDialogScript().paths = {romFile};
    bool shown = false;
    platform::SetModalDriver([&](QDialog *d) {
        auto *dlg = qobject_cast<DlgOpen *>(d);
        ASSERT_NE(dlg, nullptr);
        shown = true;
        ASSERT_EQ(dlg->CboModel->count(), 3);
        EXPECT_EQ(dlg->CboModel->itemText(1), " " + kBoldModel);
        EXPECT_EQ(dlg->CboModel->itemText(2), " " + kImgText);
        dlg->CboModel->setCurrentIndex(1);
        ASSERT_EQ(dlg->CboROMData->count(), 1);  // the set is listed under its model
        EXPECT_EQ(dlg->CboROMData->itemText(0), "   " + kBoldModel + "      " + kImgText);
        QTest::mouseClick(dlg->CmdSelectFile, Qt::LeftButton);
        EXPECT_EQ(dlg->TxtROMFileName->text(), romFile);
        vxtest::Draw(dlg);
        EXPECT_FALSE(image->opened());
        QTest::mouseClick(dlg->CmdOpen, Qt::LeftButton);
    });
    Handlers.MnuFileOpen();
    ASSERT_TRUE(shown);
    ASSERT_EQ(RomFileName, romFile);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(RomPage.byteAt(RomAddress::fromLinear(0)), '<');

    ExpectShownAsWritten(win->LblROMFile, kImgText + ".hex", *image);
    ExpectShownAsWritten(win->LblModelName, kBoldModel, *image);
    ExpectShownAsWritten(win->LblROMVersion, kImgText, *image);
    ExpectShownAsWritten(win->LblCodePage, "<b>Alpha</b>", *image);
    // The international set names head the rows of the table.
    win->MnuSetINChar->trigger();
    ExpectShownAsWritten(win->LblCodeH[0], "<b>USA</b>", *image);
    ExpectShownAsWritten(win->LblCodeH[1], kImgText, *image);
    vxtest::Draw(win.get());
    EXPECT_FALSE(image->opened());
}

TEST_F(OutsideText, MessageBoxShowsItsTextAsWritten) {
    const QString text = "Cannot read " + kImgText + "\r\n" + kBoldModel;
    platform::Answer answer = platform::Answer::Ok;
    const vxtest::RealMsgBox box = vxtest::ShowRealMsgBox([&] {
        answer = platform::MsgBox(text, platform::Buttons::OkCancel, platform::Icon::Information, "Title");
    });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_FALSE(image->opened());
    EXPECT_EQ(answer, platform::Answer::Cancel);
}

// Every label of every window is plain text, so no text that reaches one
// later (a name, a file name, bytes of the image, a printer's reply) can be
// taken for markup. The windows are opened over the markup names, with a
// markup file name as the dialog parameter, and drawn.
TEST_F(OutsideText, EveryLabelOfEveryWindowIsPlainText) {
    int seen = 0;
    auto expectPlain = [&](QWidget *w, const char *name) {
        SCOPED_TRACE(name);
        const QList<QLabel *> labels = w->findChildren<QLabel *>();
        seen += int(labels.size());
        for (const QLabel *l : labels)
            EXPECT_EQ(l->textFormat(), Qt::PlainText) << '"' << qPrintable(l->text()) << '"';
        vxtest::Draw(w);
        EXPECT_FALSE(image->opened());
    };
    expectPlain(win.get(), "Main");
    using Make = std::function<std::unique_ptr<QDialog>(QWidget *)>;
    const std::vector<std::pair<const char *, Make>> windows = {
        {"DlgChgMR", [](QWidget *p) { return std::make_unique<DlgChgMR>(p); }},
        {"DlgFConv", [](QWidget *p) { return std::make_unique<DlgFConv>(p); }},
        {"DlgFntRD", [](QWidget *p) { return std::make_unique<DlgFntRD>(p); }},
        {"DlgOpen", [](QWidget *p) { return std::make_unique<DlgOpen>(p); }},
        {"DlgSave", [](QWidget *p) { return std::make_unique<DlgSave>(p); }},
        {"DlgTitle", [](QWidget *p) { return std::make_unique<DlgTitle>(p); }},
        {"DlgUsage", [](QWidget *p) { return std::make_unique<DlgUsage>(p); }},
        {"DlgEdit", [](QWidget *p) { return std::make_unique<DlgEdit>(p); }},
        {"DlgIFSet", [](QWidget *p) { return std::make_unique<DlgIFSet>(p); }},
        {"DlgNVUsr", [](QWidget *p) { return std::make_unique<DlgNVUsr>(p); }},
        {"DlgROMWR", [](QWidget *p) { return std::make_unique<DlgROMWR>(p); }},
        {"DlgTestP", [](QWidget *p) { return std::make_unique<DlgTestP>(p); }},
        {"DlgAdCP", [](QWidget *p) { return std::make_unique<DlgAdCP>(p); }},
        {"DlgAdMdl", [](QWidget *p) { return std::make_unique<DlgAdMdl>(p); }},
        {"DlgMKFDT", [](QWidget *p) { return std::make_unique<DlgMKFDT>(p); }},
        {"DlgMKMDT", [](QWidget *p) { return std::make_unique<DlgMKMDT>(p); }},
        {"DlgVData", [](QWidget *p) { return std::make_unique<DlgVData>(p); }},
        {"DlgKanji", [](QWidget *p) { return std::make_unique<DlgKanji>(p); }},
    };
    for (const auto &[name, make] : windows) {
        DlgParam = kImgText + ".txt";
        RomData[0] = RomData[1];
        std::unique_ptr<QDialog> dlg = make(win.get());
        expectPlain(dlg.get(), name);
    }
    EXPECT_GT(seen, 200);  // the windows were really looked through
}

}  // namespace
