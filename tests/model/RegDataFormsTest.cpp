// Lines of the registration data file in the form they are read in: a line
// whose UTF-8 reading breaks the length rule of its kind, which its reading
// one byte to a character meets, is read byte by byte; a set name has its
// model part and its version part each in its own form; and what the
// writer makes of the tables as read gives the file's bytes again, also
// for a name whose line now has another key or number.
#include "model/FileText.h"
#include "model/RegDataText.h"
#include "model/TextLines.h"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace vx;

namespace {

std::string Hex(const QByteArray &b) { return b.toHex(' ').toStdString(); }

// A file of these sections, each line ended with CR LF.
QByteArray File(const QByteArray &models, const QByteArray &codePages, const QByteArray &intl, const QByteArray &sets) {
    return "Glyphcrafts   ROM/Model Data   Dec.17.2026  10:00\r\n\r\n[Model]\r\n" + models +
           "\r\n[Code Page]\r\n" + codePages + "\r\n[International Character]\r\n" + intl + "\r\n[ROM Data]\r\n" +
           sets;
}
const QByteArray kModels = "TPT-310\r\n", kCodePages = "01207FAlphanumeric\r\n", kIntl = "01USA\r\n",
                 kSet = "Version=PT-310;V1\r\n92003R\r\n\r\n";

// The file's lines after its header as the writer makes them of the tables
// read from it.
QByteArray Rewritten(const RegistrationTables &t, const TextOrigin &origin) {
    const std::optional<QStringList> lines = BuildRegistrationLines(t, "Dec.17.2026", "10:00");
    EXPECT_TRUE(lines.has_value());
    const QByteArray b = RegistrationFileBytes(lines.value_or(QStringList{}), origin);
    return b.mid(b.indexOf("\r\n"));
}

struct Read {
    RegistrationRead read;
    RegistrationTables t;
    TextOrigin origin;
};
Read ReadFile(const QByteArray &bytes) {
    FileLines lines(bytes);
    Read r;
    r.read = ReadRegistrationText(lines, r.t);
    r.origin = lines.origin();
    return r;
}

// Half-width kana and Shift-JIS names whose bytes are valid UTF-8, and a
// Latin-1 one, in a file that also holds a Latin-1 line (code page 2): read
// as UTF-8 each has too few characters for its line, and would be lost.
// Each is read one byte to a character, stored, and written back as its
// bytes. A line whose UTF-8 reading meets its rule stays UTF-8.
TEST(RegDataForms, ALineIsNeverLostForTheFormItWasReadIn) {
    const QByteArray kCodePages = ::kCodePages + "0280FFM\xfcnchen\r\n";
    const struct Case {
        const char *what;
        QByteArray file;
        std::function<QString(const RegistrationTables &)> stored;
        QString want;
    } cases[] = {
        {"model Tﾃｽ", File(kModels + "T\xc3\xbd\r\n", kCodePages, kIntl, kSet),
         [](const RegistrationTables &t) { return t.models[2]; }, QString::fromLatin1("T\xc3\xbd")},
        {"code page ﾈｺﾈｺ", File(kModels, kCodePages + "0580FF\xc8\xba\xc8\xba\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[5]; }, QString::fromLatin1("80FF\xc8\xba\xc8\xba")},
        {"code page ﾊｲﾌｧﾊｲ", File(kModels, kCodePages + "0680FF\xca\xb2\xcc\xa7\xca\xb2\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[6]; }, QString::fromLatin1("80FF\xca\xb2\xcc\xa7\xca\xb2")},
        {"code page 譚ｱ荳ｭ", File(kModels, kCodePages + "0780FF\xe6\x9d\xb1\xe4\xb8\xad\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[7]; }, QString::fromLatin1("80FF\xe6\x9d\xb1\xe4\xb8\xad")},
        {"code page Ã©tÃ©", File(kModels, kCodePages + "0880FF\xc3\xa9t\xc3\xa9\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[8]; }, QString::fromLatin1("80FF\xc3\xa9t\xc3\xa9")},
        {"international ﾊｲﾌｧ", File(kModels, kCodePages, kIntl + "02\xca\xb2\xcc\xa7\r\n", kSet),
         [](const RegistrationTables &t) { return t.intlChars[2]; }, QString::fromLatin1("\xca\xb2\xcc\xa7")},
        {"set ﾃｽ", File(kModels, kCodePages, kIntl, kSet + "Version=\xc3\xbd\r\n92003R\r\n\r\n"),
         [](const RegistrationTables &t) { return t.romData[2][SetNameRow]; }, QString::fromLatin1("\xc3\xbd")},
        {"flags row", File(kModels, kCodePages, kIntl, "Version=PT-310;V1\r\n920\xc3\xbdR\r\n\r\n"),
         [](const RegistrationTables &t) { return t.romData[1][FlagsRow]; }, QString::fromLatin1("0\xc3\xbdR")},
        {"UTF-8 model that fits", File(kModels + "T\xc3\x89PSON\r\n", kCodePages, kIntl, kSet),
         [](const RegistrationTables &t) { return t.models[2]; }, QString::fromUtf8("T\xc3\x89PSON")},
        {"UTF-8 international set that fits", File(kModels, kCodePages, kIntl + "02\xc3\xbd\xc3\xbd\xc3\xbd\r\n", kSet),
         [](const RegistrationTables &t) { return t.intlChars[2]; }, QString::fromUtf8("\xc3\xbd\xc3\xbd\xc3\xbd")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadFile(c.file);
        ASSERT_TRUE(r.read.ok) << r.read.stage;
        EXPECT_EQ(c.stored(r.t), c.want);
        EXPECT_EQ(Hex(Rewritten(r.t, r.origin)), Hex(c.file.mid(c.file.indexOf("\r\n"))));
        // Read again from what was written, the same.
        const Read again = ReadFile(RegistrationFileBytes(*BuildRegistrationLines(r.t, "x", "y"), r.origin));
        EXPECT_EQ(c.stored(again.t), c.want);
    }
}

// A set whose model part is UTF-8 and whose version part Latin-1, as an
// earlier release wrote it when a name beyond U+00FF was typed into a
// Latin-1 file: the set is of its model, and its header keeps its bytes. So
// does one of a Latin-1 model part and a UTF-8 version part, and one whose
// version part holds ";" of its own.
TEST(RegDataForms, ASetNameHasEachPartInItsOwnForm) {
    const struct {
        QByteArray header;
        QString name;
    } cases[] = {
        {"Version=\xc3\x89" "COLE;V\xe9", QString::fromUtf8("\xc3\x89" "COLE;V\xc3\xa9")},
        {"Version=CAF\xc9;V\xe6\x9d\xb1", QString::fromUtf8("CAF\xc3\x89;V\xe6\x9d\xb1")},
        {"Version=\xc3\x89" "COLE;V\xe9;\xc3\xbd ", QString::fromUtf8("\xc3\x89" "COLE;V\xc3\xa9;\xc3\x83\xc2\xbd")},
        {"Version=\xe9\xc3\xa9", QString::fromLatin1("\xe9\xc3\xa9")},  // no model part: one form
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Hex(c.header));
        const QByteArray file = File(kModels + "T\xc3\x89" "COLE\r\n", kCodePages, kIntl, c.header + "\r\n92003R\r\n\r\n");
        const Read r = ReadFile(file);
        ASSERT_TRUE(r.read.ok) << r.read.stage;
        EXPECT_EQ(r.t.romData[1][SetNameRow], c.name);
        const QByteArray written = Rewritten(r.t, r.origin);
        EXPECT_TRUE(written.contains("\r\n" + c.header.trimmed() + "\r\n")) << Hex(written);
    }
}

// A name read one byte to a character keeps its bytes where its line gets a
// new ASCII key (a model of the other kind, a code page of another range),
// although a line in UTF-8 holds the same characters beyond ASCII; that
// line keeps its UTF-8 where its own key changes; and an entry under
// another number keeps its bytes.
TEST(RegDataForms, AnUntouchedNameKeepsItsBytesUnderANewKey) {
    const QByteArray file = File(kModels + "DM\xfcnchen\r\nTM\xc3\xbc\r\n", kCodePages + "0380FFPC850 M\xfcnchen\r\n",
                                 kIntl + "02M\xc3\xbcnchen\r\n", kSet);
    Read r = ReadFile(file);
    ASSERT_TRUE(r.read.ok) << r.read.stage;
    ASSERT_EQ(r.t.models[3], QString::fromUtf8("TM\xc3\xbc"));
    r.t.models[2][0] = 'T';
    r.t.models[3][0] = 'D';
    r.t.codePages[3] = QString::fromLatin1("A0FFPC850 M\xfcnchen");
    r.t.intlChars[7] = r.t.intlChars[2];
    r.t.intlChars[2].clear();
    const QByteArray written = Rewritten(r.t, r.origin);
    for (const QByteArray &line : {QByteArray("\r\nTM\xfcnchen\r\n"), QByteArray("\r\nDM\xc3\xbc\r\n"),
                                   QByteArray("\r\n03A0FFPC850 M\xfcnchen\r\n"), QByteArray("\r\n07M\xc3\xbcnchen\r\n")})
        EXPECT_TRUE(written.contains(line)) << Hex(line) << "\n in " << Hex(written);
}

// What kind a line is and what number it has is the same in either form it
// may be read in: only ASCII letters and digits count, so a line whose
// UTF-8 reading has a letter that folds to an ASCII one (U+017F to "s") or
// a digit of another script is read as its bytes would be.
TEST(RegDataForms, OnlyAsciiMakesALinesKindAndNumber) {
    const struct {
        const char *what;
        QByteArray file;
        int stage;
    } cases[] = {
        {"international 0 and an Arabic-Indic one", File(kModels, kCodePages, kIntl + "0\xd9\xa1" "abc\r\n", kSet), 1000},
        {"a row line that would fold to a set header",
         File(kModels, kCodePages, kIntl, kSet.chopped(2) + "VER\xc5\xbfION=PT-310;V2\r\n92003R\r\n\r\n"), 10000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadFile(c.file);
        EXPECT_FALSE(r.read.ok);
        EXPECT_EQ(r.read.stage, c.stage);
    }
}

// A number that held a byte beyond ASCII is written in digits: the line
// round an untouched name read one byte to a character may then be UTF-8,
// and the name is written so that it still reads as it did. A Latin-1 model
// keeps the file one that is not UTF-8 throughout.
TEST(RegDataForms, ANameReadByItsBytesReadsTheSameWhereItsNumberIsWrittenAnew) {
    const struct {
        const char *what;
        QByteArray file;
        std::function<QString(const RegistrationTables &)> name;
    } cases[] = {
        {"an international set", File(kModels + "TM\xfcnchen\r\n", kCodePages, kIntl + "7\xe9\xc3\xa9t\xc3\xa9\r\n", kSet),
         [](const RegistrationTables &t) { return t.intlChars[7]; }},
        {"a code page", File(kModels + "TM\xfcnchen\r\n", kCodePages + "7\xe9" "80FF\xc3\xa9t\xc3\xa9s\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[7]; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadFile(c.file);
        ASSERT_TRUE(r.read.ok) << r.read.stage;
        ASSERT_TRUE(c.name(r.t).contains(QString::fromLatin1("\xc3\xa9t\xc3\xa9"))) << c.name(r.t).toStdString();
        const QByteArray written = Rewritten(r.t, r.origin);
        const Read again = ReadFile("Glyphcrafts" + written);
        ASSERT_TRUE(again.read.ok) << again.read.stage;
        EXPECT_EQ(c.name(again.t), c.name(r.t)) << Hex(written);
    }
}

// One text in two forms on lines of every kind: the characters beyond
// ASCII of a model, a code page, an international set, a row and a set's
// model part each in UTF-8 on one line and in Latin-1 on another. Written
// again untouched, every line keeps its bytes; with the first of each pair
// gone (the others move up), each other keeps its own; a set whose version
// is renamed keeps its own model part's form.
TEST(RegDataForms, OneTextInTwoFormsKeepsEachLinesBytes) {
    const QByteArray models = "TCAF\xc3\x89\r\nDCAF\xc9\r\n", codePages = "0580FFCAF\xc3\x89\r\n0620FFCAF\xc9\r\n",
                     intl = "02CAF\xc3\x89\r\n03CAF\xc9S\r\n",
                     set1 = "Version=CAF\xc3\x89;V1\r\n92003R\r\n95X\xc3\x89\r\n\r\n",
                     set2 = "Version=CAF\xc9;V2\r\n92003R\r\n95Y\xc9\r\n\r\n";
    const QByteArray file = File(kModels + models, kCodePages + codePages, kIntl + intl, set1 + set2);
    Read r = ReadFile(file);
    ASSERT_TRUE(r.read.ok) << r.read.stage;
    ASSERT_EQ(r.t.romData[1][SetNameRow].left(4), r.t.romData[2][SetNameRow].left(4));  // "CAFÉ"
    EXPECT_EQ(Hex(Rewritten(r.t, r.origin)), Hex(file.mid(file.indexOf("\r\n"))));

    RegistrationTables moved = r.t;
    moved.models[2] = moved.models[3];
    moved.models[3].clear();
    moved.modelCount = 2;
    moved.codePages[5] = moved.codePages[6];
    moved.codePages[6].clear();
    moved.intlChars[2] = moved.intlChars[3];
    moved.intlChars[3].clear();
    moved.romData[1] = moved.romData[2];
    moved.romData[2] = {};
    moved.romCount = 1;
    const QByteArray latin1 =
        File(kModels + "DCAF\xc9\r\n", kCodePages + "0520FFCAF\xc9\r\n", kIntl + "02CAF\xc9S\r\n", set2);
    EXPECT_EQ(Hex(Rewritten(moved, r.origin)), Hex(latin1.mid(latin1.indexOf("\r\n"))));

    for (const auto &[set, name, line] :
         {std::tuple{1, QString::fromUtf8("CAF\xc3\x89;V9"), QByteArray("\r\nVersion=CAF\xc3\x89;V9\r\n")},
          std::tuple{2, QString::fromUtf8("CAF\xc3\x89;V8"), QByteArray("\r\nVersion=CAF\xc9;V8\r\n")}}) {
        SCOPED_TRACE(set);
        RegistrationTables renamed = r.t;
        renamed.romData[set][SetNameRow] = name;
        const QByteArray written = Rewritten(renamed, r.origin);
        EXPECT_TRUE(written.contains(line)) << Hex(written);
        // The other set stands as it was read.
        EXPECT_TRUE(written.contains(set == 1 ? set2 : set1)) << Hex(written);
        const Read again = ReadFile("Glyphcrafts" + written);
        EXPECT_EQ(again.t.romData[set][SetNameRow], name);
    }
}

// An edited entry reads back as the user saw it: where its bytes one to a
// character would form UTF-8 that the next start reads as other characters
// ("Ã©tÃ©X" in a Latin-1 file, "Ã½Ã½X" in a Shift-JIS one), it is written
// in UTF-8; a renamed key keeps the bytes of a name that are no UTF-8; and
// an untouched name keeps reading as it did where the edits leave a file
// in UTF-8 throughout.
TEST(RegDataForms, AnEditedEntryReadsBackAsSeen) {
    const QByteArray file = File(kModels + "TM\xfcnchen\r\n", kCodePages + "6080FF\xc3\xa9t\xc3\xa9\r\n",
                                 kIntl + "02\xc3\xbd\xc3\xbd\r\n03\x83J\x83^\r\n", kSet);
    Read r = ReadFile(file);
    ASSERT_TRUE(r.read.ok) << r.read.stage;
    ASSERT_EQ(r.t.codePages[60], QString::fromLatin1("80FF\xc3\xa9t\xc3\xa9"));
    ASSERT_EQ(r.t.intlChars[2], QString::fromLatin1("\xc3\xbd\xc3\xbd"));
    RegistrationTables edited = r.t;
    edited.codePages[60] += 'X';
    edited.intlChars[2] += 'X';
    edited.intlChars[3] += 'X';
    edited.models[2][0] = 'D';
    const QByteArray written = Rewritten(edited, r.origin);
    const Read again = ReadFile("Glyphcrafts" + written);
    ASSERT_TRUE(again.read.ok) << again.read.stage;
    EXPECT_EQ(again.t.codePages[60], edited.codePages[60]);
    EXPECT_EQ(again.t.intlChars[2], edited.intlChars[2]);
    EXPECT_EQ(again.t.intlChars[3], edited.intlChars[3]);
    EXPECT_EQ(again.t.models[2], edited.models[2]);
    EXPECT_TRUE(written.contains("\r\nDM\xfcnchen\r\n")) << Hex(written);
    EXPECT_TRUE(written.contains("\r\n03\x83J\x83^X\r\n")) << Hex(written);

    // The only lines that are no UTF-8 edited into UTF-8: the file is then
    // one in UTF-8 throughout, and the untouched name shown from its bytes
    // is written as the UTF-8 of what it shows.
    RegistrationTables utf8 = r.t;
    utf8.models[2] = "TMunchen";
    utf8.intlChars[3] = "Nippon";
    const QByteArray all = Rewritten(utf8, r.origin);
    const Read back = ReadFile("Glyphcrafts" + all);
    ASSERT_TRUE(back.read.ok) << back.read.stage;
    EXPECT_EQ(back.t.codePages[60], r.t.codePages[60]);
    EXPECT_EQ(back.t.intlChars[2], r.t.intlChars[2]);
}

// A file in UTF-8 throughout counts characters: a name too short in
// characters is skipped, however many bytes it has, and a line too short
// for its kind neither stops the start nor heads a set. The same lines in a
// file that also holds a Latin-1 line are read by their bytes, where only
// that reading meets the rule.
TEST(RegDataForms, AFileInUtf8ThroughoutCountsCharacters) {
    const struct Case {
        const char *what;
        QByteArray file;
        std::function<QString(const RegistrationTables &)> stored;
        QString byBytes;  // what a file with a Latin-1 line stores
        int stage;        // and where it stops (16: it loads)
    } cases[] = {
        {"international 04日本", File(kModels, kCodePages, kIntl + "04\xe6\x97\xa5\xe6\x9c\xac\r\n", kSet),
         [](const RegistrationTables &t) { return t.intlChars[4]; }, QString::fromLatin1("\xe6\x97\xa5\xe6\x9c\xac"), 16},
        {"code page 東京", File(kModels, kCodePages + "0280FF\xe6\x9d\xb1\xe4\xba\xac\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[2]; }, QString::fromLatin1("80FF\xe6\x9d\xb1\xe4\xba\xac"), 16},
        {"model Té", File(kModels + "T\xc3\xa9\r\n", kCodePages, kIntl, kSet),
         [](const RegistrationTables &t) { return t.models[2]; }, QString::fromLatin1("T\xc3\xa9"), 16},
        {"code page 61207Féé", File(kModels, kCodePages + "61207F\xc3\xa9\xc3\xa9\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[61 % 61]; }, QString(), 161},
        {"code page 05FF80éé", File(kModels, kCodePages + "05FF80\xc3\xa9\xc3\xa9\r\n", kIntl, kSet),
         [](const RegistrationTables &t) { return t.codePages[5]; }, QString(), 205},
        {"international 21éé", File(kModels, kCodePages, kIntl + "21\xc3\xa9\xc3\xa9\r\n", kSet),
         [](const RegistrationTables &t) { return t.intlChars[2]; }, QString(), 1021},
        {"Version=é before the first set", File(kModels, kCodePages, kIntl, "Version=\xc3\xa9\r\n" + kSet),
         [](const RegistrationTables &t) { return t.romData[2][SetNameRow]; }, QString(), 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadFile(c.file);
        ASSERT_TRUE(r.read.ok) << r.read.stage;
        EXPECT_EQ(c.stored(r.t), QString());
        EXPECT_EQ(r.t.romCount, 1);
        // The model list ends with a Latin-1 model: the file is in another form.
        QByteArray mixed = c.file;
        mixed.replace("[Code Page]", "TM\xfcnchen\r\n[Code Page]");
        const Read m = ReadFile(mixed);
        EXPECT_EQ(m.read.ok, c.stage == 16);
        EXPECT_EQ(m.read.stage, c.stage);
        if (c.stage == 16) EXPECT_EQ(c.stored(m.t), c.byBytes);
    }
    EXPECT_TRUE(HeaderOk("glyphCRAFTS  x"));
    EXPECT_FALSE(HeaderOk(QString::fromUtf8("Glyphcraft\xc5\xbf   ROM/Model Data")));
    EXPECT_FALSE(ReadFile(QByteArray("Glyphcraft\xc5\xbf\r\n") + File(kModels, kCodePages, kIntl, kSet).mid(11)).read.ok);
}

}  // namespace

