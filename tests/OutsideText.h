// Texts from outside that look like markup. A registration data file and a
// ROM image (fixtures) hold "<b>" and "<img src=m.png>" texts, the image is
// read from a file whose very name is "<img src=m.png>.hex", and m.png is a
// real picture in the current folder whose every opening the test sees.
// Shown as rich text, such a text is drawn bold or makes the toolkit open
// and read m.png; shown as written it does neither.
#pragma once

#include "TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

namespace vxtest {

inline const QString kImgText = QStringLiteral("<img src=m.png>");
inline const QString kBoldModel = QStringLiteral("<b>PT</b>-310");

// A small picture whose openings are watched (inotify IN_OPEN). The kernel
// queues the event inside the open call, so by the time the code that opened
// the file returns, opened() sees it: no waiting, nothing to race.
class WatchedImage {
public:
    explicit WatchedImage(const QString &path) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        ok_ = img.save(path, "PNG");
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ok_ = ok_ && fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~WatchedImage() {
        if (fd_ >= 0) ::close(fd_);
    }
    WatchedImage(const WatchedImage &) = delete;
    WatchedImage &operator=(const WatchedImage &) = delete;
    bool ok() const { return ok_; }
    // Whether the picture was opened since the last call.
    bool opened() {
        bool any = false;
        char buf[4096];
        while (::read(fd_, buf, sizeof buf) > 0) any = true;
        return any;
    }

private:
    int fd_ = -1;
    bool ok_ = false;
};

// Works out a widget's size and draws it, as showing it on screen would;
// rich text loads the pictures it names while doing either.
inline void Draw(QWidget *w) {
    (void)w->sizeHint();
    (void)w->grab();
}

// The label shows text as written: as plain text, and drawing it opens no file.
inline void ExpectShownAsWritten(QLabel *l, const QString &text, WatchedImage &image) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), text);
    EXPECT_EQ(l->textFormat(), Qt::PlainText) << qPrintable(text);
    Draw(l);
    EXPECT_FALSE(image.opened()) << "drawing \"" << qPrintable(text) << "\" read m.png";
}

// What the real message box showed.
struct RealMsgBox {
    bool shown = false;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Runs show with the next message box shown for real (the scripted boxes
// are off meanwhile). When the box is up its text label is read and drawn,
// then Escape closes it (Cancel, No, or the Ok of an Ok box). The box is
// looked for as long as show runs, however long it takes to come up; show
// itself is bounded as a hang, so a box that is never closed ends the run
// with a hang report instead of blocking the suite.
inline RealMsgBox ShowRealMsgBox(const std::function<void()> &show) {
    auto &script = vx::platform::msgBoxScript();
    const bool wasActive = script.active;
    script.active = false;
    RealMsgBox seen;
    QTimer look;  // stops with this call, whether a box came or not
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (seen.shown) {
            // Only one box is shown for real; a second one is a fault of
            // the code under test, reported and closed.
            ADD_FAILURE() << "a second message box came up: " << qPrintable(box->text());
            box->reject();
            return;
        }
        seen.shown = true;
        if (auto *l = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.text = l->text();
            seen.format = l->textFormat();
            Draw(box);
        }
        QTest::keyClick(box, Qt::Key_Escape);
        if (box->isVisible()) {
            ADD_FAILURE() << "Escape left the message box open";
            box->reject();
        }
    });
    look.start();
    {
        HangWatchdog watchdog("the real message box");
        show();
    }
    script.active = wasActive;
    return seen;
}

// A main window over the fixture registration data file, started from the
// program folder as the current folder (where m.png lies), with the fixture
// image copied there under its markup name.
class OutsideTextFixture : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        oldCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        image = std::make_unique<WatchedImage>(path("m.png"));
        ASSERT_TRUE(image->ok());
        ASSERT_TRUE(QFile::copy(VX_FIXTURES "/markup_names.Dat", path("Vemtarix.Dat")));
        QuietLoaderUi ui;
        vx::RunStartupLoader(ui);
        ASSERT_EQ(vx::DlgParam, "");
        vx::Starting = false;
        ASSERT_EQ(vx::RomCount, 1);
        ASSERT_EQ(vx::RomData[1][vx::SetNameRow], kBoldModel + ";" + kImgText);
        romFile = path(kImgText + ".hex");
        ASSERT_TRUE(QFile::copy(VX_FIXTURES "/markup_texts.hex", romFile));
        ASSERT_FALSE(image->opened());
    }
    void TearDown() override {
        MainFixture::TearDown();
        QDir::setCurrent(oldCurrent);
    }

    QString oldCurrent;
    std::unique_ptr<WatchedImage> image;
    QString romFile;
};

}  // namespace vxtest
