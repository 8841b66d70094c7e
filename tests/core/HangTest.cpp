// The suite's hang bound itself: a call that does not return inside a
// watchdog, and a wait for something that never happens, are reported as
// hangs and end the test program, saying what hung.
#include "Hang.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Runs in the death test's own process: should the bound under test never
// fire, the process still ends, after the suite's hang limit, with a
// message that is no hang report, so the death test fails instead of
// blocking the suite.
void EndIfNothingFires() {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(vxtest::kHangSeconds));
        std::fprintf(stderr, "\nthe bound did not fire within %d s\n", vxtest::kHangSeconds);
        std::fflush(stderr);
        std::_Exit(3);
    }).detach();
}

// Blocks for good: waits on a condition that nothing ever signals.
void NeverReturn() {
    std::mutex mu;
    std::condition_variable cv;
    std::unique_lock<std::mutex> lock(mu);
    cv.wait(lock, [] { return false; });
}

// The death tests start the test program afresh, rather than forking this
// one with the toolkit's threads running.
class HangDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(HangDeathTest, ACallThatDoesNotReturnIsReportedAsAHang) {
    EXPECT_DEATH(
        {
            EndIfNothingFires();
            vxtest::HangWatchdog watchdog("the blocked call", 1);
            NeverReturn();
        },
        "HANG: the blocked call did not return within 1 s");
}

TEST_F(HangDeathTest, AWaitForWhatNeverHappensIsReportedAsAHang) {
    EXPECT_DEATH(
        {
            EndIfNothingFires();
            vxtest::WaitUntil([] { return false; }, "the awaited state", 1);
        },
        "HANG: the awaited state did not happen within 1 s");
}

}  // namespace
