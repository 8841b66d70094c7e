// The parallel device seam (LPTn).
#pragma once

#include <QByteArray>
#include <QString>

namespace vx::platform {

// Device path of LPTn: $VEMTARIX_LPTn or /dev/lp<n-1>.
QString ParallelDevicePath(int number);
class ParallelDevice {
public:
    ~ParallelDevice();
    bool open(int number);  // non-blocking raw write
    bool write(const QByteArray &bytes);
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vx::platform
