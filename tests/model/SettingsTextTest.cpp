// The settings text: where a recent-file entry's path begins, as the
// separator search and the settings line take it.
#include "model/SettingsText.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vx;

namespace {

TEST(SettingsTest, CareerSeparator) {
    EXPECT_EQ(FindCareerPathSeparator("TM;V1;C:\\a.hex"), 6);
    EXPECT_EQ(FindCareerPathSeparator("TM;V1;/home/a;b.hex"), 6);  // later semicolons belong to the path
    EXPECT_EQ(FindCareerPathSeparator("TM;V1;\\\\share\\a.hex"), 0);
    EXPECT_EQ(FindCareerPathSeparator("TM;C:\\a.hex"), 0);
    EXPECT_EQ(FindCareerPathSeparator(";V1;C:\\a.hex"), 0);
    EXPECT_EQ(FindCareerPathSeparator("TM;V1;relative.hex"), 0);
    // A version name of an earlier release may hold ";": the path is the
    // absolute one that follows the set name.
    EXPECT_EQ(FindCareerPathSeparator("TESTER;V1;X;/tmp/a.hex"), 12);
    EXPECT_EQ(FindCareerPathSeparator("TESTER;V1;X;Y; C:\\a;b.hex"), 14);
    EXPECT_EQ(FindCareerPathSeparator("TESTER;V1;X;relative.hex"), 0);
    EXPECT_EQ(FindCareerPathSeparator("TM;V1;X;/"), 0);  // a path of one character
}

// An entry whose text splits in more than one place (a version or a path
// holding ";/") is split where the path names a file, the first such place
// when more do; where none does, at the first place, as an entry that has
// only one place always is.
TEST(SettingsTest, CareerSeparatorWhereThePathNamesAFile) {
    const struct {
        const char *entry;
        QStringList files;
        int at;
    } cases[] = {
        {"TESTER;V1;/ODD;/tmp/x.hex", {"/tmp/x.hex"}, 15},
        {"TESTER;V1;/ODD;/tmp/x.hex", {}, 10},
        {"TESTER;V1;/ODD;/tmp/x.hex", {"/ODD;/tmp/x.hex"}, 10},
        {"TM;V1;/a;/b.hex", {"/a;/b.hex"}, 6},
        {"TM;V1;/a;/b.hex", {"/b.hex"}, 9},
        {"TM;V1;/a;/b.hex", {"/b.hex", "/a;/b.hex"}, 6},
        {"TM;V1;/a;/b.hex", {}, 6},
        {"TM;V1; /a;/b.hex ", {"/a;/b.hex"}, 6},  // the path as stored, without its blanks
        {"TM;V1; / ", {"/"}, 0},                  // one character of path, as it would be written again
        {"T;V1;/x;/y;/z.hex", {"/z.hex"}, 11},
        {"T;V1;/x;/y;/z.hex", {"/y;/z.hex"}, 8},
        {"TESTER;V1;X;/tmp/a.hex", {"/tmp/a.hex"}, 12},
        {"TESTER;V1;/ODD;C:\\a.hex", {}, 10},
        {"TESTER;V1;/ODD;relative.hex", {"relative.hex"}, 10},  // only an absolute path counts
        {"TM;V1;relative.hex", {"relative.hex"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        QStringList asked;
        const PathExists exists = [&](const QString &p) {
            asked << p;
            return c.files.contains(p);
        };
        EXPECT_EQ(FindCareerPathSeparator(QString::fromLatin1(c.entry), exists), c.at);
        for (const QString &p : asked) EXPECT_TRUE(p.startsWith('/') || p.startsWith("C:")) << p.toStdString();
        // The settings line takes the same split.
        SettingsValues v;
        ApplySettingsLine("File=" + QString::fromLatin1(c.entry), v, exists);
        ASSERT_EQ(v.careerCount, c.at ? 1 : 0);
        if (c.at) {
            const QString entry = QString::fromLatin1(c.entry).trimmed();
            EXPECT_EQ(v.career[0].name, entry.left(c.at - 1).trimmed());
            EXPECT_EQ(v.career[0].path, entry.mid(c.at).trimmed());
        }
    }
}

}  // namespace

namespace {
// The "File=" lines of a settings file's bytes, without their line ends.
QList<QByteArray> RecentLines(const QByteArray &ini) {
    QList<QByteArray> out;
    for (const QByteArray &l : ini.split('\n'))
        if (l.startsWith("File=")) out << l.chopped(l.endsWith('\r') ? 1 : 0);
    return out;
}
}  // namespace

// Recent entries that name one set's model part in both forms: each entry
// keeps its own bytes, written untouched, and where an entry moves to the
// top of the list (as an open does) or another of its name joins; an entry
// whose version is renamed keeps its own model part's form.
TEST(SettingsTest, RecentEntriesKeepTheirOwnBytes) {
    const QByteArray utf8 = "File=CAF\xc3\x89;V1;/tmp/a.hex", latin1 = "File=CAF\xc9;V2;/tmp/b.hex";
    const QByteArray ini = "Glyphcrafts    Initial set    Dec.17.2026  22:00\r\n[Set]\r\n\r\n[Career]\r\n" + utf8 + "\r\n" +
                           latin1 + "\r\n";
    SettingsValues v;
    TextOrigin origin;
    ASSERT_TRUE(ReadSettingsFile(ini, v, origin));
    ASSERT_EQ(v.careerCount, 2);
    ASSERT_EQ(v.career[0].name.left(4), v.career[1].name.left(4));
    EXPECT_EQ(RecentLines(BuildSettingsFile(v, "Dec.18.2026", "00:00", origin)), (QList<QByteArray>{utf8, latin1}));

    SettingsValues moved = v;
    std::swap(moved.career[0], moved.career[1]);
    moved.career[2] = moved.career[0];
    moved.careerCount = 3;
    EXPECT_EQ(RecentLines(BuildSettingsFile(moved, "Dec.18.2026", "00:00", origin)),
              (QList<QByteArray>{latin1, utf8, latin1}));

    for (int k : {0, 1}) {
        SettingsValues renamed = v;
        renamed.career[k].name = renamed.career[k].name.left(5) + "V9";
        const QList<QByteArray> lines = RecentLines(BuildSettingsFile(renamed, "Dec.18.2026", "00:00", origin));
        EXPECT_EQ(lines[k], k == 0 ? QByteArray("File=CAF\xc3\x89;V9;/tmp/a.hex") : QByteArray("File=CAF\xc9;V9;/tmp/b.hex"));
        EXPECT_EQ(lines[1 - k], k == 0 ? latin1 : utf8);
    }
}
