// Helpers that need Qt Core only: files as bytes, a byte as digits, an
// image of random digits, a tool's exit code. The model's test program takes these alone;
// TestSupport.h adds the windows for the others.
#pragma once

#include "Hang.h"

#include "model/RomImage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>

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

// v (0..255) as two upper-case digits.
inline QString HexByte(int v) { return QString::asprintf("%02X", v & 0xFF); }

// Fills the whole image with upper-case digits of a seeded random sequence.
inline void FillRandomHex(vx::RomImage &img, unsigned seed) {
    std::mt19937 rng(seed);
    char *p = img.data();
    for (std::size_t i = 0; i < img.size(); ++i) p[i] = "0123456789ABCDEF"[rng() & 15];
}

// Runs a tool; its exit code, -1 when it did not run. stderr goes to err.
inline int ToolExitCode(const QString &program, const QStringList &args, QByteArray *err = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(vxtest::kHangSeconds * 1000)) return -1;
    if (err) *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace vxtest
