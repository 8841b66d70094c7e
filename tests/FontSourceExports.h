// The code page exports the font source tests make: the glyph bytes their
// fixtures were made from, the export settings, and the lines as a file.
#pragma once

#include "ModelSupport.h"

#include "model/FontSource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vxtest {

// The glyph bytes the fixtures were made from.
inline QString TestGlyph(int seed, int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += HexByte((seed * 31 + i * 7 + 1) & 0xFF);
    return s;
}

// The lines as the file holds them, CR LF after each.
inline QByteArray Joined(const QStringList &lines) {
    QByteArray b;
    for (const QString &l : lines) b += l.toUtf8() + "\r\n";
    return b;
}

inline vx::CodePageExport Export(int style, int layout, int xb, int yb, std::uint32_t adr, int first, int last) {
    vx::CodePageExport e;
    e.style = style;
    e.layout = layout;
    e.xb = xb;
    e.yb = yb;
    e.bytesPerGlyph = xb * yb;
    e.tableAdr = vx::RomAddress::fromLinear(adr);
    e.firstCode = first;
    e.lastCode = last;
    e.modelName = "TM-T1";
    e.romVersion = "1.00";
    e.codePageName = "PC437";
    e.date = "Jan.02.2026";
    e.time = "09:05";
    return e;
}

}  // namespace vxtest
