#include "FileDialog.h"

#include "AskingWindow.h"
#include "MessageBox.h"
#include "Modal.h"
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QShortcut>
#include <QUrl>

#include <climits>
#include <unistd.h>

namespace vx::platform {

FileDialogScript &fileDialogScript() {
    static FileDialogScript s;
    return s;
}

QStringList ConvertFilter(const QString &filter) {
    QStringList out;
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pats = parts[i + 1];
        pats.replace(';', ' ');
        QString desc = parts[i];
        // The description often repeats the pattern in brackets already.
        if (desc.contains('('))
            desc = desc.left(desc.indexOf('(')).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, pats);
    }
    return out;
}

namespace {
QString &nameTooLongText() {
    static QString text;
    return text;
}
}  // namespace

void SetNameTooLongText(const QString &text) { nameTooLongText() = text; }

QString FolderOf(const QString &path) {
    if (path.isEmpty()) return {};
    const QFileInfo fi(path);
    return fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
}

namespace {
// What the file dialog says about a typed name, in the toolkit's words.
QString ReplaceFileQuestion(const QString &fileName) {
    return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(fileName);
}
QString FileNotFoundText(const QString &fileName) {
    return QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given.").arg(fileName);
}
QString FolderNotFoundText(const QString &path) {
    return QStringLiteral("%1\nDirectory not found.\nPlease verify the correct directory name was given.").arg(path);
}
QString DeleteQuestion(const QString &fileName) {
    return QStringLiteral("Are you sure you want to delete '%1'?").arg(fileName);
}
QString DeleteProtectedQuestion(const QString &fileName) {
    return QStringLiteral("'%1' is write protected.\nDo you want to delete it anyway?").arg(fileName);
}

// What a name typed into the dialog may also stand for, as the toolkit takes
// it: for "$NAME" the path held in that environment variable, otherwise "".
QString TypedPathVariable(const QString &path) {
    if (path.size() <= 1 || !path.startsWith(QLatin1Char('$'))) return {};
    return QString::fromLocal8Bit(qgetenv(path.mid(1).toLatin1().constData()));
}

// Whether a typed name names something that exists: the path itself, or the
// path its "$NAME" holds.
bool TypedPathExists(const QString &path) {
    if (QFileInfo::exists(path)) return true;
    const QString named = TypedPathVariable(path);
    return !named.isEmpty() && QFileInfo::exists(named);
}

// Whether the last name of path is longer than the file system of its
// folder allows, in bytes as the system counts them.
bool NameTooLong(const QString &path) {
    const QFileInfo file(path);
    long most = ::pathconf(QFile::encodeName(file.absolutePath()).constData(), _PC_NAME_MAX);
    if (most < 0) most = NAME_MAX;
    return QFile::encodeName(file.fileName()).size() > most;
}

// The role of the "Look in" list that holds an entry's folder as a URL.
constexpr int kLookInUrlRole = Qt::UserRole + 1;

// The toolkit's own file dialog asks its questions in boxes that render the
// file name as rich text: a name such as "<img src=&#47;etc&#47;hosts>.hex"
// lying in the folder would make it open and read that path. This dialog
// asks them itself, in the program's plain-text boxes over the dialog, with
// the same meaning and default buttons: whether to replace an existing file
// and that a typed file is missing (on accepting a name), whether to delete
// a file of the list (its Delete key and its menu's Delete), that a
// folder chosen in "Look in" is gone, and that a typed name is longer than
// the file system allows (on Enter: the toolkit itself only greys out Save
// for a name of more characters than that, and lets one of more bytes
// through). Everything else (typed folders, "..", the list, entering
// folders that are there) stays with the toolkit. The
// questions belong to the real dialog, so they are real boxes even while
// tests script the message boxes.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        // A native dialog has closed and asked its own questions by now.
        if (testAttribute(Qt::WA_DontShowOnScreen)) {
            QFileDialog::accept();
            return;
        }
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave) {
            if (!files.isEmpty() && QFileInfo(files.first()).isDir()) {
                // A folder typed in the name box: the toolkit enters it, and
                // the box is emptied (as an open's is) so that the name typed
                // next lies in that folder rather than after its path.
                QFileDialog::accept();
                if (isVisible())
                    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) name->clear();
                return;
            }
            if (!files.isEmpty() && NameTooLong(files.first())) {
                ShowBox(this, nameTooLongText(), Buttons::Ok, Icon::Exclamation, windowTitle());
                return;  // the dialog stays open for another name
            }
            if (!files.isEmpty()) {
                const QFileInfo file(files.first());
                if (file.exists() && !file.isDir() &&
                    ShowBox(this, ReplaceFileQuestion(file.fileName()), Buttons::YesNo, Icon::Exclamation,
                            windowTitle()) != Answer::Yes)
                    return;
            }
            // Asked here, or nothing to ask: the toolkit must not ask again.
            setOption(DontConfirmOverwrite, true);
        } else {
            for (const QString &f : files) {
                if (TypedPathExists(f)) continue;
                ShowBox(this, FileNotFoundText(QFileInfo(f).fileName()), Buttons::Ok, Icon::Exclamation,
                        windowTitle());
                return;  // the dialog stays open for another name
            }
        }
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *e) override {
        if (!rewired_) rewire();
        QFileDialog::showEvent(e);
    }

private:
    // Hands the toolkit's delete and "Look in" handlers over to ours. The
    // widgets exist once the dialog is about to show, unless a native dialog
    // stands in for it (then nothing of this is there and nothing is done).
    void rewire() {
        model_ = findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
        list_ = findChild<QAbstractItemView *>(QStringLiteral("listView"));
        if (!model_ || !list_) return;
        rewired_ = true;
        if (QAction *del = findChild<QAction *>(QStringLiteral("qt_delete_action"))) {
            del->disconnect(this);
            connect(del, &QAction::triggered, this, &FileDialog::deleteSelected);
        }
        // The list and the detail view each hold a Delete key of their own.
        const QKeySequence deleteKey(Qt::Key_Delete);
        for (QShortcut *key : findChildren<QShortcut *>()) {
            if (key->key() != deleteKey) continue;
            key->disconnect(this);
            connect(key, &QShortcut::activated, this, &FileDialog::deleteSelected);
        }
        if (auto *lookIn = findChild<QComboBox *>(QStringLiteral("lookInCombo"))) {
            disconnect(lookIn, SIGNAL(textActivated(QString)), this, nullptr);
            connect(lookIn, &QComboBox::textActivated, this, [this, lookIn](const QString &text) {
                goToFolder(lookIn, text);
            });
        }
    }

    // Deletes the selected files of the list, as the toolkit does, after
    // asking about each in a plain-text box: a folder the user may not
    // write to first, otherwise whether to delete it; No is the default.
    void deleteSelected() {
        if (!model_ || !list_ || model_->isReadOnly()) return;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(list_->model());
        if (!proxy && list_->model() != model_) return;
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (rows.at(i) == list_->rootIndex()) continue;
            const QModelIndex row = rows.at(i).sibling(rows.at(i).row(), 0);
            QPersistentModelIndex index = proxy ? proxy->mapToSource(row) : row;
            if (!index.isValid()) continue;
            const QString name = model_->fileName(index);
            const QFile::Permissions folder(index.parent().data(QFileSystemModel::FilePermissions).toInt());
            const QString question =
                folder & QFile::WriteUser ? DeleteQuestion(name) : DeleteProtectedQuestion(name);
            if (ShowBox(this, question, Buttons::YesNo, Icon::Exclamation, QStringLiteral("Delete")) != Answer::Yes)
                return;
            // Events ran while the box was up: the file may have gone meanwhile.
            if (!index.isValid()) return;
            if (model_->isDir(index) && !model_->fileInfo(index).isSymLink()) {
                if (!model_->remove(index))
                    ShowBox(this, QStringLiteral("Could not delete directory."), Buttons::Ok, Icon::Exclamation,
                            windowTitle());
            } else {
                model_->remove(index);
            }
        }
    }

    // A folder chosen in "Look in": the toolkit enters it, or says in our
    // box that it is gone (removed since it was listed, or a recent place
    // removed since it was visited).
    void goToFolder(QComboBox *lookIn, const QString &text) {
        const QVariant url = lookIn->itemData(lookIn->currentIndex(), kLookInUrlRole);
        const QString folder = url.canConvert<QUrl>() && url.toUrl().isValid() ? url.toUrl().toLocalFile() : text;
        const QString named = TypedPathVariable(folder);
        const bool there = folder.isEmpty() || QFileInfo(folder).isDir() || (!named.isEmpty() && QFileInfo(named).isDir());
        if (!there) {
            ShowBox(this, FolderNotFoundText(folder), Buttons::Ok, Icon::Exclamation, windowTitle());
            return;
        }
        if (!QMetaObject::invokeMethod(this, "_q_goToDirectory", Q_ARG(QString, text))) setDirectory(folder);
    }

    bool rewired_ = false;
    QFileSystemModel *model_ = nullptr;
    QAbstractItemView *list_ = nullptr;
};
}  // namespace

FileDialogResult CommonDlg(const FileDialogRequest &given) {
    if (!MayOpenWindow()) return {};
    // Handed a file as its directory, the toolkit's dialog would fill in
    // that file's name, and Enter would pick it (Save as would then offer
    // to overwrite the open image).
    FileDialogRequest req = given;
    req.initDir = FolderOf(given.initDir);
    auto &s = fileDialogScript();
    QString path;
    if (s.active) {
        s.requests.push_back(req);
        if (s.onShow) s.onShow();
        if (!s.paths.empty()) {
            path = s.paths.front();
            s.paths.pop_front();
        }
    } else {
        FileDialog dlg(nullptr, req.title, req.initDir);
        dlg.setNameFilters(ConvertFilter(req.filter));
        dlg.setOption(QFileDialog::DontUseNativeDialog, false);
        if (req.save) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
        } else {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(QFileDialog::ExistingFile);
        }
        if (!req.fileName.isEmpty()) dlg.selectFile(req.fileName);
        const NormalPointer pointer;  // a long operation may hold the hourglass
        if (ExecModal(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            path = dlg.selectedFiles().first();
    }
    FileDialogResult r;
    if (path.isEmpty()) return r;
    r.ok = true;
    r.path = QFileInfo(path).absoluteFilePath();
    r.fileTitle = QFileInfo(path).fileName();
    return r;
}

}  // namespace vx::platform
