// Save as into a folder typed in the file dialog's name box, on a real
// display, typed key by key as a user types it: the toolkit's completion
// list comes up under the box, and however the folder is then entered (Enter
// with the list open, Enter after Escape has closed the list, Down to pick
// the folder in the list first), the folder is entered and the box is emptied, so the name
// typed next is saved inside that folder.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/DlgSave.h"
#include "core/FileCont.h"

#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

using namespace vx;
namespace x = vxtest::x;

namespace {

// How the user enters the folder once its path is typed and the completion
// list is shown.
enum class Entry {
    EnterWithTheListOpen,
    EnterAfterEscape,  // Escape closes the list, then Enter
    ChosenInTheList,   // the typed text lacks the name's end; Down picks it in the list
};

struct FolderCase {
    const char *name;
    bool absolute;      // the folder's whole path, or its name in the dialog's folder
    bool trailingSlash;
    Entry entry;
};
void PrintTo(const FolderCase &c, std::ostream *os) { *os << c.name; }

class XSaveIntoTypedFolder : public vxtest::MainFixture, public ::testing::WithParamInterface<FolderCase> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        vxtest::RegisterSmallSet();
        vxtest::WriteFile(path("font.hex"), vxtest::SmallRomText());
        CurRom = 1;
        RomFileName = path("font.hex");
        ASSERT_TRUE(OpenRomFile());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        // Something in the folder, so that its path with "/" lists it.
        vxtest::WriteFile(path("sub/inside.hex"), "x");
        platform::fileDialogScript().active = false;  // the real file dialog
        win->show();
    }
};

TEST_P(XSaveIntoTypedFolder, TheNextNameIsSavedInsideTheFolder) {
    const FolderCase c = GetParam();
    const QString folder = path("sub");
    QString typed = (c.absolute ? folder : QStringLiteral("sub")) + (c.trailingSlash ? "/" : "");
    if (c.entry == Entry::ChosenInTheList) typed.chop(1);  // "…/su": the list completes it
    QPointer<QDialog> choice;
    QPointer<QFileDialog> fd;
    QPointer<QLineEdit> nameBox;
    QPointer<QWidget> list;  // the completion list
    QString nameBeforeNext = QStringLiteral("not entered");
    bool typedPath = false;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("Save's choice is taken with Enter", [&] {
            choice = qobject_cast<DlgSave *>(QApplication::activeModalWidget());
            return choice && x::KeysTo(choice, QStringLiteral("Return"));
        })
        .then("the file dialog has the focus", [&] {
            fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            nameBox = fd ? fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!nameBox || !nameBox->completer() || !x::FocusWindow(fd)) return false;
            list = nameBox->completer()->popup();
            inputs.watch(fd);
            return true;
        })
        .then("the path is typed and the completion list is shown", [&] {
            if (!typedPath) {
                x::Key(QStringLiteral("ctrl+a"));
                x::Type(typed);
                typedPath = true;
            }
            return x::Exposed(list);
        });
    if (c.entry == Entry::EnterAfterEscape)
        steps.then("Escape closes the completion list", [&] {
            return inputs.handled("Escape", Qt::Key_Escape, [] {
                       x::Key(QStringLiteral("Escape"));
                       return true;
                   }) &&
                   !list->isVisible();
        });
    if (c.entry == Entry::ChosenInTheList)
        steps.then("Down picks the folder in the completion list", [&] {
            return inputs.handled("Down", Qt::Key_Down, [] {
                       x::Key(QStringLiteral("Down"));
                       return true;
                   }) &&
                   QFileInfo(QDir(fd->directory()), nameBox->text()).absoluteFilePath() == folder;
        });
    steps.then("Enter enters the folder", [&] {
            return inputs.handled("Enter on the folder", Qt::Key_Return, [] {
                       x::Key(QStringLiteral("Return"));
                       return true;
                   }) &&
                   fd && QDir(fd->directory()).absolutePath() == folder;
        })
        .then("the file's name is typed", [&] {
            if (!x::FocusWindow(fd)) return false;
            nameBeforeNext = nameBox->text();
            x::Type(QStringLiteral("x.hex"));
            return true;
        })
        .then("Enter saves it", [&] {
            return inputs.closes(fd, "Enter on the name", Qt::Key_Return, [] {
                x::Key(QStringLiteral("Return"));
                return true;
            });
        });
    steps.start();
    win->MnuFileSave->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_EQ(inputs.closedOn(), "Enter on the name") << "the file dialog closed on another input";
    EXPECT_EQ(nameBeforeNext.toStdString(), "") << "entering the folder empties the name box";
    EXPECT_TRUE(QFile::exists(folder + "/x.hex")) << "saved inside the folder";
    EXPECT_FALSE(QFile::exists(path("subx.hex"))) << "not beside it";
    EXPECT_EQ(RomFileName.toStdString(), (folder + "/x.hex").toStdString()) << "the window takes the file saved";
}

INSTANTIATE_TEST_SUITE_P(
    Save, XSaveIntoTypedFolder,
    ::testing::Values(FolderCase{"WholePathEnterWithTheListOpen", true, false, Entry::EnterWithTheListOpen},
                      FolderCase{"WholePathEnterAfterEscape", true, false, Entry::EnterAfterEscape},
                      FolderCase{"WholePathChosenInTheList", true, false, Entry::ChosenInTheList},
                      FolderCase{"WholePathWithSlashEnterWithTheListOpen", true, true, Entry::EnterWithTheListOpen},
                      FolderCase{"NameInTheFolderEnterWithTheListOpen", false, false, Entry::EnterWithTheListOpen},
                      FolderCase{"NameInTheFolderChosenInTheList", false, false, Entry::ChosenInTheList}),
    [](const ::testing::TestParamInfo<FolderCase> &i) { return std::string(i.param.name); });

}  // namespace
