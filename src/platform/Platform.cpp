#include "Platform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vx::platform {

// ---- message box ----------------------------------------------------------
MsgBoxScript &msgBoxScript() {
    static MsgBoxScript s;
    return s;
}

namespace {
// The real box: plain text, over parent (nullptr: over the application).
Answer ShowBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Texts name files and carry names and bytes from outside: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    // A long operation may hold the hourglass; the box itself gets the normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    switch (r) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
    }
}
}  // namespace

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title) {
    auto &s = msgBoxScript();
    if (s.active) {
        s.shown.push_back({title, text, icon, buttons});
        if (!s.answers.empty()) {
            Answer a = s.answers.front();
            s.answers.pop_front();
            return a;
        }
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        }
        return Answer::Ok;
    }
    return ShowBox(nullptr, text, buttons, icon, title);
}

// ---- file dialog ----------------------------------------------------------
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

// The role of the "Look in" list that holds an entry's folder as a URL.
constexpr int kLookInUrlRole = Qt::UserRole + 1;

// The toolkit's own file dialog asks its questions in boxes that render the
// file name as rich text: a name such as "<img src=&#47;etc&#47;hosts>.hex"
// lying in the folder would make it open and read that path. This dialog
// asks them itself, in the program's plain-text boxes over the dialog, with
// the same meaning and default buttons: whether to replace an existing file
// and that a typed file is missing (on accepting a name), whether to delete
// a file of the list (its Delete key and its menu's Delete), and that a
// folder chosen in "Look in" is gone. Everything else (typed folders, "..",
// the list, entering folders that are there) stays with the toolkit. The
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
    // Handed a file as its directory, the toolkit's dialog would fill in
    // that file's name, and Enter would pick it (Save as would then offer
    // to overwrite the open image).
    FileDialogRequest req = given;
    req.initDir = FolderOf(given.initDir);
    auto &s = fileDialogScript();
    QString path;
    if (s.active) {
        s.requests.push_back(req);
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
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            path = dlg.selectedFiles().first();
    }
    FileDialogResult r;
    if (path.isEmpty()) return r;
    r.ok = true;
    r.path = QFileInfo(path).absoluteFilePath();
    r.fileTitle = QFileInfo(path).fileName();
    return r;
}

// ---- modal show -----------------------------------------------------------
namespace {
ModalDriver &driver() {
    static ModalDriver d;
    return d;
}
}  // namespace

void SetModalDriver(ModalDriver d) { driver() = std::move(d); }
bool HasModalDriver() { return bool(driver()); }

void ShowModal(QDialog *dlg) {
    if (driver()) {
        dlg->setModal(true);
        dlg->show();
        driver()(dlg);
        if (dlg->isVisible()) dlg->hide();
        return;
    }
    dlg->exec();
}

// ---- clock ----------------------------------------------------------------
namespace {
double g_scale = 1.0;
}
double TimeScale() { return g_scale; }
void SetTimeScale(double s) { g_scale = s; }
int ScaledMs(int ms) {
    if (ms <= 0) return ms;
    return int(ms * g_scale);
}

// ---- serial port ----------------------------------------------------------
QString SerialDevicePath(int number) {
    const QByteArray env = qgetenv(QStringLiteral("VEMTARIX_COM%1").arg(number).toLatin1());
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

namespace {
class QtSerialPort final : public SerialPort {
public:
    void setPort(int n) override { port_ = n; }
    int port() const override { return port_; }
    void setSettings(const QString &t) override { settings_ = t; }
    QString settings() const override { return settings_; }
    void setXonXoff(bool on) override { xon_ = on; }
    bool xonXoff() const override { return xon_; }

    bool open() override {
        close();
        failed_ = false;
        noLines_ = false;
        sp_ = std::make_unique<QSerialPort>();
        sp_->setPortName(SerialDevicePath(port_));
        if (!sp_->open(QIODevice::ReadWrite)) {
            sp_.reset();
            failed_ = true;
            return false;
        }
        const QStringList f = settings_.split(',');
        if (f.size() >= 4) {
            sp_->setBaudRate(f[0].toInt());
            const QString p = f[1].toUpper();
            sp_->setParity(p == "O" ? QSerialPort::OddParity : p == "E" ? QSerialPort::EvenParity : QSerialPort::NoParity);
            sp_->setDataBits(f[2] == "7" ? QSerialPort::Data7 : QSerialPort::Data8);
            sp_->setStopBits(QSerialPort::OneStop);
        }
        sp_->setFlowControl(xon_ ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl);
        return true;
    }
    void close() override {
        if (sp_) sp_->close();
        sp_.reset();
    }
    bool isOpen() const override { return sp_ && sp_->isOpen(); }
    void clearBuffers() override {
        if (sp_) sp_->clear();
    }
    int inBufferCount() override {
        if (!sp_) return 0;
        sp_->waitForReadyRead(0);
        // A device that went away (a pulled adapter, a closed terminal)
        // reports it here first.
        if (sp_->error() == QSerialPort::ResourceError || sp_->error() == QSerialPort::ReadError) failed_ = true;
        return int(sp_->bytesAvailable());
    }
    int outBufferCount() override {
        if (!sp_) return 0;
        if (sp_->bytesToWrite() > 0) sp_->waitForBytesWritten(0);
        // Bytes the driver holds count as well: they have not left yet.
        int queued = 0;
        const int fd = int(sp_->handle());
        if (fd >= 0 && ::ioctl(fd, TIOCOUTQ, &queued) != 0) queued = 0;
        return int(sp_->bytesToWrite()) + std::max(queued, 0);
    }
    bool write(const QByteArray &b) override {
        if (!sp_) return false;
        // Bytes left over from an earlier write mean the device has stopped
        // taking them (flow control, a stalled printer): do not wait for it
        // again on every write; the caller's drain wait decides.
        const bool stalled = sp_->bytesToWrite() > 0;
        qsizetype done = 0;
        if (!stalled) {
            // Nothing queued: hand the bytes to the device at once, one
            // system call for a whole record line.
            const int fd = int(sp_->handle());
            while (done < b.size()) {
                const ssize_t n = ::write(fd, b.constData() + done, size_t(b.size() - done));
                if (n > 0) { done += n; continue; }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) { failed_ = true; return false; }
                break;
            }
            if (done == b.size()) return true;
        }
        const QByteArray rest = done ? b.mid(done) : b;
        if (sp_->write(rest) != rest.size()) { failed_ = true; return false; }
        // Push the bytes out now, not only when the event loop runs.
        while (sp_->bytesToWrite() > 0) {
            if (!sp_->waitForBytesWritten(stalled ? 0 : 2000)) {
                if (sp_->error() != QSerialPort::NoError && sp_->error() != QSerialPort::TimeoutError) {
                    failed_ = true;
                    return false;
                }
                break;
            }
        }
        return true;
    }
    int readByte() override {
        if (!sp_) return -1;
        if (sp_->bytesAvailable() == 0) sp_->waitForReadyRead(0);
        char c;
        if (sp_->read(&c, 1) == 1) return static_cast<unsigned char>(c);
        if (sp_->error() == QSerialPort::ResourceError) failed_ = true;
        return -1;
    }
    bool dsr() override {
        if (!sp_) return false;
        // A device that cannot report its lines (a pseudo-terminal, some
        // adapters) counts as ready.
        if (noLines_) return true;
        const int fd = int(sp_->handle());
        int status = 0;
        if (fd < 0 || ::ioctl(fd, TIOCMGET, &status) != 0) {
            if (errno == ENOTTY || errno == EINVAL) noLines_ = true;  // asked once per open
            return true;
        }
        return (status & TIOCM_DSR) != 0;
    }
    bool failed() const override { return failed_; }

private:
    int port_ = 1;
    QString settings_ = QStringLiteral("19200,N,8,1");
    bool xon_ = false;
    bool failed_ = false;
    bool noLines_ = false;  // the open device cannot report its lines
    std::unique_ptr<QSerialPort> sp_;
};

SerialFactory &serialFactory() {
    static SerialFactory f;
    return f;
}
}  // namespace

void SetSerialFactory(SerialFactory f) { serialFactory() = std::move(f); }

std::unique_ptr<SerialPort> CreateSerialPort() {
    if (serialFactory()) return serialFactory()();
    return std::make_unique<QtSerialPort>();
}

// ---- parallel device ------------------------------------------------------
QString ParallelDevicePath(int number) {
    const QByteArray env = qgetenv(QStringLiteral("VEMTARIX_LPT%1").arg(number).toLatin1());
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral("/dev/lp%1").arg(number - 1);
}

ParallelDevice::~ParallelDevice() { close(); }

bool ParallelDevice::open(int number) {
    close();
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray path = ParallelDevicePath(number).toLocal8Bit();
    // A path named in the environment may be a plain file that does not exist
    // yet; a real device is never created.
    const bool named = !qgetenv(QStringLiteral("VEMTARIX_LPT%1").arg(number).toLatin1()).isEmpty();
    int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
    if (named) flags |= O_CREAT | O_APPEND;
    fd_ = ::open(path.constData(), flags, 0644);
    return fd_ >= 0;
}

bool ParallelDevice::write(const QByteArray &bytes) {
    if (fd_ < 0) return false;
    qsizetype done = 0;
    int spins = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) { done += n; spins = 0; continue; }
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && ++spins < 200) { ::usleep(10000); continue; }
        return false;
    }
    return true;
}

void ParallelDevice::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace vx::platform
