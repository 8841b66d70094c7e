// The file dialog's own questions on a real display: each is a window of its
// own over the dialog, which lies over the main window, and the X server's
// screen shows it as the box draws itself, with its text.
#include "TestSupport.h"
#include "XDisplay.h"

#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>

using namespace vx;
namespace x = vxtest::x;

namespace {

// One case of the test: name names the case, save asks for a Save dialog rather than an Open one,
// how picks the user's action, and text is the box's text the test expects.
struct Question {
    const char *name;
    bool save;
    // DoubleClickFile double-clicks exists.hex in the list, TypeName types missing.hex and presses
    // Return, and DeleteKey clicks exists.hex once and presses Delete.
    enum { DoubleClickFile, TypeName, DeleteKey } how;
    const char *text;  // what the box says about exists.hex or missing.hex
};

// Lets gtest print a case by its name alone.
void PrintTo(const Question &q, std::ostream *os) { *os << q.name; }

class XQuestions : public vxtest::MainFixture, public ::testing::WithParamInterface<Question> {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        platform::fileDialogScript().active = false;  // the real file dialog
        // exists.hex lies in the folder the dialog opens on, so the list shows it for
        // DoubleClickFile and DeleteKey; the last check of the test sees that it is still there.
        vxtest::WriteFile(path("exists.hex"), "S9030000FC\r\n");
        win->show();
    }
    // The visible view of the file list and where a file lies in it, once
    // the dialog has listed it.
    static bool FilePlace(QFileDialog *fd, const QString &file, QPoint *global) {
        // Until this model has listed the file, the result is false and the step is tried again on
        // a later turn.
        auto *model = fd->findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
        if (!model) return false;
        for (auto *view : fd->findChildren<QAbstractItemView *>()) {
            if (!view->isVisible() || view->model() == nullptr) continue;
            const QModelIndex source = model->index(file);
            if (!source.isValid()) return false;
            auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
            // A view may show a proxy over the model, so the row is mapped into the view's own
            // model before its rectangle is asked for.
            const QModelIndex row = proxy ? proxy->mapFromSource(source) : source;
            const QRect r = view->visualRect(row);
            // A view where the row is not mapped or not laid out yet is skipped for the next
            // visible view; the point taken is 12 pixels in from the row's left edge, at its
            // middle height.
            if (!row.isValid() || r.isEmpty()) continue;
            *global = view->viewport()->mapToGlobal(QPoint(r.left() + 12, r.center().y()));
            return true;
        }
        return false;
    }
};

TEST_P(XQuestions, TheScreenShowsTheBoxWithItsText) {
    const Question q = GetParam();
    QPointer<QFileDialog> fd;
    QPointer<QMessageBox> box;
    QString boxText;
    // Starts at 1.0, so the check below fails if the box was never compared.
    double differing = 1.0;
    x::Ink ink;
    // The step is tried on every turn until the box comes up, so acted keeps the action from being
    // sent twice.
    bool acted = false, answered = false;
    x::PaintLog paints;
    x::Inputs inputs;
    x::Steps steps;
    steps.then("the file dialog has the focus", [&] {
            fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            return fd && x::FocusWindow(fd);
        })
        .then("the question is asked", [&] {
            if (!acted) {
                QPoint file;
                switch (q.how) {
                case Question::DoubleClickFile:
                    if (!FilePlace(fd, path("exists.hex"), &file)) return false;
                    x::ClickAt(file, 2);
                    break;
                case Question::TypeName:
                    x::Type(QStringLiteral("missing.hex"));
                    x::Key(QStringLiteral("Return"));
                    break;
                case Question::DeleteKey:
                    if (!FilePlace(fd, path("exists.hex"), &file)) return false;
                    x::ClickAt(file);
                    x::Key(QStringLiteral("Delete"));
                    break;
                }
                acted = true;
            }
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && static_cast<QWidget *>(box.data()) != fd.data();
        })
        .then("the box has drawn itself", [&] {
            // The box's paint was logged on an earlier turn, so its pixels have reached the X
            // server before the screen is read.
            if (!x::Exposed(box) || !paints.painted(box)) return false;
            boxText = box->text();
            const QImage screen = x::ScreenOf(box);
            const QImage drawn = box->grab().toImage();
            // Pixels count as differing when a channel differs by more than 48; below one percent
            // must differ.
            differing = x::DifferingShare(screen, drawn);
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                ink = x::InkIn(screen, QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
            return true;
        })
        .then("the question is answered", [&] {
            if (!answered && x::FocusWindow(box)) {
                x::Key(QStringLiteral("Escape"));  // No, or OK
                answered = true;
            }
            // box is a QPointer, so it turns null once the box is deleted; the step waits for
            // that.
            return answered && !box;
        })
        .then("the file dialog is cancelled", [&] {
            return inputs.closes(fd, "Escape in the file dialog", Qt::Key_Escape,
                                 [&] { return x::KeysTo(fd, QStringLiteral("Escape")); });
        });
    // The timer must run before CommonDlg, whose modal loop is what runs the steps.
    steps.start();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Questions");
    req.filter = QStringLiteral("ROM File (*.hex)|*.hex");
    req.initDir = dir.path();
    req.save = q.save;
    const platform::FileDialogResult r = platform::CommonDlg(req);
    EXPECT_TRUE(steps.done()) << "waiting for: " << steps.waitingFor();
    // The dialog ended on Escape, so no file is returned.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(boxText, QString::fromUtf8(q.text));
    EXPECT_LT(differing, 0.01) << "the screen does not show the box as it draws itself";
    // The text lies on the screen: dark ink on the light ground of the box.
    EXPECT_GT(ink.dark, 30);
    EXPECT_GT(ink.light, ink.dark);
    // Neither answer removes or replaces the file.
    EXPECT_TRUE(QFile::exists(path("exists.hex")));
}

// Each case's test name is its name field.
INSTANTIATE_TEST_SUITE_P(
    FileDialog, XQuestions,
    ::testing::Values(Question{"ReplaceOnSave", true, Question::DoubleClickFile,
                               "exists.hex already exists.\nDo you want to replace it?"},
                      Question{"FileNotFoundOnOpen", false, Question::TypeName,
                               "missing.hex\nFile not found.\nPlease verify the correct file name was given."},
                      Question{"DeleteFromTheList", false, Question::DeleteKey,
                               "Are you sure you want to delete 'exists.hex'?"}),
    [](const ::testing::TestParamInfo<Question> &i) { return std::string(i.param.name); });

}  // namespace
