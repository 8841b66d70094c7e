#include "model/RomSet.h"

#include <algorithm>

namespace vx {

RomSetFlags DecodeFlagsRow(const QString &row) {
    auto digitAt = [&](int i) { return i < row.size() && row[i].isDigit() ? row[i].unicode() - '0' : -1; };
    RomSetFlags f;
    f.layoutDigit = digitAt(0);
    f.halfDot = row.size() >= 2 && row[1] == QLatin1Char('1');
    f.sizeDigit = digitAt(2);
    f.flash = row.endsWith(QLatin1Char('F'));  // upper case only
    return f;
}

QString RomSizeCaption(int code) {
    static const char *const captions[9] = {"64K", "128K", "256K", "512K", "1M", "2M", "4M", "8M", "16M"};
    return QString::fromLatin1(captions[std::clamp(code, 0, 8)]);
}

void RomSizeRange(int sizeDigit, int &lastBank, int &lastPage) {
    if (sizeDigit < 0 || sizeDigit > 8) {
        lastBank = lastPage = 0;
        return;
    }
    const int last = RomSizeLastPage(sizeDigit);
    lastBank = last >> 8;
    lastPage = last & 0xFF;
}

}  // namespace vx
