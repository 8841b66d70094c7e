// The real program under a virtual X server: start, a second copy, Ctrl+Q.
#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

TEST(EndToEnd, StartsClosesWithCtrlQAndWritesSettings) {
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.filePath("Vemtarix");
    ASSERT_TRUE(QFile::copy(VX_EXE, exe));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_DATA) + "/Vemtarix.Dat", dir.filePath("Vemtarix.Dat")));
    vxtest::WriteFile(dir.filePath("Vemtarix.ini"),
                      vxtest::CrLf({"Glyphcrafts    Initial set", "[Set]", "Baud=38400", "RPort=3", "[Career]"}));

    // Start the program, wait for its main window, start a second copy (which
    // must end at once), then press Ctrl+Q in the main window. Each step waits
    // for what it needs to see, all of them under one deadline, the hang
    // limit of the whole script. The wait for the script ends a while after
    // that deadline and well before ctest's limit for a test (1200 s), so
    // a hang is reported here, saying which step hung, instead of the test
    // being killed.
    constexpr int scriptSeconds = 2 * vxtest::kHangSeconds;
    constexpr int waitSeconds = scriptSeconds + vxtest::kHangSeconds / 2;
    static_assert(waitSeconds < 1200, "the wait must end before ctest's limit");
    const char *script = R"sh(
        exe="$1"
        end=$((SECONDS + $2))
        left() { echo $((end > SECONDS ? end - SECONDS : 1)); }
        QT_QPA_PLATFORM=xcb "$exe" -E &
        pid=$!
        until win=$(xdotool search --onlyvisible --name "^Glyphcrafts for Orlec Printers$" 2>/dev/null | head -1)
              [ -n "$win" ]; do
          kill -0 $pid 2>/dev/null || { echo "the program ended before its main window showed"; exit 2; }
          [ $SECONDS -lt $end ] || { echo "hang: no main window within $2 s"; kill $pid; exit 2; }
          sleep 0.1
        done
        timeout "$(left)" env QT_QPA_PLATFORM=xcb "$exe"; echo "second=$?"
        timeout "$(left)" xdotool windowfocus --sync "$win"
        [ $? -ne 124 ] || { echo "hang: the main window took no focus within $2 s of the start"; kill $pid; exit 3; }
        xdotool key ctrl+q
        while kill -0 $pid 2>/dev/null; do
          [ $SECONDS -lt $end ] || { echo "hang: still running after Ctrl+Q, $2 s after the start"; kill $pid; exit 3; }
          sleep 0.1
        done
        wait $pid; echo "first=$?"
    )sh";
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start("xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", "bash", "-c", script, "_", exe,
                        QString::number(scriptSeconds)});
    ASSERT_TRUE(p.waitForFinished(waitSeconds * 1000))
        << "hang: the script did not end within " << waitSeconds << " s\n"
        << QString::fromLocal8Bit(p.readAll()).toStdString();
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("second=0")) << out.toStdString();
    EXPECT_TRUE(out.contains("first=0")) << out.toStdString();

    const QByteArray ini = vxtest::ReadFile(dir.filePath("Vemtarix.ini"));
    EXPECT_TRUE(ini.startsWith("Glyphcrafts    Initial set    ")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("\r\n[Set]\r\nRPort=3\r\nBaud=38400\r\n\r\n[Career]\r\n")) << ini.toStdString();
}

}  // namespace
