// The one byte link to the printer: the main window's serial port or the
// parallel device LPTn. Each operation opens it, tests the busy line, writes,
// drains, reads, and closes it on every way out.
#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <QString>

namespace vx {

enum class LinkKind { Serial, Parallel };

struct DrainResult {
    bool limitReached = false;  // the wait gave up at its limit
    int pending = 0;            // bytes still in the output buffer
};

class PrinterLink {
public:
    PrinterLink() = default;
    ~PrinterLink() { CloseLink(); }
    PrinterLink(const PrinterLink &) = delete;
    PrinterLink &operator=(const PrinterLink &) = delete;

    // Serial: empties both buffers, then opens the main window's port.
    // Parallel: opens LPT<PPort> for raw output. False when the port or
    // device cannot be opened, or another operation holds the link.
    bool OpenLink(LinkKind kind);
    // Serial: true while DSR is not held. Parallel: never busy.
    bool PrinterBusy();
    // Two digits per byte, each byte written by a write of its own.
    bool SendHexBytes(const QString &hex);
    // Serial only: the text's characters (Latin-1) in one write.
    bool SendLineText(const QByteArray &line);
    // Serial only: waits until the output buffer is empty or limitMs have
    // passed (scaled by the clock), letting events run when asked.
    DrainResult WaitOutputDrained(int limitMs, bool runEvents);
    int InputWaiting();
    // One received byte (0..255), or -1 when none is waiting.
    int ReadByte();
    void CloseLink();

    bool isOpen() const { return open_; }
    LinkKind kind() const { return kind_; }
    // A write or read failed, or the device reported an error since opening.
    bool failed() const;
    // The device name for messages: "COM1:" or "LPT1:".
    QString deviceName() const;

private:
    platform::SerialPort *serial() const;
    LinkKind kind_ = LinkKind::Serial;
    bool open_ = false;
    bool failed_ = false;
    platform::ParallelDevice lpt_;
};

// True while some operation holds a link open (only one may at a time).
bool LinkInUse();

// "12AB" -> the bytes 12h ABh; a trailing odd digit is ignored, a pair that
// is not hexadecimal reads as far as its digits go (as a number would).
QByteArray HexTextToBytes(const QString &hex);

}  // namespace vx
