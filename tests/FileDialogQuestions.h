// A file name typed into the toolkit's real file dialog, and the question the
// dialog asks about it: whether to replace an existing file on a save, or
// that the file is missing on an open. The names are markup whose picture is
// a watched file in a folder the dialog does not show: a question that
// renders the name as rich text opens that file, one that shows the name as
// written does not.
#pragma once

#include "OutsideText.h"

#include <QContextMenuEvent>
#include <QAbstractItemView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vxtest {

// "<img src=&#47;...&#47;m.png>" + suffix: a file name that holds no slash
// and, rendered as rich text, names the picture's absolute path.
inline QString PictureName(const QString &picture, const QString &suffix) {
    QString src = QFileInfo(picture).absoluteFilePath();
    src.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
    return QStringLiteral("<img src=") + src + QStringLiteral(">") + suffix;
}

// What the file dialog and its question box did.
struct TypedName {
    bool dialogShown = false;
    QString nameBox;                 // objectName of the control the name was typed into
    bool asked = false;              // a question box came up
    int boxes = 0;                   // how many came up
    QString title, text;             // its title and text
    Qt::TextFormat format = Qt::AutoText;
    bool overDialog = false;         // the box is a window of the file dialog
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool stayedOpen = false;         // the file dialog was still open after the answer
    QString folderAfter;             // the dialog's folder then
};

// Runs open with the real file dialog instead of the scripted one (message
// boxes stay as they were). Once the dialog is up and has the focus, act
// does in it what a user does (it returns false while what it works on is
// not there yet, and is tried again). Every question box that comes up is
// drawn once it has the focus and answered with the key answer (Enter takes
// its default button); the first is read. If the dialog is still open
// afterwards, Escape cancels it once it has the focus back. Each step waits
// for the window it works on; open is bounded as a hang.
inline TypedName InRealFileDialog(Qt::Key answer, const std::function<bool(QFileDialog *, TypedName &)> &act,
                                  const std::function<void()> &open) {
    auto &script = vx::platform::fileDialogScript();
    const bool wasActive = script.active;
    script.active = false;
    TypedName seen;
    QTimer ask;  // looks for question boxes while the dialog's own handlers run
    QPointer<QMessageBox> answered;
    ask.setInterval(10);
    QObject::connect(&ask, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == answered) return;  // a letter's button clicks once its animation ends
        if (!box->isActiveWindow() || !box->isAncestorOf(QApplication::focusWidget())) return;
        if (!seen.asked) {
            seen.asked = true;
            seen.title = box->windowTitle();
            if (auto *l = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                seen.text = l->text();
                seen.format = l->textFormat();
            }
            seen.overDialog = qobject_cast<QFileDialog *>(box->parentWidget()) != nullptr;
            seen.defaultButton =
                box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        }
        ++seen.boxes;
        Draw(box);
        answered = box;
        PressKey(answer);
    });
    QTimer look;  // looks for the file dialog as long as open runs
    look.setInterval(10);
    bool done = false;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fd) return;
        if (done && !fd->isActiveWindow()) {
            // A window manager gives the focus back to the dialog when the
            // box closes; the offscreen platform leaves no window active.
            fd->activateWindow();
            return;
        }
        if (!fd->isActiveWindow()) return;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !fd->isAncestorOf(focus)) return;
        if (done) {
            // Back in the dialog after the answer, once it has the focus
            // again: Escape, as often as it takes (the first may only close
            // the name box's completion list or a popup).
            PressKey(Qt::Key_Escape);
            if (!fd->isVisible()) look.stop();
            return;
        }
        if (!seen.dialogShown) {
            seen.dialogShown = true;
            seen.nameBox = focus->objectName();
        }
        ask.start();
        done = act(fd, seen);
        ask.stop();
        if (!done) return;
        seen.stayedOpen = fd->isVisible() && QApplication::activeModalWidget() == fd;
        seen.folderAfter = fd->directory().absolutePath();
        if (!seen.stayedOpen) look.stop();
    });
    look.start();
    {
        HangWatchdog watchdog("the real file dialog");
        open();
    }
    script.active = wasActive;
    return seen;
}

// Types name into the focused control of the real file dialog and presses
// Enter, as a user does; a question box is answered with answer.
inline TypedName TypeNameInRealFileDialog(const QString &name, Qt::Key answer, const std::function<void()> &open) {
    return InRealFileDialog(
        answer,
        [&](QFileDialog *, TypedName &) {
            QTest::keyClicks(QApplication::focusWidget(), name);
            PressKey(Qt::Key_Return);
            return true;
        },
        open);
}

// How the user asks the dialog to delete a file of its list.
enum class DeleteBy { Key, Menu };

// Clicks the files named fileNames in the real file dialog's list (the list
// or the detail view, whichever it shows), once the list shows them, the
// first alone and each further one with Ctrl held, and deletes them with the
// Delete key or the list's context menu; each question is answered with
// answer. The program's dialogs choose one file, and the toolkit's list then
// holds one selected file; for several the dialog is made one that chooses
// several, as the toolkit's list then takes them.
inline TypedName DeleteInRealFileDialog(const QStringList &fileNames, DeleteBy by, Qt::Key answer,
                                        const std::function<void()> &open) {
    return InRealFileDialog(
        answer,
        [&](QFileDialog *fd, TypedName &) {
            if (fileNames.size() > 1) fd->setFileMode(QFileDialog::ExistingFiles);
            QAbstractItemView *list = nullptr;
            for (const char *view : {"listView", "treeView"})
                if (auto *v = fd->findChild<QAbstractItemView *>(QLatin1String(view)); v && v->isVisible()) list = v;
            if (!list) return false;
            QRect at;
            for (const QString &fileName : fileNames) {
                QModelIndex item;
                for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                    const QModelIndex i = list->model()->index(row, 0, list->rootIndex());
                    if (i.data().toString() == fileName) item = i;
                }
                at = item.isValid() ? list->visualRect(item) : QRect();
                if (at.isEmpty()) return false;  // not listed yet
                QTest::mouseClick(list->viewport(), Qt::LeftButton,
                                  fileName == fileNames.first() ? Qt::NoModifier : Qt::ControlModifier, at.center());
                if (QApplication::focusWidget() != list || !list->selectionModel()->isSelected(item)) return false;
            }
            if (list->selectionModel()->selectedRows().size() != fileNames.size()) return false;
            if (by == DeleteBy::Key) {
                PressKey(Qt::Key_Delete);
                return true;
            }
            // The list's menu runs its own event loop: its Delete is
            // clicked once it is up, and the question comes up from there.
            QTimer pick;
            pick.setInterval(10);
            QObject::connect(&pick, &QTimer::timeout, [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return;
                pick.stop();
                QAction *del = nullptr;
                for (QAction *a : menu->actions())
                    if (a->objectName() == QLatin1String("qt_delete_action") && a->isEnabled()) del = a;
                if (del)
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(del).center());
                else
                    menu->close();
            });
            pick.start();
            QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at.center(), list->viewport()->mapToGlobal(at.center()));
            QApplication::sendEvent(list->viewport(), &menuAsked);
            return true;
        },
        open);
}

// The same for the one file named fileName.
inline TypedName DeleteInRealFileDialog(const QString &fileName, DeleteBy by, Qt::Key answer,
                                        const std::function<void()> &open) {
    return DeleteInRealFileDialog(QStringList{fileName}, by, answer, open);
}

// A watched picture in a folder of its own beside the files the dialogs show.
class WatchedPicture {
public:
    explicit WatchedPicture(const QString &folder)
        : path_(QDir(folder).filePath(QStringLiteral("outside/m.png"))),
          made_(QDir().mkpath(QFileInfo(path_).absolutePath())), image_(path_) {}
    bool ok() const { return made_ && image_.ok(); }
    bool opened() { return image_.opened(); }
    // A file name naming the picture as markup, ending in suffix.
    QString name(const QString &suffix) const { return PictureName(path_, suffix); }

private:
    QString path_;
    bool made_;
    WatchedImage image_;
};

// The checks every case makes: the dialog came up with the name box
// focused, the question box came up over it showing the name as written,
// and nothing opened the picture.
inline void ExpectAskedAsWritten(const TypedName &seen, const QString &name, WatchedPicture &picture) {
    EXPECT_TRUE(seen.dialogShown);
    EXPECT_EQ(seen.nameBox, "fileNameEdit");
    EXPECT_TRUE(seen.asked);
    EXPECT_TRUE(seen.overDialog);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_TRUE(seen.text.startsWith(name)) << qPrintable(seen.text);
    EXPECT_FALSE(picture.opened()) << "the question opened the file its name names";
}

// The question of a save over an existing file: Yes or No, No the default.
inline void ExpectReplaceQuestion(const TypedName &seen, const QString &name, const QString &title,
                                  WatchedPicture &picture) {
    ExpectAskedAsWritten(seen, name, picture);
    EXPECT_EQ(seen.title, title);
    EXPECT_TRUE(seen.text.contains("already exists")) << qPrintable(seen.text);
    EXPECT_TRUE(seen.text.contains("replace")) << qPrintable(seen.text);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
}

// The message of an open of a file that is not there; the dialog stays open.
inline void ExpectMissingFileMessage(const TypedName &seen, const QString &name, const QString &title,
                                     WatchedPicture &picture) {
    ExpectAskedAsWritten(seen, name, picture);
    EXPECT_EQ(seen.title, title);
    EXPECT_TRUE(seen.text.contains("File not found")) << qPrintable(seen.text);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
    EXPECT_TRUE(seen.stayedOpen);
}

}  // namespace vxtest
