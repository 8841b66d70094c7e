// Save as into a folder typed in the file dialog's name box, on a real
// display: Enter on the folder's path enters the folder and empties the box,
// so the name typed next is saved inside that folder.
#include "SmallRomSet.h"
#include "TestSupport.h"
#include "XDisplay.h"

#include "core/DlgSave.h"
#include "core/FileCont.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

using namespace vx;
namespace x = vxtest::x;

namespace {

// Counts the Return presses the toolkit has taken from the window system: a
// press counted has been handled by the next turn of the event loop.
class ReturnPresses : public QObject {
public:
    ReturnPresses() { qApp->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        // A key event goes to the window first, then down to its control.
        if (e->type() == QEvent::KeyPress && e->spontaneous() && o->isWindowType() &&
            static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

struct FolderCase {
    const char *name;
    bool absolute;      // the folder's whole path, or its name in the dialog's folder
    bool trailingSlash;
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
        platform::fileDialogScript().active = false;  // the real file dialog
        win->show();
    }
};

TEST_P(XSaveIntoTypedFolder, TheNextNameIsSavedInsideTheFolder) {
    const FolderCase c = GetParam();
    const QString folder = path("sub");
    const QString typed = (c.absolute ? folder : QStringLiteral("sub")) + (c.trailingSlash ? "/" : "");
    QPointer<QDialog> choice;
    QPointer<QFileDialog> fd;
    QLineEdit *nameBox = nullptr;
    QString nameAfterFolder = QStringLiteral("not entered");
    bool typedFolder = false;
    ReturnPresses returns;
    int returnsBefore = 0;
    x::Steps steps;
    steps.then("Save's choice is taken with Enter", [&] {
            choice = qobject_cast<DlgSave *>(QApplication::activeModalWidget());
            return choice && x::KeysTo(choice, QStringLiteral("Return"));
        })
        .then("the file dialog has the focus", [&] {
            fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            nameBox = fd ? fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            return nameBox && x::FocusWindow(fd);
        })
        .then("the typed folder is entered", [&] {
            if (!typedFolder) {
                returnsBefore = returns.count();
                x::Key(QStringLiteral("ctrl+a"));
                x::Type(typed);
                x::Key(QStringLiteral("Return"));
                typedFolder = true;
            }
            // Enter has been handled by now, and "Look in" is the folder.
            if (returns.count() == returnsBefore) return false;
            if (!fd || QDir(fd->directory()).absolutePath() != folder) return false;
            nameAfterFolder = nameBox->text();
            return true;
        })
        .then("the file's name is typed and Enter pressed", [&] {
            if (!x::FocusWindow(fd)) return false;
            x::Type(QStringLiteral("x.hex"));
            x::Key(QStringLiteral("Return"));
            return true;
        });
    steps.start();
    win->MnuFileSave->trigger();
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    EXPECT_FALSE(fd) << "the file dialog was left open";
    EXPECT_EQ(nameAfterFolder.toStdString(), "") << "entering the folder empties the name box";
    EXPECT_TRUE(QFile::exists(folder + "/x.hex")) << "saved inside the folder";
    EXPECT_FALSE(QFile::exists(path("subx.hex"))) << "not beside it";
    EXPECT_EQ(RomFileName.toStdString(), (folder + "/x.hex").toStdString()) << "the window takes the file saved";
}

INSTANTIATE_TEST_SUITE_P(Save, XSaveIntoTypedFolder,
                         ::testing::Values(FolderCase{"WholePath", true, false},
                                           FolderCase{"WholePathWithSlash", true, true},
                                           FolderCase{"NameInTheFolder", false, false}),
                         [](const ::testing::TestParamInfo<FolderCase> &i) { return std::string(i.param.name); });

}  // namespace
