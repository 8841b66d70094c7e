#include "registration/ModelList.h"

#include "core/SharedData.h"
#include "model/NameRule.h"
#include "model/TextLines.h"

#include <algorithm>

namespace vx {

QString ModelListLine(bool thermal, const QString &name) {
    return (thermal ? QStringLiteral(" T  ") : QStringLiteral(" D  ")) + name;
}

QString ModelEntryOfLine(const QString &line) {
    const QString t = TrimBlanks(line);
    if (t.isEmpty()) return {};
    return t.left(1) + TrimBlanks(t.mid(1));
}

QStringList ModelListFromTable() {
    QStringList lines;
    const int n = std::clamp(int(ModelCount), 0, kMaxModels);
    for (int i = 1; i <= n; ++i) {
        const QString &e = Models[i];
        lines << QStringLiteral(" ") + e.left(1) + QStringLiteral("  ") + e.mid(1);
    }
    return lines;
}

QString StoredModelEntry(const QString &line) {
    // A line of the list's own form (a blank, the kind letter, two blanks
    // and the name) stands for exactly that entry: a model read from the
    // data file keeps the blanks it was read with, so that "TX " is not
    // stored as "TX", which the next start would drop as too short.
    const bool listForm = line.size() >= 4 && line[0] == QLatin1Char(' ') && line[1] != QLatin1Char(' ') &&
                          line[2] == QLatin1Char(' ') && line[3] == QLatin1Char(' ');
    return listForm ? line.mid(1, 1) + line.mid(4) : ModelEntryOfLine(line);
}

void StoreModelList(const QStringList &lines) {
    for (int i = 1; i <= kMaxModels; ++i) Models[i].clear();
    const int n = std::min(int(lines.size()), kMaxModels);
    for (int i = 0; i < n; ++i) Models[i + 1] = StoredModelEntry(lines[i]);
    ModelCount = n;
}

AddModelResult AddModelLine(QStringList &lines, const QString &name, bool thermal) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return AddModelResult::EmptyName;
    if (trimmed.size() < kModelNameMinLen) return AddModelResult::TooShort;
    if (!NameFits(NameKind::Model, trimmed)) return AddModelResult::BadName;
    if (lines.size() >= kMaxModels) return AddModelResult::Full;
    const QString line = ModelListLine(thermal, trimmed);
    // Compared as the entries they will be stored as, so odd blanks in a
    // loaded line cannot let the same model in twice.
    const QString key = ModelEntryOfLine(line).toUpper();
    for (const QString &l : lines)
        if (ModelEntryOfLine(l).toUpper() == key) return AddModelResult::Exists;
    lines << line;
    return AddModelResult::Added;
}

int RemoveModelLine(QStringList &lines, int index) {
    if (lines.size() < 2 || index < 0 || index >= lines.size()) return -1;
    lines.removeAt(index);
    return std::min(index, int(lines.size()) - 1);
}

int MoveModelLine(QStringList &lines, int index, int delta) {
    const int to = index + delta;
    if (index < 0 || index >= lines.size() || to < 0 || to >= lines.size() || delta == 0) return -1;
    lines.move(index, to);
    return to;
}

}  // namespace vx
