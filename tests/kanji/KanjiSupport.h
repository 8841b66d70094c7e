// Helpers of the Kanji font maker's tests.
#pragma once

#include "TestSupport.h"

#include "core/SharedData.h"

#include <QProcess>
#include <cstring>
#include <memory>
#include <random>

namespace vxtest {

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
