// Helpers shared by the test suites: a temporary program folder, a main
// window, scripted message boxes, and the watchdog that bounds a hang; with
// those of ModelSupport.h, which need no window.
#pragma once

#include "Hang.h"
#include "ModelSupport.h"
#include "QuietLoaderUi.h"
#include "core/Common.h"
#include "core/MainFile.h"
#include "core/Main.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vxtest {

// Sets the clock scale of the program's waits and timers for a scope and
// puts back the one before.
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double s) : before_(vx::platform::TimeScale()) { vx::platform::SetTimeScale(s); }
    ~ScopedTimeScale() { vx::platform::SetTimeScale(before_); }
    ScopedTimeScale(const ScopedTimeScale &) = delete;
    ScopedTimeScale &operator=(const ScopedTimeScale &) = delete;

private:
    double before_;
};

// Waits for a shown window to be exposed, or to become active, under the
// hang bound rather than the toolkit's five seconds, which a busy machine
// can overrun.
inline bool WaitExposed(QWidget *w) { return QTest::qWaitForWindowExposed(w, kHangSeconds * 1000); }
inline bool WaitActive(QWidget *w) { return QTest::qWaitForWindowActive(w, kHangSeconds * 1000); }

// Presses a key as the window system delivers it: to the focused control of
// the active window (a popup menu first), after the shortcut-override pass,
// and from there up to its dialog. Returns the widget that received it, or
// nullptr (and a test failure) when no window has the focus.
inline QWidget *PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The offscreen platform makes a popup menu the active window and leaves
    // it so after the menu has closed (when its command runs at once, before
    // events run again). A window system never hands a popup the activation:
    // the window the menu belongs to stays active, with its focus where it was.
    if (QWidget *active = QApplication::activeWindow();
        active && active->windowType() == Qt::Popup && !active->isVisible() && !QApplication::activePopupWidget()) {
        QWidget *owner = active->parentWidget() ? active->parentWidget()->window() : QApplication::activeModalWidget();
        if (owner && owner->isVisible()) QApplication::setActiveWindow(owner);
    }
    QWidget *target = nullptr;
    if (QWidget *popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        ADD_FAILURE() << "no window has the focus for key " << int(key);
        return nullptr;
    }
    QTest::keyClick(target, key, modifiers);
    return target;
}

// Whether a modal window blocks a window: the topmost modal window shown,
// unless it is that window or the window is one of its own (a child or a
// window transient for it). An application-modal window blocks every other
// window; a window-modal one the windows it is transient for. The program's
// modal dialogs are application modal.
inline bool BlockedByModal(const QWindow *w) {
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!w || !modal || modal == w || modal->isAncestorOf(w, QWindow::IncludeTransients)) return false;
    if (modal->modality() == Qt::ApplicationModal) return true;
    return w->isAncestorOf(modal, QWindow::IncludeTransients);
}

// Presses the close box of a shown window (or Alt+F4): the window system's
// close request, handed to the window's native window as a spontaneous close
// event, as the platform does. A window that a modal window blocks gets none:
// the toolkit drops the window system's close request to it. Otherwise the
// toolkit asks the widget with a spontaneous close event of its own (which
// the application's event filters see first and the widget may refuse) and
// hides it only if it agreed. Returns whether the window closed.
inline bool PressCloseBox(QWidget *w) {
    if (QWindow *native = w->windowHandle(); native && !BlockedByModal(native)) {
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(native, &e);
    }
    return !w->isVisible();
}

// Closes a dialog as its user does, with close (its Close command or button,
// or its close box), answering Yes when closing asks whether to drop edits
// not yet saved. The question stays among the boxes shown. Returns whether
// the dialog closed.
inline bool CloseAnsweringYes(QWidget *dlg, const std::function<void()> &close) {
    auto &script = vx::platform::msgBoxScript();
    const std::size_t asked = script.shown.size();
    script.answers.push_front(vx::platform::Answer::Yes);
    close();
    if (script.shown.size() == asked) script.answers.pop_front();  // nothing was asked
    return !dlg->isVisible();
}

// Does something once from inside a running command: the first time the
// program is about to let events run (a wait, a progress step, a status
// text) while ready() holds, act is posted, and the command's own event run
// delivers it, as it delivers a key the user presses meanwhile. Ordered on
// the command's progress, never on time.
class OnceInsideCommand {
public:
    OnceInsideCommand(std::function<bool()> ready, std::function<void()> act)
        : ready_(std::move(ready)), act_(std::move(act)) {
        vx::SetEventsRunHook([this] {
            if (posted_ || !ready_()) return;
            posted_ = true;
            QMetaObject::invokeMethod(
                &context_,
                [this] {
                    act_();
                    done_ = true;
                },
                Qt::QueuedConnection);
        });
    }
    ~OnceInsideCommand() { vx::SetEventsRunHook({}); }
    OnceInsideCommand(const OnceInsideCommand &) = delete;
    OnceInsideCommand &operator=(const OnceInsideCommand &) = delete;
    // True once act has run.
    bool done() const { return done_; }

private:
    std::function<bool()> ready_;
    std::function<void()> act_;
    QObject context_;  // a posted act not yet run goes with it
    bool posted_ = false;
    bool done_ = false;
};

// Calls seen for every event of one type that reaches an object, for as long
// as the watch lives.
class EventWatch : public QObject {
public:
    EventWatch(QObject *target, QEvent::Type type, std::function<void()> seen)
        : target_(target), type_(type), seen_(std::move(seen)) {
        target_->installEventFilter(this);
    }
    ~EventWatch() override {
        if (target_) target_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == target_ && e->type() == type_) seen_();
        return false;
    }

private:
    QPointer<QObject> target_;
    QEvent::Type type_;
    std::function<void()> seen_;
};

// Lets the program settle, as it has before the user's next input: events
// run until a whole pass of the event loop delivers none (no posted event,
// queued call or due timer is left), however many passes the program's
// posted work takes. Bounded as a hang.
inline void Settle() {
    class Deliveries : public QObject {
    public:
        int count = 0;

    protected:
        bool eventFilter(QObject *, QEvent *) override {
            ++count;
            return false;
        }
    } deliveries;
    qApp->installEventFilter(&deliveries);
    HangWatchdog watchdog("the program settling");
    do {
        deliveries.count = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (deliveries.count > 0);
    qApp->removeEventFilter(&deliveries);
}

// A dialog's menu bar is as tall as its captions need, so no menu is folded
// behind the extension button, and no control of the dialog lies under it.
inline void ExpectMenuBarFits(const QWidget &dialog, const QMenuBar &bar) {
    EXPECT_GE(bar.height(), bar.sizeHint().height()) << dialog.metaObject()->className();
    for (const QObject *o : dialog.children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w == &bar || w->isWindow()) continue;
        EXPECT_GE(w->y(), bar.height()) << dialog.metaObject()->className() << " " << w->metaObject()->className();
    }
}

// Copies the shipped registration data file into the program folder and
// runs the start-up loader over it without showing anything; the loader
// leaves DlgParam "" on success.
inline void LoadShippedRegistration(const QString &programDir) {
    QuietLoaderUi ui;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", QDir(programDir).filePath("Vemtarix.Dat")));
    vx::RunStartupLoader(ui);
}

// What the toolkit's own file dialog showed when it opened.
struct RealFileDialog {
    QString folder = QStringLiteral("not shown");
    QString name = QStringLiteral("not shown");            // the file name box
    QString nameAfterEnter = QStringLiteral("not pressed"); // after Enter on an empty name
};
// Runs open with the real file dialog instead of the scripted one, reads the
// dialog's folder and file name box, presses Enter when the name is empty
// (which must pick nothing), then cancels it with Escape. The dialog is
// looked for as long as open runs, however long it takes to appear; open
// itself is bounded as a hang.
inline RealFileDialog InspectRealFileDialog(const std::function<void()> &open) {
    auto &script = vx::platform::fileDialogScript();
    const bool wasActive = script.active;
    script.active = false;
    RealFileDialog seen;
    QTimer look;  // stops with this scope, whether a dialog came or not
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fd) return;
        look.stop();
        seen.folder = fd->directory().absolutePath();
        auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen.name = edit ? edit->text() : QStringLiteral("no name box");
        // With a name filled in, Enter would pick that file (and a save would
        // ask to replace it), so it is pressed only on an empty name.
        if (edit && seen.name.isEmpty()) {
            QTest::keyClick(fd, Qt::Key_Return);
            seen.nameAfterEnter = edit->text();
        }
        QTest::keyClick(fd, Qt::Key_Escape);
    });
    look.start();
    {
        HangWatchdog watchdog("the real file dialog");
        open();
    }
    script.active = wasActive;
    return seen;
}

// A fresh main window over a temporary program folder, with message boxes,
// file dialogs and modal dialogs scripted.
class MainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        vx::AppDir = dir.path();
        auto &mb = vx::platform::msgBoxScript();
        mb = {};
        mb.active = true;
        auto &fd = vx::platform::fileDialogScript();
        fd = {};
        fd.active = true;
        vx::platform::SetModalDriver({});
        vx::InitGlobalData();
        // Values a real run starts with that InitGlobalData leaves alone.
        vx::LangJpn = vx::LangJpnSaved = vx::InitLoaded = false;
        vx::NvClearParameter.clear();
        vx::DlgParam.clear();
        win = std::make_unique<vx::Main>();
        vx::Starting = true;
        vx::FileNew();
        vx::Starting = false;
    }
    void TearDown() override {
        vx::platform::SetModalDriver({});
        win.reset();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    std::vector<vx::platform::MsgBoxRecord> &boxes() { return vx::platform::msgBoxScript().shown; }

    QTemporaryDir dir;
    std::unique_ptr<vx::Main> win;
};

}  // namespace vxtest
