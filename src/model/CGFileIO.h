// File helpers of the Kanji font maker's readers.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace vx {

// The largest CG text or 8M CG file read; a full one is under 3 MiB.
constexpr qint64 kMaxCGFileBytes = qint64(64) << 20;

// Reads a regular file of at most maxBytes whole; false for anything else
// (missing, a folder, a FIFO or device, too large, a read error).
bool ReadRegularFile(const QString &path, qint64 maxBytes, QByteArray &out, qint64 *length = nullptr);

// Steps through the lines of a text, each ended by CR LF, a lone CR or a
// lone LF; a final line end does not start another line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}
    bool next(std::string_view &line) {
        if (p_ >= end_) return false;
        const char *e = p_;
        while (e < end_ && *e != '\r' && *e != '\n') ++e;
        line = std::string_view(p_, std::size_t(e - p_));
        if (e < end_ && *e++ == '\r' && e < end_ && *e == '\n') ++e;
        p_ = e;
        return true;
    }

private:
    const char *p_, *end_;
};

}  // namespace vx
