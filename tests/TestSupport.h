// Helpers shared by the test suites: a temporary program folder, a main
// window, and scripted message boxes.
#pragma once

#include "core/Common.h"
#include "core/Main.h"
#include "core/RegData.h"
#include "core/SharedData.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vxtest {

// Writes text to a file as bytes (line ends exactly as given).
inline void WriteFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QByteArray ReadFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Joins lines with CR LF after each.
inline QByteArray CrLf(std::initializer_list<const char *> lines) {
    QByteArray b;
    for (const char *l : lines) b += QByteArray(l) + "\r\n";
    return b;
}

// Copies the shipped registration data file into the program folder and
// runs the start-up loader over it without showing anything; the loader
// leaves DlgParam "" on success.
inline void LoadShippedRegistration(const QString &programDir) {
    class SilentLoaderUi : public vx::LoaderUi {
    public:
        void setProgress(int) override {}
        void setMessage(const QString &) override {}
    } ui;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", QDir(programDir).filePath("Vemtarix.Dat")));
    vx::RunStartupLoader(ui);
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
