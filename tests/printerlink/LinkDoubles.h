// Printers for the link tests: a pseudo-terminal whose master side plays the
// printer (the program opens the slave as COM1), and a serial port double
// for what a pseudo-terminal cannot show (the DSR line, a stalled output).
#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace vxtest {

class PtyPrinter {
public:
    // Answers bytes as they arrive: gets everything received so far that it
    // has not consumed, removes what it used, returns the reply to send.
    using Responder = std::function<QByteArray(QByteArray &unconsumed)>;

    explicit PtyPrinter(Responder r = {}) : responder_(std::move(r)) {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        path_ = name;
        ::setenv("VEMTARIX_COM1", name, 1);
        thread_ = std::thread([this] { run(); });
    }
    ~PtyPrinter() {
        stop();
        if (slave_ >= 0) ::close(slave_);
        closeMaster();
        ::unsetenv("VEMTARIX_COM1");
    }
    bool ok() const { return master_ >= 0; }
    const std::string &path() const { return path_; }

    // Everything the program sent so far.
    QByteArray received() {
        std::lock_guard<std::mutex> g(mu_);
        return all_;
    }
    qsizetype receivedSize() {
        std::lock_guard<std::mutex> g(mu_);
        return all_.size();
    }
    // Sends bytes to the program.
    void send(const QByteArray &b) {
        std::lock_guard<std::mutex> g(writeMu_);
        writeAll(b);
    }
    // Waits (up to ms) until nothing more arrives for a short while.
    void settle(int ms = 2000) {
        qsizetype last = -1;
        for (int t = 0; t < ms; t += 20) {
            const qsizetype n = receivedSize();
            if (n == last) return;
            last = n;
            ::usleep(20000);
        }
    }
    void stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
    }
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    void writeAll(const QByteArray &b) {
        qsizetype done = 0;
        while (done < b.size() && master_ >= 0) {
            const ssize_t n = ::write(master_, b.constData() + done, size_t(b.size() - done));
            if (n > 0) done += n;
            else ::usleep(1000);
        }
    }
    void run() {
        char buf[65536];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) continue;
            QByteArray reply;
            {
                std::lock_guard<std::mutex> g(mu_);
                all_.append(buf, n);
                unconsumed_.append(buf, n);
                if (responder_) reply = responder_(unconsumed_);
            }
            if (!reply.isEmpty()) send(reply);
        }
    }

    Responder responder_;
    int master_ = -1, slave_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mu_, writeMu_;
    QByteArray all_, unconsumed_;
};

// A serial port that records what is written and answers from a script.
class FakeSerialPort : public vx::platform::SerialPort {
public:
    bool dsrHeld = true;          // false: the printer is busy
    int busyAfterWrites = -1;     // DSR drops after this many writes (-1 never)
    bool stalled = false;         // the output buffer never empties
    bool openFails = false;
    bool writeFailsAfter = false; // every write after the first fails
    std::function<QByteArray(const QByteArray &written)> onWrite;  // reply to each write

    QByteArray written;
    int writes = 0, opens = 0;
    QByteArray input;

    void setPort(int n) override { port_ = n; }
    int port() const override { return port_; }
    void setSettings(const QString &t) override { settings_ = t; }
    QString settings() const override { return settings_; }
    void setXonXoff(bool on) override { xon_ = on; }
    bool xonXoff() const override { return xon_; }
    bool open() override {
        if (openFails) return false;
        ++opens;
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clearBuffers() override {
        if (!open_) return;
        input.clear();
    }
    int inBufferCount() override { return int(input.size()); }
    int outBufferCount() override { return stalled ? 1 : 0; }
    bool write(const QByteArray &b) override {
        if (!open_) return false;
        if (writeFailsAfter && writes > 0) {
            failed_ = true;
            return false;
        }
        ++writes;
        written += b;
        if (onWrite) input += onWrite(b);
        return true;
    }
    int readByte() override {
        if (input.isEmpty()) return -1;
        const int b = quint8(input[0]);
        input.remove(0, 1);
        return b;
    }
    bool dsr() override {
        if (busyAfterWrites >= 0 && writes >= busyAfterWrites) return false;
        return dsrHeld;
    }
    bool failed() const override { return failed_; }

private:
    int port_ = 1;
    QString settings_;
    bool xon_ = false, open_ = false, failed_ = false;
};

}  // namespace vxtest
