// Test entry point: a QApplication on the offscreen platform, fast clocks,
// and the modal stand-in's reports turned into test failures.
#include "TestProgram.h"

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    ::testing::InitGoogleTest(&argc, argv);
    return vxtest::RunTestProgram(argc, argv);
}
