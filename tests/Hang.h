// The bound on what could hang in a test. No test decides on how long
// something took: a busy machine only makes the suite slower. What could
// hang is bounded by a limit instead, far beyond what any machine needs, and
// reaching it counts as a hang. A hung call cannot be unwound, so the test
// program ends there, saying what hung.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vxtest {

// Five minutes: on a machine this busy a 64 MiB read alone has taken over a
// minute, and nothing that passes is slowed by a longer limit.
constexpr int kHangSeconds = 300;

[[noreturn]] inline void ReportHang(const std::string &what, int seconds) {
    std::fprintf(stderr, "\nHANG: %s within %d s\n", what.c_str(), seconds);
    std::fflush(stderr);
    std::abort();
}

// Bounds a call that could hang, from construction to destruction.
class HangWatchdog {
public:
    explicit HangWatchdog(std::string what, int seconds = kHangSeconds)
        : HangWatchdog([what = std::move(what)] { return what + " did not return"; }, seconds) {}
    // hung() names what hung; it is called, from the watchdog's thread, only
    // when the limit is reached.
    explicit HangWatchdog(std::function<std::string()> hung, int seconds = kHangSeconds) : hung_(std::move(hung)) {
        thread_ = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(mu_);
            if (!cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
                ReportHang(hung_(), seconds);
        });
    }
    ~HangWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;

private:
    std::function<std::string()> hung_;
    std::mutex mu_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// Waits until done() holds, for something another thread or process brings
// about, letting them run in between.
inline void WaitUntil(const std::function<bool()> &done, const std::string &what, int seconds = kHangSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) ReportHang(what + " did not happen", seconds);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

}  // namespace vxtest
