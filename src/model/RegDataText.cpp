#include "model/RegDataText.h"

#include "model/TextLines.h"

namespace vx {

namespace {

// Section lines compare whole after upper-casing, without trimming.
bool isSection(const QString &line, QLatin1String name) { return line.compare(name, Qt::CaseInsensitive) == 0; }

bool rowLengthOk(int row, qsizetype len) {
    if (row >= 1 && row <= 60) return len % 6 == 0;
    if (row >= 61 && row <= 80) return len % 72 == 0;
    if (row == GeometryRow) return len % 8 == 0;
    if (row == FlagsRow) return len == 4;
    if (row == PresenceRow) return len == 80;
    if (row == VersionLocRow || row == ModelNameLocRow) return len == 8;
    return true;
}

// A line number as the writer puts it: two decimal digits.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

int LeadingNumber(const QString &s, int base) {
    QString t = s.left(2);
    int i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    int v = 0;
    for (; i < t.size(); ++i) {
        const int d = t[i].isDigit() ? t[i].digitValue()
                      : (t[i].toUpper() >= 'A' && t[i].toUpper() <= 'F') ? t[i].toUpper().unicode() - 'A' + 10
                                                                         : 99;
        if (d >= base) break;
        v = v * base + d;
    }
    return v;
}

RegistrationRead ReadRegistrationText(const QString &text, RegistrationTables &t, const RegistrationReadHooks &hooks) {
    int stage = 12;
    bool reached14 = false, flagged = false;
    int ignored = 0;
    auto progress = [&](int v) {
        if (hooks.progress) hooks.progress(v);
    };
    auto isSetHeader = [](const QString &line) {
        return line.size() >= 10 && line.startsWith(QLatin1String("VERSION="), Qt::CaseInsensitive);
    };
    // Blanks only: a name of an older file keeps any other character it
    // begins or ends with.
    auto setName = [](const QString &header) { return TrimBlanks(header.mid(8)); };
    auto countIgnored = [&](const QString &header) {
        ++ignored;
        if (hooks.ignoredSet) hooks.ignoredSet(setName(header));
    };
    auto r = [&](int st) {
        RegistrationRead out;
        out.stage = st;
        out.sectionsChecked = reached14;
        out.faulted = flagged;
        out.ignoredSets = ignored;
        return out;
    };
    TextLineReader in(text);
    try {
        stage = 12;
        QString cur = in.next();
        if (!HeaderOk(cur)) return r(stage);
        while (!isSection(cur, QLatin1String("[MODEL]")) && !in.eof()) cur = in.next();

        stage = 13;
        while (!isSection(cur, QLatin1String("[CODE PAGE]")) && !in.eof()) {
            cur = in.next();
            if (cur.size() >= 3 && (cur[0] == 'T' || cur[0] == 'D') && t.modelCount < kMaxModels)
                t.models[++t.modelCount] = cur;
        }
        if (t.modelCount == 0) return r(stage);

        stage = 14;
        progress(75);
        reached14 = true;
        flagged = false;
        while (!isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) && !in.eof() && !flagged) {
            cur = in.next();
            if (isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) || cur.size() < 10) continue;
            const int n = LeadingNumber(cur);
            const int first = LeadingNumber(cur.mid(2, 2), 16);
            const int last = LeadingNumber(cur.mid(4, 2), 16);
            if (n < 1 || n > kMaxCodePages) {
                stage = 100 + n;
                flagged = true;
            } else if (first < 0x20 || last <= first) {
                stage = 200 + n;
                flagged = true;
            } else {
                t.codePages[n] = cur.mid(2);
                if (hooks.codePage)
                    hooks.codePage(n, cur.mid(6) + " (" + cur.mid(2, 2).toUpper() + "h-" + cur.mid(4, 2).toUpper() +
                                          "h)");
            }
        }
        if (flagged) return r(stage);

        stage = 15;
        progress(80);
        while (!isSection(cur, QLatin1String("[ROM DATA]")) && !in.eof() && !flagged) {
            cur = in.next();
            if (isSection(cur, QLatin1String("[ROM DATA]")) || cur.size() < 5) continue;
            const int n = LeadingNumber(cur);
            if (n >= 1 && n <= kMaxIntlSets) t.intlChars[n] = cur.mid(2);
            else {
                stage = 1000 + n;
                flagged = true;
            }
        }
        if (flagged) return r(stage);

        stage = 16;
        progress(85);
        bool inSet = false;
        while (!in.eof() && !flagged) {
            cur = in.next();
            if (isSetHeader(cur)) {
                if (t.romCount >= kMaxRomSets) {
                    // The rest of the file is not read; its sets are only
                    // counted, so the user can be told what a save drops.
                    countIgnored(cur);
                    while (!in.eof()) {
                        const QString rest = in.next();
                        if (isSetHeader(rest)) countIgnored(rest);
                    }
                    break;
                }
                ++t.romCount;
                inSet = true;
                progress(85 + t.romCount / 5);
                t.romData[t.romCount][0] = setName(cur);
                cur = in.next();  // the line after a set header is always a row line
            }
            if (cur.size() >= 4 && inSet) {
                const int n = LeadingNumber(cur);
                if (n < 1 || n > 99) {
                    stage = 10000 + n;
                    flagged = true;
                } else {
                    const QString row = cur.mid(2);
                    t.romData[t.romCount][n] = row;
                    if (!rowLengthOk(n, row.size())) flagged = true;
                }
            }
        }
        if (t.romCount == 0 || flagged) return r(stage);
    } catch (const TextReadPastEnd &) {
        return r(stage);  // the stage that read past the end is the error code
    }
    RegistrationRead out = r(stage);
    out.ok = true;
    return out;
}

std::optional<QStringList> BuildRegistrationLines(const RegistrationTables &t, const QString &date,
                                                  const QString &time) {
    // Only a line end of the reader would split an entry; any other
    // character, a line break of another kind included, is read back as
    // written.
    for (int i = 1; i <= t.modelCount && i <= kMaxModels; ++i)
        if (HoldsLineEnd(t.models[i])) return std::nullopt;
    for (int n = 1; n <= kMaxCodePages; ++n)
        if (HoldsLineEnd(t.codePages[n])) return std::nullopt;
    for (int n = 1; n <= kMaxIntlSets; ++n)
        if (HoldsLineEnd(t.intlChars[n])) return std::nullopt;
    for (int s = 1; s <= t.romCount && s <= kMaxRomSets; ++s)
        for (const QString &row : t.romData[s])
            if (HoldsLineEnd(row)) return std::nullopt;
    QStringList l;
    l << QStringLiteral("Glyphcrafts   ROM/Model Data   ") + date + "  " + time;
    l << QString() << QStringLiteral("[Model]");
    for (int i = 1; i <= t.modelCount; ++i) l << t.models[i];
    l << QString() << QStringLiteral("[Code Page]");
    for (int n = 1; n <= kMaxCodePages; ++n)
        if (!t.codePages[n].isEmpty()) l << two(n) + t.codePages[n];
    l << QString() << QStringLiteral("[International Character]");
    for (int n = 1; n <= kMaxIntlSets; ++n)
        if (!t.intlChars[n].isEmpty()) l << two(n) + t.intlChars[n];
    l << QString() << QStringLiteral("[ROM Data]");
    for (int s = 1; s <= t.romCount; ++s) {
        // The reader takes a header of at least ten characters and trims the
        // name, so a name shorter than two characters is padded with blanks:
        // its set is read back instead of being dropped.
        l << (QStringLiteral("Version=") + t.romData[s][0]).leftJustified(10, QLatin1Char(' '));
        for (int r = 1; r < kRomRows; ++r)
            if (!t.romData[s][r].isEmpty()) l << two(r) + t.romData[s][r];
        l << QString();
    }
    return l;
}

}  // namespace vx
