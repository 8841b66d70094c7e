/*
 * Resolves the device path of parallel port LPTn and writes raw bytes to it through a non-blocking
 * file descriptor; open closes any earlier descriptor first, write retries while the device is
 * busy, and close, also run by the destructor, leaves fd_ at -1.
 */
#include "ParallelDevice.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vx::platform {

QString ParallelDevicePath(int number) {
    const QByteArray env = qgetenv(QStringLiteral("VEMTARIX_LPT%1").arg(number).toLatin1());
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    // Numbers count from 1 here, from 0 in device names: LPT1 is /dev/lp0.
    return QStringLiteral("/dev/lp%1").arg(number - 1);
}

ParallelDevice::~ParallelDevice() { close(); }

bool ParallelDevice::open(int number) {
    close();
    // With SIGPIPE ignored, writing to a vanished reader fails with an error rather than ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray path = ParallelDevicePath(number).toLocal8Bit();
    // A path named in the environment may be a plain file that does not exist
    // yet; a real device is never created.
    const bool named = !qgetenv(QStringLiteral("VEMTARIX_LPT%1").arg(number).toLatin1()).isEmpty();
    int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC;
    if (named) flags |= O_CREAT | O_APPEND;
    fd_ = ::open(path.constData(), flags, 0644);
    return fd_ >= 0;
}

bool ParallelDevice::write(const QByteArray &bytes) {
    if (fd_ < 0) return false;
    qsizetype done = 0;
    int spins = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) { done += n; spins = 0; continue; }
        // A busy or interrupted device gets up to 199 waits of 10 ms (about 2 s) without progress;
        // any progress resets the count, and any other error fails.
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && ++spins < 200) { ::usleep(10000); continue; }
        return false;
    }
    return true;
}

void ParallelDevice::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace vx::platform
