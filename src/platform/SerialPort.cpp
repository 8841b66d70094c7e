#include "SerialPort.h"

#include <QSerialPort>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vx::platform {

QString SerialDevicePath(int number) {
    const QByteArray env = qgetenv(QStringLiteral("VEMTARIX_COM%1").arg(number).toLatin1());
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

namespace {
class QtSerialPort final : public SerialPort {
public:
    void setPort(int n) override { port_ = n; }
    int port() const override { return port_; }
    void setSettings(const QString &t) override { settings_ = t; }
    QString settings() const override { return settings_; }
    void setXonXoff(bool on) override { xon_ = on; }
    bool xonXoff() const override { return xon_; }

    bool open() override {
        close();
        failed_ = false;
        noLines_ = false;
        sp_ = std::make_unique<QSerialPort>();
        sp_->setPortName(SerialDevicePath(port_));
        if (!sp_->open(QIODevice::ReadWrite)) {
            sp_.reset();
            failed_ = true;
            return false;
        }
        const QStringList f = settings_.split(',');
        if (f.size() >= 4) {
            sp_->setBaudRate(f[0].toInt());
            const QString p = f[1].toUpper();
            sp_->setParity(p == "O" ? QSerialPort::OddParity : p == "E" ? QSerialPort::EvenParity : QSerialPort::NoParity);
            sp_->setDataBits(f[2] == "7" ? QSerialPort::Data7 : QSerialPort::Data8);
            sp_->setStopBits(QSerialPort::OneStop);
        }
        sp_->setFlowControl(xon_ ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl);
        return true;
    }
    void close() override {
        if (sp_) sp_->close();
        sp_.reset();
    }
    bool isOpen() const override { return sp_ && sp_->isOpen(); }
    void clearBuffers() override {
        if (sp_) sp_->clear();
    }
    int inBufferCount() override {
        if (!sp_) return 0;
        sp_->waitForReadyRead(0);
        // A device that went away (a pulled adapter, a closed terminal)
        // reports it here first.
        if (sp_->error() == QSerialPort::ResourceError || sp_->error() == QSerialPort::ReadError) failed_ = true;
        return int(sp_->bytesAvailable());
    }
    int outBufferCount() override {
        if (!sp_) return 0;
        if (sp_->bytesToWrite() > 0) sp_->waitForBytesWritten(0);
        // Bytes the driver holds count as well: they have not left yet.
        int queued = 0;
        const int fd = int(sp_->handle());
        if (fd >= 0 && ::ioctl(fd, TIOCOUTQ, &queued) != 0) queued = 0;
        return int(sp_->bytesToWrite()) + std::max(queued, 0);
    }
    bool write(const QByteArray &b) override {
        if (!sp_) return false;
        // Bytes left over from an earlier write mean the device has stopped
        // taking them (flow control, a stalled printer): do not wait for it
        // again on every write; the caller's drain wait decides.
        const bool stalled = sp_->bytesToWrite() > 0;
        qsizetype done = 0;
        if (!stalled) {
            // Nothing queued: hand the bytes to the device at once, one
            // system call for a whole record line.
            const int fd = int(sp_->handle());
            while (done < b.size()) {
                const ssize_t n = ::write(fd, b.constData() + done, size_t(b.size() - done));
                if (n > 0) { done += n; continue; }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) { failed_ = true; return false; }
                break;
            }
            if (done == b.size()) return true;
        }
        const QByteArray rest = done ? b.mid(done) : b;
        if (sp_->write(rest) != rest.size()) { failed_ = true; return false; }
        // Push the bytes out now, not only when the event loop runs.
        while (sp_->bytesToWrite() > 0) {
            if (!sp_->waitForBytesWritten(stalled ? 0 : 2000)) {
                if (sp_->error() != QSerialPort::NoError && sp_->error() != QSerialPort::TimeoutError) {
                    failed_ = true;
                    return false;
                }
                break;
            }
        }
        return true;
    }
    int readByte() override {
        if (!sp_) return -1;
        if (sp_->bytesAvailable() == 0) sp_->waitForReadyRead(0);
        char c;
        if (sp_->read(&c, 1) == 1) return static_cast<unsigned char>(c);
        if (sp_->error() == QSerialPort::ResourceError) failed_ = true;
        return -1;
    }
    bool dsr() override {
        if (!sp_) return false;
        // A device that cannot report its lines (a pseudo-terminal, some
        // adapters) counts as ready.
        if (noLines_) return true;
        const int fd = int(sp_->handle());
        int status = 0;
        if (fd < 0 || ::ioctl(fd, TIOCMGET, &status) != 0) {
            if (errno == ENOTTY || errno == EINVAL) noLines_ = true;  // asked once per open
            return true;
        }
        return (status & TIOCM_DSR) != 0;
    }
    bool failed() const override { return failed_; }

private:
    int port_ = 1;
    QString settings_ = QStringLiteral("19200,N,8,1");
    bool xon_ = false;
    bool failed_ = false;
    bool noLines_ = false;  // the open device cannot report its lines
    std::unique_ptr<QSerialPort> sp_;
};
}  // namespace

std::unique_ptr<SerialPort> CreateSerialPort() { return std::make_unique<QtSerialPort>(); }

}  // namespace vx::platform
