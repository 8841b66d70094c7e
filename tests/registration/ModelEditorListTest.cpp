// The model list logic: list lines from and into the model table, Add's
// checks, removing and moving lines.
#include "core/SharedData.h"
#include "registration/ModelList.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

QStringList Lines(std::initializer_list<const char *> l) {
    QStringList out;
    for (const char *s : l) out << QString::fromUtf8(s);
    return out;
}

TEST(ModelEditorList, LinesFromTableAndBackAgain) {
    InitGlobalData();
    Models[1] = "TTM-T88";
    Models[2] = "DTM U 220";
    ModelCount = 2;
    const QStringList lines = ModelListFromTable();
    EXPECT_EQ(lines, Lines({" T  TM-T88", " D  TM U 220"}));

    // Old entries beyond the new list are emptied.
    Models[3] = "TOLD";
    StoreModelList(Lines({" D  TM U 220", " T  TM-T88"}));
    EXPECT_EQ(ModelCount, 2);
    EXPECT_EQ(Models[1], "DTM U 220");
    EXPECT_EQ(Models[2], "TTM-T88");
    EXPECT_TRUE(Models[3].isEmpty());
}

TEST(ModelEditorList, StoreTrimsAroundTheKindAndTheName) {
    InitGlobalData();
    StoreModelList(Lines({"  T    A  B   ", " D  X"}));
    EXPECT_EQ(Models[1], "TA  B");
    EXPECT_EQ(Models[2], "DX");
    EXPECT_EQ(ModelCount, 2);
}

// A model the data file held with blanks ("TX ", "T  ", blanks inside and
// around the name) goes through the list and Set as it was read: trimmed,
// the first two would be too short for the next start, which drops them.
// A model added through the list is stored as before.
TEST(ModelEditorList, StoreKeepsALoadedModelAsRead) {
    InitGlobalData();
    const char *loaded[] = {"TX ", "T  ", "D  X  ", "T\tX\v", "TPT-310"};
    int n = 0;
    for (const char *m : loaded) Models[++n] = QString::fromUtf8(m);
    ModelCount = Byte(n);
    QStringList lines = ModelListFromTable();
    ASSERT_EQ(AddModelLine(lines, "  NEW 1  ", false), AddModelResult::Added);
    StoreModelList(lines);
    ASSERT_EQ(ModelCount, n + 1);
    for (int i = 1; i <= n; ++i) EXPECT_EQ(Models[i].toStdString(), loaded[i - 1]);
    EXPECT_EQ(Models[n + 1], "DNEW 1");
}

TEST(ModelEditorList, StoreKeepsAtMostTheTableSize) {
    InitGlobalData();
    QStringList lines;
    for (int i = 0; i < kMaxModels + 3; ++i) lines << ModelListLine(true, QString("M%1").arg(i));
    StoreModelList(lines);
    EXPECT_EQ(ModelCount, kMaxModels);
    EXPECT_EQ(Models[kMaxModels], QString("TM%1").arg(kMaxModels - 1));
}

TEST(ModelEditorList, AddChecks) {
    struct Case {
        const char *name;
        bool thermal;
        AddModelResult result;
        const char *line;  // appended line when added
    } cases[] = {
        {"", true, AddModelResult::EmptyName, nullptr},
        {"   ", false, AddModelResult::EmptyName, nullptr},
        {" X ", true, AddModelResult::TooShort, nullptr},  // the data file would drop it
        {"XY", true, AddModelResult::Added, " T  XY"},
        {"tm-t88", true, AddModelResult::Exists, nullptr},   // letter case ignored
        {" TM-T88 ", true, AddModelResult::Exists, nullptr}, // blanks around ignored
        {"tm-t88", false, AddModelResult::Added, " D  tm-t88"},  // the other kind is another model
        {"  A  B ", true, AddModelResult::Added, " T  A  B"},
        {"tm-u220", false, AddModelResult::Exists, nullptr},
        {"AB\nD12345", true, AddModelResult::BadName, nullptr},  // the file would read two lines
        {"AB\rCD", false, AddModelResult::BadName, nullptr},
        {"AB\u2028CD", false, AddModelResult::BadName, nullptr},  // a viewer would show two lines
        {"AB\r\n", true, AddModelResult::Added, " T  AB"},        // trimmed away at the end
        {"POS;80", true, AddModelResult::BadName, nullptr},      // ";" ends the model part of a set name
        {";POS80", true, AddModelResult::BadName, nullptr},      // also as the first character
        {"POS80;", true, AddModelResult::BadName, nullptr},
    };
    for (const Case &c : cases) {
        QStringList lines = Lines({" T  TM-T88", " D  TM-U220"});
        const QStringList before = lines;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddModelLine(lines, QString::fromUtf8(c.name), c.thermal), c.result);
        if (c.line) {
            ASSERT_EQ(lines.size(), before.size() + 1);
            EXPECT_EQ(lines.last(), QString::fromUtf8(c.line));
        } else {
            EXPECT_EQ(lines, before);
        }
    }
}

TEST(ModelEditorList, AddRefusesAFullList) {
    QStringList lines;
    for (int i = 0; i < kMaxModels - 1; ++i)
        ASSERT_EQ(AddModelLine(lines, QString("M%1").arg(i), true), AddModelResult::Added);
    EXPECT_EQ(AddModelLine(lines, "LAST", false), AddModelResult::Added);
    EXPECT_EQ(lines.size(), kMaxModels);
    EXPECT_EQ(AddModelLine(lines, "MORE", false), AddModelResult::Full);
    EXPECT_EQ(lines.size(), kMaxModels);
}

TEST(ModelEditorList, RemoveSelectsSuccessorOrNewLast) {
    QStringList lines = Lines({" T  A", " T  B", " T  C"});
    EXPECT_EQ(RemoveModelLine(lines, 1), 1);
    EXPECT_EQ(lines, Lines({" T  A", " T  C"}));
    EXPECT_EQ(RemoveModelLine(lines, 1), 0);
    EXPECT_EQ(lines, Lines({" T  A"}));
    // The last model always stays.
    EXPECT_EQ(RemoveModelLine(lines, 0), -1);
    EXPECT_EQ(lines, Lines({" T  A"}));
    QStringList two = Lines({" T  A", " T  B"});
    EXPECT_EQ(RemoveModelLine(two, 2), -1);
    EXPECT_EQ(RemoveModelLine(two, -1), -1);
    EXPECT_EQ(two.size(), 2);
}

TEST(ModelEditorList, MoveStaysInsideTheList) {
    QStringList lines = Lines({" T  A", " T  B", " T  C"});
    EXPECT_EQ(MoveModelLine(lines, 0, -1), -1);
    EXPECT_EQ(MoveModelLine(lines, 2, +1), -1);
    EXPECT_EQ(lines, Lines({" T  A", " T  B", " T  C"}));
    EXPECT_EQ(MoveModelLine(lines, 2, -1), 1);
    EXPECT_EQ(lines, Lines({" T  A", " T  C", " T  B"}));
    EXPECT_EQ(MoveModelLine(lines, 0, +1), 1);
    EXPECT_EQ(lines, Lines({" T  C", " T  A", " T  B"}));
}

}  // namespace
