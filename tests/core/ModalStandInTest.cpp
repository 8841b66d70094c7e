// The modal stand-in of the tests: a dialog runs in its real modal loop, its
// driver acts from inside that loop, a dialog the driver leaves open fails
// the test by name, and a loop that never ends is ended by the watchdog.
#include "ModalChecks.h"
#include "TestSupport.h"

#include <QDialog>
#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

namespace {

using vx::platform::SetModalDriver;
using vx::platform::ShowModal;

// A dialog with a button that ends it, as the program's dialogs have.
class CloseableDialog : public QDialog {
    Q_OBJECT
public:
    explicit CloseableDialog(const QString &title) {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        close = new QPushButton(QStringLiteral("Close"), this);
        layout->addWidget(close);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }
    QPushButton *close;
};

class ModalStandIn : public ::testing::Test {
protected:
    void TearDown() override { SetModalDriver({}); }
};

TEST_F(ModalStandIn, TheDriverActsFromInsideTheDialogsOwnLoopOnceItIsActive) {
    CloseableDialog dlg(QStringLiteral("Driven"));
    const int outside = QThread::currentThread()->loopLevel();
    bool ran = false;
    SetModalDriver([&](QDialog *d) {
        ran = true;
        EXPECT_EQ(d, &dlg);
        EXPECT_EQ(QThread::currentThread()->loopLevel(), outside + 1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isActiveWindow());
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        QTest::mouseClick(dlg.close, Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
    });
    ShowModal(&dlg);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(ModalStandIn, ADialogLeftOpenFailsTheTestByNameAndIsClosed) {
    CloseableDialog dlg(QStringLiteral("Left open"));
    SetModalDriver([](QDialog *) {});
    EXPECT_NONFATAL_FAILURE(ShowModal(&dlg), "dialog left open by its driver: CloseableDialog \"Left open\"");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// A dialog that refuses to be rejected (it asks first, or holds a command)
// still fails by name, and its loop still returns.
TEST_F(ModalStandIn, ADialogLeftOpenThatRefusesToCloseStillEndsItsLoop) {
    struct Stubborn : CloseableDialog {
        using CloseableDialog::CloseableDialog;
        void reject() override {}
    } dlg(QStringLiteral("Refuses"));
    SetModalDriver([](QDialog *) {});
    EXPECT_NONFATAL_FAILURE(ShowModal(&dlg), "dialog left open by its driver: ");
    EXPECT_FALSE(dlg.isVisible());
}

// A button of the outer dialog shows an inner one through the same seam:
// each runs in a loop of its own, the inner one nested in the outer one.
TEST_F(ModalStandIn, ADialogShownFromADriverRunsInANestedLoop) {
    CloseableDialog outer(QStringLiteral("Outer")), inner(QStringLiteral("Inner"));
    auto *open = new QPushButton(QStringLiteral("Open"), &outer);
    outer.layout()->addWidget(open);
    QObject::connect(open, &QPushButton::clicked, &outer, [&] { ShowModal(&inner); });
    const int outside = QThread::currentThread()->loopLevel();
    QStringList seen;
    SetModalDriver([&](QDialog *d) {
        seen << d->windowTitle() + " " + QString::number(QThread::currentThread()->loopLevel() - outside);
        EXPECT_TRUE(d->isActiveWindow()) << d->windowTitle().toStdString();
        if (d == &outer) {
            QTest::mouseClick(open, Qt::LeftButton);
            seen << "inner closed " + QString::number(!inner.isVisible());
            EXPECT_TRUE(outer.isVisible());
            QTest::mouseClick(outer.close, Qt::LeftButton);
        } else {
            QTest::mouseClick(inner.close, Qt::LeftButton);
        }
    });
    ShowModal(&outer);
    EXPECT_EQ(seen.join(", ").toStdString(), "Outer 1, Inner 2, inner closed 1");
    EXPECT_EQ(outer.result(), QDialog::Accepted);
    EXPECT_EQ(inner.result(), QDialog::Accepted);
}

// A driver that waits for its dialog to close itself, which it never does:
// the watchdog on the loop ends the test program, naming the dialog.
TEST_F(ModalStandIn, ALoopThatNeverEndsIsEndedByTheWatchdog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            vxtest::InstallModalChecks(1);
            CloseableDialog dlg(QStringLiteral("Never closes"));
            SetModalDriver([](QDialog *d) {
                QEventLoop wait;
                QObject::connect(d, &QDialog::finished, &wait, &QEventLoop::quit);
                wait.exec();
            });
            ShowModal(&dlg);
        },
        "HANG: the modal loop of CloseableDialog \"Never closes\" did not return within 1 s");
}

}  // namespace

#include "ModalStandInTest.moc"
