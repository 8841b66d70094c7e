// One small registered set and its image, for tests that need a set open:
// a 64K ROM (000000h-001FFFh) of 12 x 24 glyphs whose one code page
// (20h..7Fh, "Alphanumeric") lies at 000100h.
#pragma once

#include "core/SharedData.h"

#include <QByteArray>
#include <QString>

namespace vxtest {

// S1 records filling the whole 64K ROM with 5Ah, and the end record.
inline QByteArray SmallRomText() {
    QByteArray t;
    for (int a = 0; a < 0x2000; a += 16) {
        const QByteArray rec = QString::asprintf("13%04X", a).toLatin1() + QByteArray("5A").repeated(16);
        int sum = 0;
        for (int i = 0; i < rec.size(); i += 2) sum += rec.mid(i, 2).toInt(nullptr, 16);
        t += "S1" + rec + QString::asprintf("%02X", ~sum & 0xFF).toLatin1() + "\r\n";
    }
    return t + "S9030000FC\r\n";
}

// Registers the set as the only one, set 1, under the given set name.
inline void RegisterSmallSet(const QString &setName = QStringLiteral("PT-310;V1.00")) {
    using namespace vx;
    CodePages[1] = "207FAlphanumeric";
    RomCount = 1;
    RomData[1][SetNameRow] = setName;
    RomData[1][FlagsRow] = "0003";  // 64K: 000000h-001FFFh
    RomData[1][GeometryRow] = "12240203";
    RomData[1][PresenceRow] = QString("1") + QString(79, '0');
    RomData[1][1] = "000100";
}

}  // namespace vxtest
