// The questions the file dialogs ask about a typed name, through the
// toolkit's real dialog driven by keys: replacing an existing file on a save
// (Save as, Font Convert's new file), a missing file on an open (Read Font
// data, File > Open's image, Font Convert's base file). A name written as
// markup is shown as written and the file it names is never opened; the
// answers keep their meaning. Typed folders, new names and existing files
// still go where they went. The same holds for the other questions the
// dialog asks with a name in them: deleting a file of its list (the Delete
// key or the list's menu), a file in a write-protected folder, and a folder
// chosen in "Look in" that is no longer there.
#include "FileDialogQuestions.h"

#include "core/DlgFConv.h"
#include "core/DlgOpen.h"
#include "core/DlgSave.h"
#include "core/Handlers.h"

#include <QComboBox>
#include <QListView>
#include <QUrl>

#include <linux/capability.h>
#include <linux/securebits.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// A typed name longer than the file system allows: Enter says so in a box
// over the dialog, whether the toolkit greyed out Save (over 255 characters)
// or let it through (255 characters or fewer, but over 255 bytes), and the
// dialog stays open; nothing is saved. A name of 255 bytes is taken.
TEST_F(FileDialogQuestions, ANameTooLongForTheFileSystemSaysSo) {
    const struct {
        const char *name;
        QString typed;
        bool tooLong;
    } cases[] = {
        {"300 letters", QString(296, QLatin1Char('n')) + ".hex", true},
        {"200 letters of two bytes each", QString(196, QChar(0xE9)) + ".hex", true},
        {"255 bytes", QString(251, QLatin1Char('n')) + ".hex", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DriveSaveAs();
        // Typed key by key as a keyboard gives them, each key with its text
        // (the key codes of Latin-1 letters are their upper-case code points).
        const TypedName seen = vxtest::InRealFileDialog(
            Qt::Key_Return,
            [&](QFileDialog *, TypedName &) {
                QWidget *box = QApplication::focusWidget();
                for (const QChar ch : c.typed)
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
                vxtest::PressKey(Qt::Key_Return);
                return true;
            },
            [] { Handlers.MnuFileSave(); });
        EXPECT_TRUE(seen.dialogShown);
        EXPECT_EQ(seen.asked, c.tooLong);
        if (c.tooLong) {
            EXPECT_EQ(seen.text, "The file name is too long.");
            EXPECT_EQ(seen.format, Qt::PlainText);
            EXPECT_TRUE(seen.overDialog);
            EXPECT_EQ(seen.title, "Save ROM data");
            EXPECT_TRUE(seen.stayedOpen);
            EXPECT_EQ(win->StBar->panel1->text(), " Save the data");
        } else {
            EXPECT_FALSE(seen.stayedOpen);
            EXPECT_EQ(win->StBar->panel1->text(), " File was completed.");
        }
        EXPECT_EQ(QFile::exists(path(c.typed)), !c.tooLong);
    }
}

// Deleting a file of the dialog's list, with the Delete key or the list's
// menu, in an open and in a save dialog: the question shows the name as
// written, No is its default and keeps the file, Yes deletes it; the dialog
// stays open either way.
TEST_F(FileDialogQuestions, DeletingAFileOfTheListAsksAboutItAsWritten) {
    const struct {
        const char *what;
        vxtest::DeleteBy by;
        Qt::Key answer;
        bool save;
    } cases[] = {
        {"Delete key, Enter", vxtest::DeleteBy::Key, Qt::Key_Return, false},
        {"Delete key, Yes", vxtest::DeleteBy::Key, Qt::Key_Y, false},
        {"menu, Enter", vxtest::DeleteBy::Menu, Qt::Key_Return, true},
        {"menu, Yes", vxtest::DeleteBy::Menu, Qt::Key_Y, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = picture->name(c.save ? ".hex" : ".a");  // a file the dialog lists
        vxtest::WriteFile(path(name), "old\r\n");
        CommonDlgInitDir = dir.path();
        DlgFConv d;
        if (c.save) DriveSaveAs();
        const TypedName seen = vxtest::DeleteInRealFileDialog(name, c.by, c.answer, [&] {
            if (c.save)
                Handlers.MnuFileSave();
            else
                QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton);
        });
        EXPECT_TRUE(seen.dialogShown);
        EXPECT_TRUE(seen.asked);
        EXPECT_EQ(seen.boxes, 1);
        EXPECT_TRUE(seen.overDialog);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.title, "Delete");
        EXPECT_EQ(seen.text, "Are you sure you want to delete '" + name + "'?");
        EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        EXPECT_TRUE(seen.stayedOpen);
        EXPECT_EQ(QFile::exists(path(name)), c.answer != Qt::Key_Y);
        EXPECT_EQ(d.LblBaseFile->text(), "");
        if (c.save) {  // cancelled afterwards: nothing saved
            EXPECT_EQ(RomFileName, path("DEMO.hex"));
            EXPECT_EQ(win->StBar->panel1->text(), " Save the data");
        }
        EXPECT_FALSE(picture->opened()) << "the question opened the file its name names";
    }
}

// Two files of the list deleted at once: the dialog asks about one at a
// time. No (Enter, the default) ends the deletion there: nothing more is
// asked and both files stay. Yes to each deletes both.
TEST_F(FileDialogQuestions, DeletingTwoFilesStopsAtTheFirstNo) {
    const struct {
        const char *what;
        Qt::Key answer;
        int questions;
        bool deleted;
    } cases[] = {{"Enter", Qt::Key_Return, 1, false}, {"Yes", Qt::Key_Y, 2, true}};
    const QStringList names{"one.a", "two.a"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &name : names) vxtest::WriteFile(path(name), "HD 4142\r\n");
        CommonDlgInitDir = dir.path();
        DlgFConv d;
        const TypedName seen = vxtest::DeleteInRealFileDialog(
            names, vxtest::DeleteBy::Key, c.answer, [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); });
        EXPECT_TRUE(seen.asked);
        EXPECT_EQ(seen.boxes, c.questions);
        EXPECT_EQ(seen.title, "Delete");
        EXPECT_TRUE(seen.text == "Are you sure you want to delete 'one.a'?" ||
                    seen.text == "Are you sure you want to delete 'two.a'?")
            << qPrintable(seen.text);
        EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        EXPECT_TRUE(seen.stayedOpen);
        for (const QString &name : names) EXPECT_EQ(QFile::exists(path(name)), !c.deleted) << qPrintable(name);
        EXPECT_EQ(d.LblBaseFile->text(), "");
    }
}

// While one lives, this thread and the threads it starts meanwhile (the
// file dialog's model gathers its files' details in one) are held to the
// permission bits of files and folders, also when run by root: root's
// override of them is set aside. The toolkit tells what the user may write
// by access(), which gives root its permitted capabilities back unless the
// secure bit that keeps them as they are is set; both are restored at the
// end. Run by another user, the bits hold already and nothing is changed.
class HeldToPermissionBits {
public:
    HeldToPermissionBits() {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        bits_ = prctl(PR_GET_SECUREBITS);
        if (bits_ < 0 || prctl(PR_SET_SECUREBITS, bits_ | SECBIT_NO_SETUID_FIXUP) != 0) return;
        bitsSet_ = true;
        if (syscall(SYS_capget, &head_, caps_) != 0) return;
        __user_cap_data_struct lowered[2] = {caps_[0], caps_[1]};
        lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        if (syscall(SYS_capset, &head_, lowered) != 0) return;
        lowered_ = ok_ = true;
    }
    ~HeldToPermissionBits() {
        if (lowered_) syscall(SYS_capset, &head_, caps_);
        if (bitsSet_) prctl(PR_SET_SECUREBITS, bits_);
    }
    HeldToPermissionBits(const HeldToPermissionBits &) = delete;
    HeldToPermissionBits &operator=(const HeldToPermissionBits &) = delete;
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct head_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps_[2]{};
    int bits_ = 0;
    bool bitsSet_ = false, lowered_ = false, ok_ = false;
};

// A file in a folder the user may not write to: the dialog asks about that
// first, in exactly the toolkit's words, No by default, and the file stays.
// Run by a user who may write to any folder (root), the folder is not
// write-protected for them and the dialog asks its ordinary question
// instead; held to the folder's permission bits, root is asked as any
// other user.
TEST_F(FileDialogQuestions, DeletingFromAWriteProtectedFolderAsksAboutThatAsWritten) {
    const QString name = picture->name(".a");
    ASSERT_TRUE(QDir().mkpath(path("locked")));
    const QString locked = path("locked/" + name);
    vxtest::WriteFile(locked, "HD 4142\r\n");
    QFile folder(path("locked"));
    const QFile::Permissions was = folder.permissions();
    ASSERT_TRUE(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    for (const bool heldToBits : {false, true}) {
        SCOPED_TRACE(heldToBits ? "held to the permission bits" : "as run");
        std::optional<HeldToPermissionBits> held;
        if (heldToBits) {
            held.emplace();
            // A machine that keeps root from lowering its own capabilities
            // cannot show root a write-protected folder; the plain user's
            // case needs no lowering and runs wherever the tests run.
            if (!held->ok()) {
                held.reset();
                ASSERT_TRUE(folder.setPermissions(was));
                GTEST_SKIP() << "root's override of permission bits cannot be set aside here";
            }
        }
        const bool protectedForUs = !QFileInfo(path("locked")).isWritable();
        if (heldToBits) EXPECT_TRUE(protectedForUs);
        CommonDlgInitDir = path("locked");
        DlgFConv d;
        const TypedName seen = vxtest::DeleteInRealFileDialog(
            name, vxtest::DeleteBy::Key, Qt::Key_Return, [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); });
        held.reset();
        EXPECT_TRUE(seen.asked);
        EXPECT_EQ(seen.boxes, 1);
        EXPECT_TRUE(seen.overDialog);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.title, "Delete");
        if (protectedForUs)
            EXPECT_EQ(seen.text, "'" + name + "' is write protected.\nDo you want to delete it anyway?")
                << qPrintable(seen.text);
        else
            EXPECT_EQ(seen.text, "Are you sure you want to delete '" + name + "'?") << qPrintable(seen.text);
        EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        EXPECT_TRUE(seen.stayedOpen);
        EXPECT_TRUE(QFile::exists(locked));
        EXPECT_FALSE(picture->opened()) << "the question opened the file its name names";
    }
    folder.setPermissions(was);
}

// "Look in" lists the folder the dialog shows and those above it; one that
// is gone by the time it is chosen (removed meanwhile, or a recent place
// removed since) gets the message with its path as written, and the dialog
// stays where it was.
TEST_F(FileDialogQuestions, ChoosingAFolderThatIsGoneSaysSoAsWritten) {
    const QString name = picture->name("");
    const QString gone = path(name);
    ASSERT_TRUE(QDir().mkpath(gone));
    CommonDlgInitDir = gone;
    DlgFConv d;
    const TypedName seen = vxtest::InRealFileDialog(
        Qt::Key_Return,
        [&](QFileDialog *fd, TypedName &) {
            auto *lookIn = fd->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
            if (!lookIn || !lookIn->isVisible()) return false;
            QTest::mouseClick(lookIn, Qt::LeftButton);  // the list comes up at once
            if (!lookIn->view()->isVisible()) return false;
            int row = -1;
            for (int i = 0; i < lookIn->count(); ++i)
                if (lookIn->itemText(i) == gone) row = i;
            // The list opens on the folder shown; Enter chooses it.
            if (row < 0 || lookIn->view()->currentIndex().row() != row || !QDir().rmdir(gone)) {
                lookIn->hidePopup();
                return false;
            }
            // The list closes and then reports the choice; the dialog's
            // handler has run once it is reported.
            bool chosen = false;
            QObject::connect(lookIn, &QComboBox::textActivated, fd, [&] { chosen = true; });
            vxtest::PressKey(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }, vxtest::kHangSeconds * 1000));
            return true;
        },
        [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); });
    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.boxes, 1);
    EXPECT_TRUE(seen.overDialog);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, "Open the Base File");
    EXPECT_TRUE(seen.text.startsWith(gone + "\nDirectory not found.")) << qPrintable(seen.text);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(d.LblBaseFile->text(), "");
    EXPECT_FALSE(picture->opened()) << "the message opened the file its name names";
}

// A folder the dialog was left in comes up in a later dialog's "Look in"
// list as a recent place. Removed since, with a plain file of the same name
// made in its place, it is no folder to enter: choosing it gets the message
// with its path as written, and the dialog stays where it was.
TEST_F(FileDialogQuestions, ChoosingARecentPlaceThatIsNowAFileSaysTheFolderIsGone) {
    const QString name = picture->name("");
    const QString place = path(name);
    ASSERT_TRUE(QDir().mkpath(place));
    DlgFConv d;
    const auto openBase = [&] { QTest::mouseClick(d.CmdBaseFile, Qt::LeftButton); };
    // Typed in, the folder is entered; the dialog is cancelled there.
    TypedName seen = TypeNameInRealFileDialog(name, Qt::Key_Return, openBase);
    ASSERT_EQ(seen.folderAfter, place);

    CommonDlgInitDir = dir.path();
    bool listed = false;
    seen = vxtest::InRealFileDialog(
        Qt::Key_Return,
        [&](QFileDialog *fd, TypedName &) {
            auto *lookIn = fd->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
            if (!lookIn || !lookIn->isVisible()) return false;
            QTest::mouseClick(lookIn, Qt::LeftButton);  // the list comes up at once, filled
            if (!lookIn->view()->isVisible()) return false;
            int row = -1;
            for (int i = 0; i < lookIn->count(); ++i)
                if (lookIn->itemData(i, Qt::UserRole + 1).toUrl() == QUrl::fromLocalFile(place)) row = i;
            listed = row >= 0;
            // Down to the recent place, over the heading of the recent places.
            for (int i = 0; listed && i < lookIn->count() && lookIn->view()->currentIndex().row() != row; ++i)
                vxtest::PressKey(Qt::Key_Down);
            if (!listed || lookIn->view()->currentIndex().row() != row || !QDir().rmdir(place)) {
                lookIn->hidePopup();
                return true;
            }
            vxtest::WriteFile(place, "HD 4142\r\n");
            // The list closes and then reports the choice; the dialog's
            // handler has run once it is reported.
            bool chosen = false;
            QObject::connect(lookIn, &QComboBox::textActivated, fd, [&] { chosen = true; });
            vxtest::PressKey(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }, vxtest::kHangSeconds * 1000));
            return true;
        },
        openBase);
    ASSERT_TRUE(listed) << "the folder is not a recent place of the next dialog";
    EXPECT_TRUE(QFileInfo(place).isFile());
    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.boxes, 1);
    EXPECT_TRUE(seen.overDialog);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.title, "Open the Base File");
    EXPECT_EQ(seen.text, place + "\nDirectory not found.\nPlease verify the correct directory name was given.")
        << qPrintable(seen.text);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    EXPECT_TRUE(seen.stayedOpen);
    EXPECT_EQ(seen.folderAfter, dir.path()) << qPrintable(seen.folderAfter);
    EXPECT_EQ(d.LblBaseFile->text(), "");
    EXPECT_FALSE(picture->opened()) << "the message opened the file its name names";
}

}  // namespace
