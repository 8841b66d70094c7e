#include "model/RegDataText.h"

#include "model/PathBytes.h"
#include "model/TextLines.h"

#include <optional>

namespace vx {

namespace {

char asciiUpper(QChar c) {
    const char16_t u = c.unicode();
    return u >= 'a' && u <= 'z' ? char(u - 'a' + 'A') : u < 0x80 ? char(u) : '\0';
}

// Whether the text begins with the key, its ASCII letters in either case.
// Only ASCII letters count: a line's kind is the same in either form it
// may be read in, so no character beyond ASCII (U+017F folds to "s")
// makes a line what its bytes are not.
bool startsWithKey(const QString &line, QLatin1String key) {
    if (line.size() < key.size()) return false;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (asciiUpper(line[i]) != key[i]) return false;
    return true;
}

// Section lines compare whole after upper-casing, without trimming.
bool isSection(const QString &line, QLatin1String name) { return line.size() == name.size() && startsWithKey(line, name); }

bool isSetHeader(const QString &line) { return line.size() >= 10 && startsWithKey(line, QLatin1String("VERSION=")); }
constexpr qsizetype kSetHeaderKey = 8;  // "Version="

bool rowLengthOk(int row, qsizetype len) {
    if (row >= 1 && row <= 60) return len % 6 == 0;
    if (row >= 61 && row <= 80) return len % 72 == 0;
    if (row == GeometryRow) return len % 8 == 0;
    if (row == FlagsRow) return len == 4;
    if (row == PresenceRow) return len == 80;
    if (row == VersionLocRow || row == ModelNameLocRow) return len == 8;
    return true;
}

// The length rules of the line kinds, which count characters.
bool isModelLine(const QString &l) { return l.size() >= 3 && (l[0] == 'T' || l[0] == 'D'); }
bool isCodePageLine(const QString &l) { return l.size() >= 10; }
bool isIntlLine(const QString &l) { return l.size() >= 5; }
bool isRowLine(const QString &l) { return l.size() >= 4 && rowLengthOk(LeadingNumber(l), l.size() - 2); }

// The places of the entries, as the reader notes them and the writer finds
// them again: models by their order, code pages and international sets by
// their number, a set's name and its rows by the set's order.
EntryPlace modelPlace(int i) { return {'M', i}; }
EntryPlace codePagePlace(int n) { return {'C', n}; }
EntryPlace intlPlace(int n) { return {'I', n}; }
EntryPlace setNamePlace(int s) { return {'N', s}; }
EntryPlace rowPlace(int s, int row) { return {'R', s * kRomRows + row}; }

// Thrown by the line reader past the last line; it fails the stage that reads.
struct TextReadPastEnd {};

// The lines one after the other; reading past the last line throws
// TextReadPastEnd. A line that is valid UTF-8 is read as
// UTF-8; in a file that is not UTF-8 throughout, where that reading breaks
// the length rule of its kind and the line read one byte to a character
// meets it, the line is taken so: it was written where the code page was
// Latin-1 or Shift-JIS, and its bytes only happen to form UTF-8. A file in
// UTF-8 throughout is read as UTF-8 only, its lengths in characters.
class LineReader {
public:
    explicit LineReader(FileLines &lines) : lines_(lines) {}
    bool eof() const { return pos_ >= lines_.size(); }
    QString next() {
        if (eof()) throw TextReadPastEnd{};
        return lines_[pos_++];
    }
    // The line last read, in the form that meets the rule where only one does.
    template <class Rule>
    QString as(Rule &&meets) {
        const qsizetype i = pos_ - 1;
        if (!lines_.utf8Throughout() && !meets(lines_[i]) && meets(lines_.byteReading(i))) lines_.takeBytes(i);
        return lines_[i];
    }
    // The entry that the line last read holds from character `from` on,
    // stored at place.
    void stored(EntryPlace place, qsizetype from) { lines_.noteEntry(place, pos_ - 1, from); }
    // The set name of the set header last read, noted at place when given.
    QString setName(std::optional<EntryPlace> place) {
        return lines_.takeSetName(pos_ - 1, kSetHeaderKey, place);
    }

private:
    FileLines &lines_;
    qsizetype pos_ = 0;
};

// A line number as the writer puts it: two decimal digits.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

int LeadingNumber(const QString &s, int base) {
    QString t = s.left(2);
    int i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    int v = 0;
    for (; i < t.size(); ++i) {
        // ASCII digits only, so the number is the same in either form.
        const char c = asciiUpper(t[i]);
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        if (d >= base) break;
        v = v * base + d;
    }
    return v;
}

RegistrationRead ReadRegistrationText(FileLines &lines, RegistrationTables &t, const RegistrationReadHooks &hooks) {
    int stage = 12;
    bool reached14 = false, flagged = false;
    int ignored = 0;
    auto progress = [&](int v) {
        if (hooks.progress) hooks.progress(v);
    };
    LineReader in(lines);
    // Blanks only are trimmed from a set name: a name of an older file keeps
    // any other character it begins or ends with.
    auto countIgnored = [&] {
        ++ignored;
        const QString name = in.setName(std::nullopt);
        if (hooks.ignoredSet) hooks.ignoredSet(name);
    };
    auto r = [&](int st) {
        RegistrationRead out;
        out.stage = st;
        out.sectionsChecked = reached14;
        out.faulted = flagged;
        out.ignoredSets = ignored;
        return out;
    };
    try {
        stage = 12;
        QString cur = in.next();
        if (!HeaderOk(cur)) return r(stage);
        while (!isSection(cur, QLatin1String("[MODEL]")) && !in.eof()) cur = in.next();

        stage = 13;
        while (!isSection(cur, QLatin1String("[CODE PAGE]")) && !in.eof()) {
            in.next();
            cur = in.as(isModelLine);
            if (isModelLine(cur) && t.modelCount < kMaxModels) {
                t.models[++t.modelCount] = cur;
                in.stored(modelPlace(t.modelCount), 0);
            }
        }
        if (t.modelCount == 0) return r(stage);

        stage = 14;
        progress(75);
        reached14 = true;
        flagged = false;
        while (!isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) && !in.eof() && !flagged) {
            in.next();
            cur = in.as(isCodePageLine);
            if (isSection(cur, QLatin1String("[INTERNATIONAL CHARACTER]")) || !isCodePageLine(cur)) continue;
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
                in.stored(codePagePlace(n), 2);
                if (hooks.codePage)
                    hooks.codePage(n, cur.mid(6) + " (" + cur.mid(2, 2).toUpper() + "h-" + cur.mid(4, 2).toUpper() +
                                          "h)");
            }
        }
        if (flagged) return r(stage);

        stage = 15;
        progress(80);
        while (!isSection(cur, QLatin1String("[ROM DATA]")) && !in.eof() && !flagged) {
            in.next();
            cur = in.as(isIntlLine);
            if (isSection(cur, QLatin1String("[ROM DATA]")) || !isIntlLine(cur)) continue;
            const int n = LeadingNumber(cur);
            if (n >= 1 && n <= kMaxIntlSets) {
                t.intlChars[n] = cur.mid(2);
                in.stored(intlPlace(n), 2);
            } else {
                stage = 1000 + n;
                flagged = true;
            }
        }
        if (flagged) return r(stage);

        stage = 16;
        progress(85);
        bool inSet = false;
        while (!in.eof() && !flagged) {
            in.next();
            if (isSetHeader(in.as(isSetHeader))) {
                if (t.romCount >= kMaxRomSets) {
                    // The rest of the file is not read; its sets are only
                    // counted, so the user can be told what a save drops.
                    countIgnored();
                    while (!in.eof()) {
                        in.next();
                        if (isSetHeader(in.as(isSetHeader))) countIgnored();
                    }
                    break;
                }
                ++t.romCount;
                inSet = true;
                progress(85 + t.romCount / 5);
                t.romData[t.romCount][0] = in.setName(setNamePlace(t.romCount));
                in.next();  // the line after a set header is always a row line
            }
            cur = in.as(isRowLine);
            if (cur.size() >= 4 && inSet) {
                const int n = LeadingNumber(cur);
                if (n < 1 || n > 99) {
                    stage = 10000 + n;
                    flagged = true;
                } else {
                    const QString row = cur.mid(2);
                    t.romData[t.romCount][n] = row;
                    in.stored(rowPlace(t.romCount, n), 2);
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
        // The header's name is written by its parts (RegistrationFileBytes).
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

QByteArray RegistrationFileBytes(const QStringList &lines, const TextOrigin &origin) {
    // The lines are those BuildRegistrationLines makes: the header, then
    // each section after its blank line and its section line. Each entry is
    // found at the place the reader notes it at; the number before an entry
    // and the key of a set header are ASCII.
    enum class Section { Head, Models, CodePages, Intl, Sets } section = Section::Head;
    const struct {
        Section after, next;
        QLatin1String line;
    } sections[] = {{Section::Head, Section::Models, QLatin1String("[Model]")},
                    {Section::Models, Section::CodePages, QLatin1String("[Code Page]")},
                    {Section::CodePages, Section::Intl, QLatin1String("[International Character]")},
                    {Section::Intl, Section::Sets, QLatin1String("[ROM Data]")}};
    QList<QByteArray> heads, tails;  // the bytes before and after each line's entry
    QList<EntryText> entries;
    QList<qsizetype> entryOf;  // the entry of each line, -1 for none
    int model = 0, set = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        qsizetype entry = -1;
        QString head, text, tail;
        bool headed = false;
        if (i > 0 && !l.isEmpty()) {
            bool sectionLine = false;
            for (const auto &s : sections)
                if (section == s.after && l == s.line && lines[i - 1].isEmpty()) {
                    section = s.next;
                    sectionLine = true;
                }
            if (!sectionLine) {
                headed = true;
                EntryText e;
                if (section == Section::Models) e = {modelPlace(++model), l};
                else if (section == Section::CodePages) e = {codePagePlace(LeadingNumber(l)), l.mid(2)}, head = l.left(2);
                else if (section == Section::Intl) e = {intlPlace(LeadingNumber(l)), l.mid(2)}, head = l.left(2);
                else if (section == Section::Sets && isSetHeader(l)) {
                    // The name without the blanks that pad a short header.
                    const QString name = l.mid(kSetHeaderKey);
                    const QString trimmed = TrimBlanks(name);
                    const qsizetype lead = trimmed.isEmpty() ? 0 : name.indexOf(trimmed);
                    head = l.left(kSetHeaderKey) + name.left(lead);
                    tail = name.mid(lead + trimmed.size());
                    e = {setNamePlace(++set), trimmed, true};
                } else if (section == Section::Sets) e = {rowPlace(set, LeadingNumber(l)), l.mid(2)}, head = l.left(2);
                else headed = false;
                if (headed) {
                    entry = entries.size();
                    entries << e;
                }
            }
        }
        if (!headed) head = l;
        heads << head.toUtf8();
        tails << tail.toUtf8();
        entryOf << entry;
    }
    QList<QByteArray> encoded = EncodeEntries(entries, origin);
    const auto lineBytes = [&](qsizetype i) {
        return heads[i] + (entryOf[i] >= 0 ? encoded[entryOf[i]] : QByteArray()) + tails[i];
    };
    // An entry kept as bytes that are UTF-8 but were read one byte to a
    // character, in a line that has changed round it (a number that held a
    // byte beyond ASCII is written in digits), may now stand in a line of
    // UTF-8 that the reader reads as UTF-8. Such an entry is written as the
    // UTF-8 of its text, which reads back as it was read; the reader's own
    // rule decides (as LineReader::as takes a line). Writing one so may leave
    // the file UTF-8 throughout, read as UTF-8 only: so until nothing changes.
    const auto ruleOf = [&](qsizetype i) -> bool (*)(const QString &) {
        const qsizetype e = entryOf[i];
        if (e < 0 || entries[e].setName) return nullptr;
        switch (entries[e].place.first) {
        case 'M': return isModelLine;
        case 'C': return isCodePageLine;
        case 'I': return isIntlLine;
        case 'R': return isRowLine;
        }
        return nullptr;
    };
    const auto utf8Reading = [](const QByteArray &b) -> std::optional<QString> {
        const QString t = PathFromBytes(b);
        return HoldsRawPathBytes(t) ? std::nullopt : std::optional<QString>(t);
    };
    for (bool changed = true; changed;) {
        changed = false;
        bool utf8Throughout = true;
        for (qsizetype i = 1; i < lines.size() && utf8Throughout; ++i) utf8Throughout = bool(utf8Reading(lineBytes(i)));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto rule = ruleOf(i);
            if (!rule) continue;
            QByteArray &entry = encoded[entryOf[i]];
            const std::optional<QString> asUtf8 = utf8Reading(entry);
            if (!asUtf8 || *asUtf8 == entries[entryOf[i]].text) continue;
            const QByteArray line = lineBytes(i);
            const std::optional<QString> lineAsUtf8 = utf8Reading(line);
            if (!lineAsUtf8) continue;  // read one byte to a character, as it was
            if (!utf8Throughout && !rule(*lineAsUtf8) && rule(QString::fromLatin1(line))) continue;
            entry = entries[entryOf[i]].text.toUtf8();
            changed = true;
        }
    }
    QList<QByteArray> out;
    out.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) out << lineBytes(i);
    return FramedLines(out, origin);
}

}  // namespace vx
