/*
 * Parses a header-checked text file of model, code page, international set and ROM data sections
 * into a Registration. ReadRegistration stores raw rows by number and runs Activate on every set
 * only after the whole file is read, so a set's rows may come in any order. Activate derives
 * presence, flags and geometry, while codePageAddress and intlAddresses decode addresses from the
 * stored rows on demand.
 */
#include "RegistrationFile.h"

#include <QFile>

namespace mkdemo {

namespace {

int Num(const QString &s, int base) {
    bool ok = false;
    int v = s.trimmed().toInt(&ok, base);
    return ok ? v : 0;
}

QString Padded(const QString &s, int n) {
    return s + QString(n, '0');
}

// Six hex digits give bank, page and offset, so "1A2B3C" is 1A2B3Ch. A bank above 31 is read as 0.
int Address(const QString &six) {
    int bank = Num(six.mid(0, 2), 16), page = Num(six.mid(2, 2), 16), off = Num(six.mid(4, 2), 16);
    if (bank > 31) bank = 0;
    return (bank << 16) | (page << 8) | off;
}

bool RowLengthOk(int n, int len) {
    // len is the row after its two-digit number: six characters per font type address, 72 per
    // block of twelve international addresses, and eight per geometry group. Numbers not listed
    // here are not checked.
    if (n >= 1 && n <= 60) return len % 6 == 0;
    if (n >= 61 && n <= 80) return len % 72 == 0;
    if (n == 91) return len % 8 == 0;
    if (n == 92) return len == 4;
    if (n == 93) return len == 80;
    if (n == 98 || n == 99) return len == 8;
    return true;
}

TextLocator Locator(const QString &row) {
    TextLocator t;
    if (row.size() != 8) return t;
    t.address = Address(row.left(6));
    t.length = Num(row.mid(6, 2), 10);
    t.present = t.length > 1 && t.length < 20;
    return t;
}

void Activate(RomSet &s) {
    const QString flags = s.rows[92];
    // Padding with '0' makes a short or missing presence row read as not present instead of
    // running past its end.
    const QString presence = Padded(s.rows[93], 80);
    for (int n = 1; n <= 60; ++n)
        if (presence[n - 1] == '1' && !s.rows[n].isEmpty()) s.codePages.push_back(n);
    for (int n = 1; n <= 20; ++n)
        if (presence[60 + n - 1] == '1' && !s.rows[60 + n].isEmpty()) s.intlSets.push_back(n);

    // An unexpected layout digit falls back to 0. A missing or non-digit size character leaves -1,
    // which romBytes treats as 256 bytes.
    s.layout = flags.size() > 0 && flags[0] >= '0' && flags[0] <= '3' ? flags[0].digitValue() : 0;
    s.halfDot = flags.size() > 1 && flags[1] == '1';
    s.sizeDigit = flags.size() > 2 && flags[2].isDigit() ? flags[2].digitValue() : -1;
    s.flash = flags.endsWith('F');

    const QString g = Padded(s.rows[91], 32);
    for (int f = 0; f < 4; ++f) s.fonts[f] = DeriveGeometry(g.mid(8 * f, 8), s.layout);

    s.versionText = Locator(s.rows[98]);
    s.modelText = Locator(s.rows[99]);
}

}  // namespace

FontGeom DeriveGeometry(const QString &group8, int layout) {
    FontGeom fg;
    const QString g = Padded(group8, 8);
    fg.present = g.mid(0, 4) != "0000" && g.mid(4, 4) != "0000";
    int w = Num(g.mid(0, 2), 10), h = Num(g.mid(2, 2), 10);
    if (w < 5 || w > 16) w = 12;
    if (h < 7 || h > 32) h = 24;
    int x = Num(g.mid(4, 2), 10), y = Num(g.mid(6, 2), 10);
    // A group reads wwhhxxyy in decimal. Column layouts force xb to the width and cap yb, so
    // "16240003" in layout 0 gives 16 by 3, 48 bytes. Row layouts cap xb at 2 and force yb to the
    // height.
    if (layout == 2 || layout == 3) {
        if (x > 2) x = 2;
        y = h;
    } else {
        x = w;
        if (y > 4) y = 3;
    }
    if (x * y == 0) x = y = 0;
    fg.w = w;
    fg.h = h;
    fg.xb = x;
    fg.yb = y;
    return fg;
}

int RomSet::codePageAddress(int n, int f) const {
    return Address(Padded(rows[n], 24).mid(6 * f, 6));
}

std::array<int, 12> RomSet::intlAddresses(int n, int f) const {
    std::array<int, 12> a{};
    // Only the first 288 characters count, four blocks of 72. Font type f takes block f, made of
    // twelve six-character addresses, with 000000 marking no glyph.
    const QString block = Padded(rows[60 + n].left(288), 288).mid(72 * f, 72);
    for (int k = 0; k < 12; ++k) {
        const QString six = block.mid(6 * k, 6);
        a[k] = six == "000000" ? 0 : Address(six);
    }
    return a;
}

int RomSet::romBytes() const {
    if (sizeDigit < 0 || sizeDigit > 8) return 256;
    // Size digit d gives 8 KiB shifted left by d: 0 is 2000h bytes and 8 is 200000h, the whole
    // image.
    return 8192 << sizeDigit;
}

std::optional<Registration> ReadRegistration(const QString &path, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (QString &l : lines)
        if (l.endsWith('\r')) l.chop(1);
    if (lines.isEmpty() || lines[0].left(11).toUpper() != "GLYPHCRAFTS") {
        *error = "no Glyphcrafts header line";
        return std::nullopt;
    }

    Registration reg;
    QString section;
    RomSet *set = nullptr;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &l = lines[i];
        const QString up = l.toUpper();
        if (up == "[MODEL]" || up == "[CODE PAGE]" || up == "[INTERNATIONAL CHARACTER]" || up == "[ROM DATA]") {
            section = up;
            continue;
        }
        const QString where = QString("line %1: ").arg(i + 1);
        if (section == "[MODEL]") {
            if (l.size() >= 3 && (l[0] == 'T' || l[0] == 'D')) reg.models << l;
        } else if (section == "[CODE PAGE]") {
            if (l.size() < 10) continue;
            CodePage cp{Num(l.left(2), 10), Num(l.mid(2, 2), 16), Num(l.mid(4, 2), 16), l.mid(6)};
            if (cp.number < 1 || cp.number > 60 || cp.first < 0x20 || cp.last <= cp.first) {
                *error = where + "bad code page line";
                return std::nullopt;
            }
            reg.codePages[cp.number] = cp;
        } else if (section == "[INTERNATIONAL CHARACTER]") {
            if (l.size() < 5) continue;
            const int n = Num(l.left(2), 10);
            if (n < 1 || n > 20) {
                *error = where + "bad international set number";
                return std::nullopt;
            }
            reg.intlNames[n] = l.mid(2);
        } else if (section == "[ROM DATA]") {
            if (up.startsWith("VERSION=") && l.size() >= 10) {
                reg.sets.emplace_back();
                // set is re-pointed at the last element after each emplace_back, so a growing
                // vector never leaves it stale. Row lines before the first VERSION= line are
                // skipped.
                set = &reg.sets.back();
                set->name = l.mid(8).trimmed();
                continue;
            }
            if (l.size() < 4 || !set) continue;
            const int n = Num(l.left(2), 10);
            // The checked length excludes the two-digit number, and a repeated row number replaces
            // the earlier row.
            if (n < 1 || n > 99 || !RowLengthOk(n, l.size() - 2)) {
                *error = where + "bad row in set " + set->name;
                return std::nullopt;
            }
            set->rows[n] = l.mid(2);
        }
    }
    if (reg.models.isEmpty() || reg.sets.empty()) {
        *error = "no model or no ROM data set";
        return std::nullopt;
    }
    for (RomSet &s : reg.sets) Activate(s);
    return reg;
}

}  // namespace mkdemo
