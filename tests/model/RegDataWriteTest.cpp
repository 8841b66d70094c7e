// The registration data writer refuses tables in which any field it would
// write holds a CR or LF, where the reader would split its line, whichever
// table the field is in; line breaks of the other kinds, which the reader
// takes as part of a line, are written as they stand and read back whole,
// and so are the same tables without any.
#include "model/RegDataText.h"
#include "model/TextLines.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The file of those lines as the program writes it, read back.
RegistrationRead ReadBack(const QStringList &lines, RegistrationTables &t) {
    FileLines file(RegistrationFileBytes(lines, {}));
    return ReadRegistrationText(file, t);
}

RegistrationTables SmallTables() {
    RegistrationTables t;
    t.models[1] = "TPT-310";
    t.models[2] = "DDM-90";
    t.modelCount = 2;
    t.codePages[1] = "207FAlphanumeric";
    t.intlChars[1] = "USA";
    t.romData[1][SetNameRow] = "PT-310;V1.00";
    t.romData[1][1] = "000100";
    t.romData[1][GeometryRow] = "12241203";
    t.romData[1][FlagsRow] = "003R";
    t.romData[1][PresenceRow] = "1" + QString(79, '0');
    t.romCount = 1;
    return t;
}

TEST(RegDataWrite, AFieldWithALineEndIsRefusedWhereverItIs) {
    struct Case {
        const char *where;
        std::function<void(RegistrationTables &, const QString &)> put;
    } cases[] = {
        {"model", [](RegistrationTables &t, const QString &b) { t.models[2] = "DAB" + b + "D12345"; }},
        {"code page", [](RegistrationTables &t, const QString &b) { t.codePages[16] = "80FFAbcd" + b + " 01  X"; }},
        {"last code page", [](RegistrationTables &t, const QString &b) { t.codePages[60] = "80FFNV User" + b; }},
        {"international set", [](RegistrationTables &t, const QString &b) { t.intlChars[20] = "Abc" + b + "99"; }},
        {"set name", [](RegistrationTables &t, const QString &b) { t.romData[1][SetNameRow] = "PT-310;V3" + b; }},
        {"set row", [](RegistrationTables &t, const QString &b) { t.romData[1][85] = "x" + b + "y"; }},
        {"last set row", [](RegistrationTables &t, const QString &b) { t.romData[1][ModelNameLocRow] = b; }},
    };
    for (const Case &c : cases)
        for (const char *lineEnd : {"\n", "\r", "\r\n"}) {
            const QString brk = QString::fromUtf8(lineEnd);
            SCOPED_TRACE(std::string(c.where) + " U+" + QString::number(brk[0].unicode(), 16).toStdString());
            RegistrationTables t = SmallTables();
            c.put(t, brk);
            EXPECT_FALSE(BuildRegistrationLines(t, "Jan.01.2027", "10:00").has_value());
        }
}

// VT, FF, NEL, U+2028 and U+2029 end no line of the reader: a data file of
// an earlier release may hold them in any name, at its end too, and the
// tables read from it are written and read back equal.
TEST(RegDataWrite, OtherLineBreaksAreWrittenAsTheyStandAndReadBackEqual) {
    struct Case {
        const char *where;
        std::function<void(RegistrationTables &, const QString &)> put;
    } cases[] = {
        {"model", [](RegistrationTables &t, const QString &b) { t.models[2] = "DAB" + b + "D12345"; }},
        {"code page", [](RegistrationTables &t, const QString &b) { t.codePages[16] = "80FFAbcd" + b + " 01  X"; }},
        {"international set at the end", [](RegistrationTables &t, const QString &b) { t.intlChars[20] = "Abc" + b; }},
        {"set name", [](RegistrationTables &t, const QString &b) { t.romData[1][SetNameRow] = "PT-310;V" + b + "3"; }},
        {"set row", [](RegistrationTables &t, const QString &b) { t.romData[1][85] = "x" + b + "y"; }},
    };
    for (const Case &c : cases)
        for (const char *lineBreak : {"\v", "\f", "\u0085", "\u2028", "\u2029"}) {
            const QString brk = QString::fromUtf8(lineBreak);
            SCOPED_TRACE(std::string(c.where) + " U+" + QString::number(brk[0].unicode(), 16).toStdString());
            RegistrationTables t = SmallTables();
            c.put(t, brk);
            const std::optional<QStringList> lines = BuildRegistrationLines(t, "Jan.01.2027", "10:00");
            ASSERT_TRUE(lines.has_value());
            RegistrationTables back;
            const RegistrationRead read = ReadBack(*lines, back);
            ASSERT_TRUE(read.ok) << read.stage;
            EXPECT_EQ(back.models, t.models);
            EXPECT_EQ(back.codePages, t.codePages);
            EXPECT_EQ(back.intlChars, t.intlChars);
            EXPECT_EQ(back.romData, t.romData);
        }
}

// The writer refuses exactly the characters at which the reader ends a line.
TEST(RegDataWrite, TheLineEndCheckMatchesTheReadersLines) {
    for (int u = 0; u <= 0xFFFF; ++u) {
        if (QChar::isSurrogate(char32_t(u))) continue;
        const QString text = QStringLiteral("A") + QChar(char16_t(u)) + QStringLiteral("B");
        ASSERT_EQ(HoldsLineEnd(text), SplitLines(text).size() != 1) << "U+" << std::hex << u;
    }
}

// Fields the writer leaves out (beyond the counts) are not its concern, and
// tables without a line break are written and read back equal.
TEST(RegDataWrite, CleanTablesAreWrittenAndReadBack) {
    RegistrationTables t = SmallTables();
    t.models[5] = "TX\nY";        // beyond modelCount
    t.romData[2][SetNameRow] = "A\nB;V1";  // beyond romCount
    const std::optional<QStringList> lines = BuildRegistrationLines(t, "Jan.01.2027", "10:00");
    ASSERT_TRUE(lines.has_value());
    RegistrationTables back;
    const RegistrationRead read = ReadBack(*lines, back);
    ASSERT_TRUE(read.ok) << read.stage;
    EXPECT_EQ(back.modelCount, 2);
    EXPECT_EQ(back.models[2], "DDM-90");
    EXPECT_EQ(back.codePages, t.codePages);
    EXPECT_EQ(back.intlChars, t.intlChars);
    EXPECT_EQ(back.romCount, 1);
    EXPECT_EQ(back.romData[1], t.romData[1]);
}

// A set name shorter than two characters, which the loader takes from a
// header such as "Version=A " and trims: its header is written with blanks up
// to ten characters, so the set is read back with its name.
TEST(RegDataWrite, AShortSetNameIsWrittenSoThatItsSetReadsBack) {
    for (const char *name : {"A", ""}) {
        SCOPED_TRACE(name);
        RegistrationTables t = SmallTables();
        t.romData[2] = t.romData[1];
        t.romData[2][SetNameRow] = name;
        t.romCount = 2;
        const std::optional<QStringList> lines = BuildRegistrationLines(t, "Jan.01.2027", "10:00");
        ASSERT_TRUE(lines.has_value());
        EXPECT_TRUE(lines->contains(QStringLiteral("Version=%1").arg(name, -2)));
        RegistrationTables back;
        const RegistrationRead read = ReadBack(*lines, back);
        ASSERT_TRUE(read.ok) << read.stage;
        EXPECT_EQ(back.romCount, 2);
        EXPECT_EQ(back.romData, t.romData);
    }
}

// A ";" in a version or model name, which the boxes refuse, comes only from
// a data file written before they did: the writer keeps it as it stands, so
// such a file never keeps the user's other edits from being saved.
TEST(RegDataWrite, ASemicolonFromAnOlderFileIsWrittenAsItStands) {
    RegistrationTables t = SmallTables();
    t.models[2] = "DDM;90";
    t.romData[1][SetNameRow] = "TESTER;V1;X";
    const std::optional<QStringList> lines = BuildRegistrationLines(t, "Jan.01.2027", "10:00");
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(lines->contains("DDM;90"));
    EXPECT_TRUE(lines->contains("Version=TESTER;V1;X"));
}

// A set name loses only the blanks around it at load: a TAB, VT, FF, NEL,
// U+2028 or U+2029 at either end stays, as a name of an older file holds it,
// and the rewritten header reads back the same.
TEST(RegDataWrite, ASetNameLosesOnlyItsBlanksAtLoad) {
    const char *kept[] = {"\tPT-310;V1", "PT-310;V2\t", "PT-310;V3\v", "PT-310;V4\f", "PT-310;V5\u0085",
                          "PT-310;V6\u2028", "PT-310;V7\u2029", "\u2028PT-310;V8"};
    for (const char *name : kept) {
        const QString n = QString::fromUtf8(name);
        SCOPED_TRACE(QString::number(n.back().unicode(), 16).toStdString());
        for (const QString &header : {"Version=" + n, "Version=  " + n + "   "}) {
            RegistrationTables t;
            const QString text = "Glyphcrafts\r\n[Model]\r\nTPT-310\r\n[Code Page]\r\n[International Character]\r\n"
                                 "[ROM Data]\r\n" + header + "\r\n92003R\r\n";
            FileLines file(text.toUtf8());
            ASSERT_TRUE(ReadRegistrationText(file, t).ok);
            EXPECT_EQ(t.romData[1][SetNameRow], n);
            const std::optional<QStringList> lines = BuildRegistrationLines(t, "Jan.01.2027", "10:00");
            ASSERT_TRUE(lines.has_value());
            EXPECT_TRUE(lines->contains("Version=" + n));
        }
    }
}

}  // namespace
