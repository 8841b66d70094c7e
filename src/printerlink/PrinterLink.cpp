/*
 * Carries bytes to the printer over the main window's serial port or a parallel port, one link at
 * a time. OpenLink takes the file-wide g_inUse flag and CloseLink gives it back, so every send or
 * read must sit between the two, and a second link cannot open meanwhile. failed_ records any
 * failed open, write or read until the next OpenLink. The busy, line, drain and read calls work
 * only on the serial port, and otherwise return false, 0, -1 or an empty result.
 */
#include "printerlink/PrinterLink.h"

#include "core/Common.h"
#include "core/Main.h"
#include "core/SharedData.h"

#include <QElapsedTimer>
#include <QThread>

namespace vx {

namespace {
// Set only while some link is open, and shared by all PrinterLink objects.
bool g_inUse = false;

}  // namespace

bool LinkInUse() { return g_inUse; }

QByteArray HexTextToBytes(const QString &hex) {
    QByteArray out;
    out.reserve(hex.size() / 2);
    // Two digits make one byte; an odd last digit is dropped, so "1B4" gives one byte.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        out.append(char(LeadingHexByte(hex[i].unicode(), hex[i + 1].unicode())));
    }
    return out;
}

platform::SerialPort *PrinterLink::serial() const {
    Main *m = MainWin();
    // Null when no main window exists, and OpenLink then fails.
    return m ? m->MSComm.get() : nullptr;
}

bool PrinterLink::OpenLink(LinkKind kind) {
    // Reopening closes first and releases g_inUse, so a link never blocks itself.
    if (open_) CloseLink();
    kind_ = kind;
    failed_ = false;
    // When another link holds the port, nothing is opened.
    if (g_inUse) {
        failed_ = true;
        return false;
    }
    if (kind == LinkKind::Serial) {
        platform::SerialPort *p = serial();
        if (!p) {
            failed_ = true;
            return false;
        }
        // Emptying the buffers of a closed port is no error.
        p->clearBuffers();
        if (!p->open()) {
            failed_ = true;
            return false;
        }
    } else {
        if (!lpt_.open(PPort)) {
            failed_ = true;
            return false;
        }
    }
    open_ = true;
    // g_inUse is set only after a successful open.
    g_inUse = true;
    return true;
}

bool PrinterLink::PrinterBusy() {
    if (!open_ || kind_ == LinkKind::Parallel) return false;
    // A serial printer whose DSR line is low counts as busy; a closed or parallel link never does.
    return !serial()->dsr();
}

bool PrinterLink::SendHexBytes(const QString &hex) {
    if (!open_) return false;
    const QByteArray bytes = HexTextToBytes(hex);
    // Writes one byte at a time; the first failure stops the send, and the bytes before it have
    // already gone out.
    for (char b : bytes) {
        const QByteArray one(1, b);
        const bool ok = kind_ == LinkKind::Serial ? serial()->write(one) : lpt_.write(one);
        if (!ok) {
            failed_ = true;
            return false;
        }
    }
    return true;
}

bool PrinterLink::SendLineText(const QByteArray &line) {
    if (!open_ || kind_ != LinkKind::Serial) return false;
    if (!serial()->write(line)) {
        failed_ = true;
        return false;
    }
    return true;
}

DrainResult PrinterLink::WaitOutputDrained(int limitMs, bool runEvents) {
    DrainResult r;
    if (!open_ || kind_ != LinkKind::Serial) return r;
    platform::SerialPort *p = serial();
    // The limit is scaled by the platform, and the buffer is polled every 200 µs.
    const qint64 limit = platform::ScaledMs(limitMs);
    QElapsedTimer t;
    t.start();
    for (;;) {
        r.pending = p->outBufferCount();
        // A buffer found empty is drained, even in the instant the limit
        // passes; only bytes still waiting at the limit count as a time-out.
        if (r.pending == 0 || p->failed()) break;
        if (t.elapsed() >= limit) {
            r.limitReached = true;
            break;
        }
        if (runEvents) DoEvents();
        QThread::usleep(200);
    }
    // A port failure ends the wait without limitReached and is kept in failed_.
    if (p->failed()) failed_ = true;
    return r;
}

int PrinterLink::InputWaiting() {
    if (!open_ || kind_ != LinkKind::Serial) return 0;
    const int n = serial()->inBufferCount();
    if (serial()->failed()) failed_ = true;
    return n;
}

int PrinterLink::ReadByte() {
    if (!open_ || kind_ != LinkKind::Serial) return -1;
    const int b = serial()->readByte();
    if (serial()->failed()) failed_ = true;
    return b;
}

void PrinterLink::CloseLink() {
    if (!open_) return;
    if (kind_ == LinkKind::Serial) {
        if (platform::SerialPort *p = serial()) p->close();
    } else {
        lpt_.close();
    }
    open_ = false;
    // Releasing the flag lets the next OpenLink proceed.
    g_inUse = false;
}

bool PrinterLink::failed() const {
    if (failed_) return true;
    // A live serial port failure also counts, even before failed_ has recorded it.
    if (open_ && kind_ == LinkKind::Serial) return serial()->failed();
    return false;
}

QString PrinterLink::deviceName() const {
    // Uses the last kind opened, even after the link is closed; PPort 1 gives "LPT1:".
    if (kind_ == LinkKind::Parallel) return QStringLiteral("LPT") + QString::number(PPort, 16).toUpper() + ":";
    return QStringLiteral("COM") + QString::number(RPort, 16).toUpper() + ":";
}

}  // namespace vx
