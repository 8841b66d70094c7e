// The model list edited by the model editor: list lines " T  name" or
// " D  name", built from and stored back into the model table.
#pragma once

#include <QString>
#include <QStringList>

namespace vx {

constexpr int kModelNameMaxLen = 10;
// The registration data file keeps a model line only when it holds the kind
// letter and at least two characters of name.
constexpr int kModelNameMinLen = 2;

// " T  " (thermal) or " D  " (dot matrix) followed by the name.
QString ModelListLine(bool thermal, const QString &name);
// The table entry a list line stands for: its first non-blank character
// followed by the rest with leading and trailing blanks removed.
QString ModelEntryOfLine(const QString &line);
// The list lines of Models 1..ModelCount in table order.
QStringList ModelListFromTable();
// The table entry that Set stores for a list line: the kind letter and the
// name exactly as the line holds them, so a model read from the data file
// is stored as it was read, blanks and all; a line of another form is taken
// as ModelEntryOfLine takes it.
QString StoredModelEntry(const QString &line);
// Empties Models 1..32, stores one entry per list line (at most 32) and sets
// ModelCount.
void StoreModelList(const QStringList &lines);

enum class AddModelResult { Added, EmptyName, TooShort, BadName, Exists, Full };
// Appends the model unless its trimmed name is empty or too short for the
// data file to keep it, is refused by the name rule of model names (a line
// break, or ";", which ends the model part of a set name), the list already
// holds the same kind and name (letter case ignored) or the list is full.
AddModelResult AddModelLine(QStringList &lines, const QString &name, bool thermal);

// Removes line index unless it is the only one; returns the line to select
// afterwards (the same position, or the new last line), -1 when nothing was
// removed.
int RemoveModelLine(QStringList &lines, int index);
// Moves line index one position earlier (delta -1) or later (+1); returns its
// new position, -1 when it cannot move.
int MoveModelLine(QStringList &lines, int index, int delta);

}  // namespace vx
