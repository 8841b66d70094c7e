// The serial port seam (COMn).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace vx::platform {

class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void setPort(int number) = 0;             // COM number, 1 = COM1
    virtual int port() const = 0;
    virtual void setSettings(const QString &text) = 0;  // "19200,N,8,1"
    virtual QString settings() const = 0;
    virtual void setXonXoff(bool on) = 0;
    virtual bool xonXoff() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void clearBuffers() = 0;
    virtual int inBufferCount() = 0;
    virtual int outBufferCount() = 0;
    virtual bool write(const QByteArray &bytes) = 0;   // false = device failure
    virtual int readByte() = 0;                         // -1 = nothing waiting
    virtual bool dsr() = 0;                             // printer ready
    virtual bool failed() const = 0;                    // the device reported an error
};
// Device path of COMn: $VEMTARIX_COMn or /dev/ttyS<n-1>.
QString SerialDevicePath(int number);
std::unique_ptr<SerialPort> CreateSerialPort();

}  // namespace vx::platform
