// Printers for the link tests: a pseudo-terminal whose master side plays the
// printer (the program opens the slave as COM1), and a serial port double
// for what a pseudo-terminal cannot show (the DSR line, a stalled output).
#pragma once

#include "../Hang.h"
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
        int master = -1;
        if (::openpty(&master, &slave_, name, nullptr, nullptr) != 0) return;
        if (::pipe(wake_) != 0) {
            ::close(master);
            ::close(slave_);
            slave_ = -1;
            return;
        }
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        ::fcntl(wake_[0], F_SETFL, ::fcntl(wake_[0], F_GETFL) | O_NONBLOCK);
        master_ = master;
        path_ = name;
        ::setenv("VEMTARIX_COM1", name, 1);
        thread_ = std::thread([this] { run(); });
    }
    ~PtyPrinter() {
        stop();
        if (slave_ >= 0) ::close(slave_);
        closeMaster();
        for (int fd : wake_)
            if (fd >= 0) ::close(fd);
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
    // How many bytes the printer has put on its side of the terminal so far.
    qint64 sentSize() const { return sent_.load(); }
    // Waits until the printer has read everything written to the terminal
    // before this call and has sent its answers to it (or has gone away).
    // It ends on what the printer did, not on a quiet spell, so a busy
    // machine only makes it slower; a printer that never gets there within
    // the hang limit fails the test.
    void settle() {
        if (!thread_.joinable()) return;
        const unsigned want = ++asked_;
        const char c = 0;
        (void)!::write(wake_[1], &c, 1);
        WaitUntil([&] { return idle_.load() >= want; }, "the printer double reading what was sent to it");
    }
    void stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
    }
    // The printer goes away (its side of the terminal is closed): the
    // program's next write to the terminal fails.
    void closeMaster() {
        const int fd = master_.exchange(-1);
        if (fd >= 0) ::close(fd);
    }

private:
    void writeAll(const QByteArray &b) {
        qsizetype done = 0;
        for (int fd = master_; done < b.size() && fd >= 0; fd = master_) {
            const ssize_t n = ::write(fd, b.constData() + done, size_t(b.size() - done));
            if (n > 0) {
                done += n;
                sent_ += n;
            } else {
                ::usleep(1000);
            }
        }
    }
    void run() {
        char buf[65536];
        while (!stop_) {
            // A settle() asked before this point is answered by a poll that
            // finds nothing to read: the bytes written before it were all
            // taken (polling a terminal first hands it what the other side
            // wrote).
            const unsigned asked = asked_.load();
            pollfd p[2] = {{master_.load(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(p, 2, 10) < 0) continue;
            if (p[1].revents & POLLIN) {
                char drain[64];
                while (::read(wake_[0], drain, sizeof drain) > 0) {}
            }
            const ssize_t n = (p[0].revents & POLLIN) ? ::read(p[0].fd, buf, sizeof buf) : 0;
            if (n <= 0) {
                idle_ = asked;
                continue;
            }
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
    std::atomic<int> master_{-1};
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<unsigned> asked_{0}, idle_{0};
    std::atomic<qint64> sent_{0};
    std::mutex mu_, writeMu_;
    QByteArray all_, unconsumed_;
};

// The real serial port on the printer's pseudo-terminal, timed like a serial
// line. A terminal takes any amount of output at once and reports none queued,
// so the program's drain waits end at once and, with the waits scaled down, a
// reply wait can end before the printer's thread has even run. The bytes the
// printer writes reach the program's side of the terminal a moment later
// too, pushed on by the kernel's own worker. On a line the bytes have reached
// the printer once the output is drained, and a printer that keeps to its
// reply time has answered by the time the program looks for input: here both
// points wait for the printer to have read (and answered) everything sent so
// far, and a look for input waits until every byte the printer has sent is
// readable. So no wait of the program, however short, races the printer.
class PrinterPacedPort : public vx::platform::SerialPort {
public:
    PrinterPacedPort(std::unique_ptr<vx::platform::SerialPort> real, PtyPrinter &printer)
        : real_(std::move(real)), printer_(printer) {}

    // Called each time the program looks for input and finds none, with
    // every byte the printer sent read: the program has taken all there is
    // and waits for more.
    std::function<void()> onInputTaken;
    // Called each time the program looks at its output queue, once the
    // printer has read everything sent so far: in a send, after each record.
    std::function<void()> onOutputTaken;

    void setPort(int n) override { real_->setPort(n); }
    int port() const override { return real_->port(); }
    void setSettings(const QString &t) override { real_->setSettings(t); }
    QString settings() const override { return real_->settings(); }
    void setXonXoff(bool on) override { real_->setXonXoff(on); }
    bool xonXoff() const override { return real_->xonXoff(); }
    bool open() override { return real_->open(); }
    void close() override { real_->close(); }
    bool isOpen() const override { return real_->isOpen(); }
    void clearBuffers() override {
        real_->clearBuffers();
        // What stood in an open port's input is gone unread.
        if (real_->isOpen()) taken_ = printer_.sentSize();
    }
    int inBufferCount() override {
        printer_.settle();
        int n = real_->inBufferCount();
        if (!real_->isOpen()) return n;
        WaitUntil(
            [&] {
                if (n + taken_ >= printer_.sentSize() || real_->failed()) return true;
                n = real_->inBufferCount();
                return false;
            },
            "the printer's bytes reaching the program's side of the terminal");
        if (n == 0 && !real_->failed() && onInputTaken) onInputTaken();
        return n;
    }
    int outBufferCount() override {
        printer_.settle();
        if (onOutputTaken) onOutputTaken();
        return real_->outBufferCount();
    }
    bool write(const QByteArray &b) override { return real_->write(b); }
    int readByte() override {
        const int b = real_->readByte();
        if (b >= 0) ++taken_;
        return b;
    }
    bool dsr() override { return real_->dsr(); }
    bool failed() const override { return real_->failed(); }

private:
    std::unique_ptr<vx::platform::SerialPort> real_;
    PtyPrinter &printer_;
    qint64 taken_ = 0;  // bytes of the printer the program has read (or dropped)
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
