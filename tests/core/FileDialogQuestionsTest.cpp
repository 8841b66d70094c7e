// The questions the file dialogs ask about a typed name, through the
// toolkit's real dialog driven by keys: replacing an existing file on a save
// (Save as, Font Convert's new file), a missing file on an open (Read Font
// data, File > Open's image, Font Convert's base file). A name written as
// markup is shown as written and the file it names is never opened; the
// answers keep their meaning. Typed folders, new names and existing files
// still go where they went.
#include "FileDialogQuestions.h"

#include "core/DlgFConv.h"
#include "core/DlgOpen.h"
#include "core/DlgSave.h"
#include "core/Handlers.h"

using namespace vx;
using vxtest::TypedName;
using vxtest::TypeNameInRealFileDialog;

namespace {

class FileDialogQuestions : public vxtest::MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        picture = std::make_unique<vxtest::WatchedPicture>(dir.path());
        ASSERT_TRUE(picture->ok());
        CommonDlgInitDir = dir.path();
    }
    // Save as: All ROM Data, Motorola style, in the folder of the open file.
    void DriveSaveAs() {
        CurRom = 1;
        RomCount = 1;
        RomData[1][SetNameRow] = "TM-T1;Ver 1.0";
        RomData[1][FlagsRow] = "0000";
        RomFileName = path("DEMO.hex");
        platform::SetModalDriver([](QDialog *dlg) {
            auto *d = qobject_cast<DlgSave *>(dlg);
            ASSERT_NE(d, nullptr);
            d->OptKindDataClick(0);
            d->OptDataStyleClick(0);
            d->CmdSaveClick();
        });
    }
    std::unique_ptr<vxtest::WatchedPicture> picture;
};

// Enter takes the question's default, No: the file stays as it was and the
// dialog stays open (then cancelled: nothing is saved). Y replaces it.
TEST_F(FileDialogQuestions, SaveAsOverAnExistingFileAsksBeforeReplacingIt) {
    const QString name = picture->name(".hex");
    const struct {
        Qt::Key answer;
        bool replaced;
    } cases[] = {{Qt::Key_Return, false}, {Qt::Key_Y, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.replaced ? "Yes" : "Enter");
        vxtest::WriteFile(path(name), "old\r\n");
        DriveSaveAs();
        const TypedName seen = TypeNameInRealFileDialog(name, c.answer, [] { Handlers.MnuFileSave(); });
        vxtest::ExpectReplaceQuestion(seen, name, "Save ROM data", *picture);
        EXPECT_EQ(seen.stayedOpen, !c.replaced);
        const QByteArray now = vxtest::ReadFile(path(name));
        if (c.replaced) {
            EXPECT_TRUE(now.startsWith("S0")) << now.left(40).constData();
            EXPECT_EQ(RomFileName, path(name));
            EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
        } else {
            EXPECT_EQ(now, "old\r\n");
            EXPECT_EQ(RomFileName, path("DEMO.hex"));
            EXPECT_EQ(win->StBar->panel1->text(), " Save the data");
        }
        EXPECT_FALSE(picture->opened());
    }
}

// A name that is not there: the message, Enter closes it, the dialog stays
// open (then cancelled: nothing is read or chosen).
TEST_F(FileDialogQuestions, OpeningAMissingFileSaysSoAndKeepsTheDialogOpen) {
    bool readDialog = false;
    platform::SetModalDriver([&](QDialog *dlg) {
        readDialog = true;
        dlg->reject();
    });
    CurCodePage = 1;
    FirstCode = 0x20;
    LastCode = 0x7F;
    const QString font = picture->name(".a");
    TypedName seen = TypeNameInRealFileDialog(font, Qt::Key_Return, [] { Handlers.MnuFileReadFont(); });
    vxtest::ExpectMissingFileMessage(seen, font, "Read Font Data", *picture);
    EXPECT_FALSE(readDialog);
    EXPECT_EQ(win->StBar->panel1->text(), " Read Font data");

    const QString rom = picture->name(".hex");
    {
        DlgOpen d;
        seen = TypeNameInRealFileDialog(rom, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdSelectFile, Qt::LeftButton); });
        vxtest::ExpectMissingFileMessage(seen, rom, "Open the ROM file", *picture);
        EXPECT_EQ(d.TxtROMFileName->text(), "");
    }
    EXPECT_FALSE(QFile::exists(path(font)));
    EXPECT_FALSE(QFile::exists(path(rom)));
}

// Font Convert asks both questions: replacing the convert file, and a base
// file that is not there.
TEST_F(FileDialogQuestions, FontConvertAsksAboutItsFiles) {
    const QString name = picture->name(".a");
    DlgFConv d;
    TypedName seen =
        TypeNameInRealFileDialog(name, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); });
    vxtest::ExpectMissingFileMessage(seen, name, "Open the Base File", *picture);
    EXPECT_EQ(d.LblBaseFile->text(), "");

    vxtest::WriteFile(path(name), "HD 4142\r\n");
    seen = TypeNameInRealFileDialog(name, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdNewFile, Qt::LeftButton); });
    vxtest::ExpectReplaceQuestion(seen, name, "Select the Convert File", *picture);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(d.LblNewFile->text(), "");
    seen = TypeNameInRealFileDialog(name, Qt::Key_Y, [&] { QTest::mouseClick(d.CmdNewFile, Qt::LeftButton); });
    vxtest::ExpectReplaceQuestion(seen, name, "Select the Convert File", *picture);
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_EQ(d.LblNewFile->text(), path(name));
    EXPECT_EQ(vxtest::ReadFile(path(name)), "HD 4142\r\n");  // chosen, not yet written
}

// What needs no question goes on as before, in both kinds of dialog: a
// typed folder opens it and the dialog stays; an existing file on an open
// and a new name on a save are taken at once.
TEST_F(FileDialogQuestions, NamesThatNeedNoQuestionAreTakenAsTyped) {
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    DlgFConv d;
    for (QPushButton *b : {d.CmdBaseFile, d.CmdNewFile}) {
        SCOPED_TRACE(b == d.CmdNewFile ? "save" : "open");
        CommonDlgInitDir = dir.path();
        const TypedName seen =
            TypeNameInRealFileDialog("sub", Qt::Key_Return, [&] { QTest::mouseClick(b, Qt::LeftButton); });
        EXPECT_TRUE(seen.dialogShown);
        EXPECT_FALSE(seen.asked);
        EXPECT_TRUE(seen.stayedOpen);
        EXPECT_EQ(seen.folderAfter, path("sub"));
    }
    EXPECT_EQ(d.LblBaseFile->text(), "");
    EXPECT_EQ(d.LblNewFile->text(), "");

    const QString base = picture->name(".a"), made = picture->name(".fna");
    vxtest::WriteFile(path(base), "HD 4142\r\n");
    CommonDlgInitDir = dir.path();
    TypedName seen =
        TypeNameInRealFileDialog(base, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); });
    EXPECT_TRUE(seen.dialogShown);
    EXPECT_FALSE(seen.asked);
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_EQ(d.LblBaseFile->text(), path(base));
    seen = TypeNameInRealFileDialog(made, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdNewFile, Qt::LeftButton); });
    EXPECT_TRUE(seen.dialogShown);
    EXPECT_FALSE(seen.asked);
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_EQ(d.LblNewFile->text(), path(made));
    EXPECT_FALSE(picture->opened());
}

}  // namespace
