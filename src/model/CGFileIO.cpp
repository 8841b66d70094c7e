#include "model/CGFileIO.h"

#include <QFile>
#include <QFileInfo>

namespace vx {

bool ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &out, qint64 *length) {
    const QFileInfo info(path);
    // A folder, a FIFO or a device could never be read to its end.
    if (path.isEmpty() || !info.isFile()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (length) *length = size;
    if (size > maxBytes) return false;
    out = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError || out.size() > maxBytes) return false;
    return true;
}

}  // namespace vx
