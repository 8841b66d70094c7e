// The start-up files read line by line in each line's own form: a line that
// is valid UTF-8 as UTF-8, any other one byte to one character; what came
// from bytes is written back as those bytes, the rest as UTF-8, so every
// untouched byte stands and every edit reads back as typed. A path from
// such a file names its file by its exact bytes, which is what reaches
// open(), also for a file whose name is not UTF-8.
#include "model/FileText.h"
#include "model/PathBytes.h"
#include "model/SRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;

namespace {

std::string Hex(const QByteArray &b) { return b.toHex(' ').toStdString(); }

// The lines of a text whose every line ends with CR LF.
QStringList Lines(const QString &text) {
    QStringList l = text.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// A file read and written again without a change.
QByteArray Rewritten(const QByteArray &bytes) {
    const FileLines f(bytes);
    return FileBytes(f.texts(), f.origin());
}

TEST(FileText, AValidUtf8FileIsReadAndWrittenAsUtf8) {
    for (const char *text : {"Glyphcrafts\r\nTPT-310\r\n", "TCAF\xc3\x89\r\n", "09\xe3\x82\xab\xe3\x83\x8a\r\n",
                             "A\r\n\xef\xbb\xbf" "B\r\n", ""}) {
        const QByteArray bytes(text);
        const FileLines f(bytes);
        EXPECT_EQ(f.texts(), Lines(QString::fromUtf8(bytes))) << text;
        // No line was read one byte to a character.
        for (const TextOrigin::Entry &e : f.origin().entries) EXPECT_EQ(e.bytes, e.text.toUtf8());
        EXPECT_EQ(Hex(Rewritten(bytes)), Hex(bytes));
    }
}

// Latin-1 names, Shift-JIS names, a lone continuation byte, an encoded
// surrogate and every byte value: each line is read one byte to a character
// and written back byte for byte.
TEST(FileText, ALineThatIsNotUtf8KeepsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') all += char(b);
    for (const QByteArray &line : {QByteArray("TCAF\xc9"), QByteArray("01\x83J\x83^\x83J\x83i"), QByteArray("A\x80" "B"),
                                   QByteArray("\xed\xa0\x80"), all}) {
        SCOPED_TRACE(Hex(line));
        const QByteArray bytes = "DM\xfcnchen\r\n" + line + "\r\n";
        EXPECT_EQ(FileLines(bytes).texts(), Lines(QString::fromLatin1(bytes)));
        EXPECT_EQ(Hex(Rewritten(bytes)), Hex(bytes));
    }
}

// Overlong forms of three and four bytes, a surrogate, a code point beyond
// U+10FFFF and a cut sequence are no UTF-8: such a line is read byte by byte.
TEST(FileText, OverlongAndBrokenSequencesAreNotUtf8) {
    for (const QByteArray &seq : {QByteArray("\xe0\x80\x80"), QByteArray("\xe0\x9f\xbf"), QByteArray("\xf0\x80\x80\x80"),
                                  QByteArray("\xf0\x8f\xbf\xbf"), QByteArray("\xc0\xaf"), QByteArray("\xc1\xbf"),
                                  QByteArray("\xed\xbf\xbf"), QByteArray("\xf4\x90\x80\x80"), QByteArray("\xe3\x81")}) {
        SCOPED_TRACE(Hex(seq));
        const QByteArray line = "T" + seq + "X";
        EXPECT_EQ(FileLines(line)[0], QString::fromLatin1(line));
        EXPECT_TRUE(HoldsRawPathBytes(PathFromBytes(line)));
        EXPECT_EQ(Hex(Rewritten(line + "\r\n")), Hex(line + "\r\n"));
    }
    // The shortest forms of the same lengths are UTF-8.
    for (const char *seq : {"\xe0\xa0\x80", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf"})
        EXPECT_EQ(FileLines(seq)[0], QString::fromUtf8(seq)) << Hex(seq);
}

// A file in UTF-8 but for one stray byte, in the header line, in a line the
// loader drops, or in the one name of an older file: every other line reads
// as its characters, and the file written again, with or without the line
// that held the byte, keeps every byte of the lines it keeps.
TEST(FileText, AStrayByteLeavesTheOtherLinesUtf8) {
    const QList<QByteArray> utf8 = {"T\xc3\x89PSON", "01\xe6\x9d\xb1\xe4\xba\xac", "DM\xc3\xbcnchen",
                                    "09\xe3\x82\xab\xe3\x82\xbf\xe3\x82\xab\xe3\x83\x8a",
                                    "Version=TESTER;\xe6\x9d\xb1\xe4\xba\xac"};
    for (const QByteArray &stray : {QByteArray("Glyphcrafts  D\xe9" "c.16"), QByteArray("T\xe9"), QByteArray("03Lat\xedn")}) {
        SCOPED_TRACE(Hex(stray));
        QByteArray bytes = stray + "\r\n";
        for (const QByteArray &l : utf8) bytes += l + "\r\n";
        const FileLines f(bytes);
        const QStringList lines = f.texts();
        ASSERT_EQ(lines.size(), utf8.size() + 1);
        EXPECT_EQ(lines[0], QString::fromLatin1(stray));
        for (int i = 0; i < utf8.size(); ++i) EXPECT_EQ(lines[i + 1], QString::fromUtf8(utf8[i]));
        EXPECT_EQ(Hex(FileBytes(lines, f.origin())), Hex(bytes));
        // The stray line gone (a new header, a dropped model): the rest in UTF-8 as read.
        QByteArray rest;
        for (const QByteArray &l : utf8) rest += l + "\r\n";
        EXPECT_EQ(Hex(FileBytes(lines.mid(1), f.origin())), Hex(rest));
        EXPECT_EQ(Hex(FileBytes(QStringList{"Glyphcrafts  new"} + lines.mid(1), f.origin())),
                  Hex("Glyphcrafts  new\r\n" + rest));
    }
}

// What an edit brings into a file that is not UTF-8 reads back as typed:
// a character beyond U+00FF, one that fits a byte, a name that differs from
// a read one only in its ASCII part. The line read one byte to a character
// keeps its bytes, also where a UTF-8 line of the file has the same run
// beyond ASCII ("\xc9" beside "\xc3\x89").
TEST(FileText, AnEditReadsBackAsTyped) {
    const QByteArray bytes = "TCAF\xc9\r\nT\xc3\x89PSON\r\n03PC850 M\xfcnchen\r\n";
    const FileLines f(bytes);
    QStringList lines = f.texts();
    ASSERT_EQ(lines, QStringList({QString::fromLatin1("TCAF\xc9"), QString::fromUtf8("T\xc3\x89PSON"),
                                  QString::fromLatin1("03PC850 M\xfcnchen")}));
    EXPECT_EQ(Hex(FileBytes(lines, f.origin())), Hex(bytes));
    const QStringList typed = {QString::fromUtf8("D\xe6\x9d\xb1\xe4\xba\xac"), QString::fromUtf8("04EU\xe2\x82\xac"),
                               QString::fromUtf8("TCAF\xc3\xa9"), QString::fromLatin1("04PC858 M\xfcnchen"),
                               QString::fromUtf8("TM\xc3\xbcnchen \xe6\x9d\xb1"), QString::fromUtf8("\xf0\x9f\x98\x80")};
    for (const QString &t : typed) {
        SCOPED_TRACE(t.toStdString());
        const QStringList edited = lines + QStringList{t};
        const QByteArray out = FileBytes(edited, f.origin());
        EXPECT_TRUE(out.startsWith(bytes)) << Hex(out);
        EXPECT_EQ(FileLines(out).texts(), edited);
    }
}

// A byte order mark before Latin-1 text: the header after it is read, and
// the mark is written again before the file.
TEST(FileText, AByteOrderMarkBeforeLatin1TextIsKept) {
    const QByteArray bytes = "\xef\xbb\xbfGlyphcrafts  D\xe9" "c\r\nDM\xfcnchen\r\n";
    const FileLines f(bytes);
    EXPECT_TRUE(f.origin().byteOrderMark);
    EXPECT_EQ(f.texts(), QStringList({QString::fromLatin1("Glyphcrafts  D\xe9" "c"), QString::fromLatin1("DM\xfcnchen")}));
    EXPECT_EQ(Hex(Rewritten(bytes)), Hex(bytes));
    EXPECT_FALSE(FileLines("Glyphcrafts\r\n").origin().byteOrderMark);
    EXPECT_EQ(Hex(Rewritten("Glyphcrafts\r\n")), Hex("Glyphcrafts\r\n"));
}

TEST(FileText, APathKeepsTheBytesThatNameItsFile) {
    struct Case {
        QByteArray bytes;
        bool raw;  // holds bytes that are not UTF-8
    } cases[] = {
        {"/tmp/a.hex", false},
        {"/tmp/\xe3\x81\x82.hex", false},
        {"/tmp/M\xfcnchen/a.hex", true},
        {"/tmp/\x83J\x83^/\xe3\x81\x82\xc3", true},
        {"/\xed\xa0\x80/\xf4\x90\x80\x80/\xc0\xaf", true},  // a surrogate, beyond U+10FFFF, overlong
        {"/\xff\xef\xbb\xbfx", true},  // U+FEFF right after a raw byte
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        const QString path = PathFromBytes(c.bytes);
        EXPECT_EQ(HoldsRawPathBytes(path), c.raw);
        EXPECT_EQ(Hex(PathBytes(path)), Hex(c.bytes));
        if (!c.raw) {
            EXPECT_EQ(path, QString::fromUtf8(c.bytes));
            EXPECT_EQ(Hex(PathBytes(path)), Hex(QFile::encodeName(path)));
        }
    }
    EXPECT_EQ(PathForDisplay(PathFromBytes("/tmp/M\xfcnchen\xe3\x81\x82")), QString::fromUtf8("/tmp/M\xc3\xbcnchen\xe3\x81\x82"));
    // A character of a path that is a whole surrogate pair is no raw byte.
    const QString pair = QString::fromUtf8("/\xf0\x9f\x98\x80");
    EXPECT_FALSE(HoldsRawPathBytes(pair));
    EXPECT_EQ(Hex(PathBytes(pair)), Hex(QByteArray("/\xf0\x9f\x98\x80")));
}

// A file whose name is Latin-1 bytes: Qt's own conversion of the path names
// another file; the path from its bytes opens it, and the S-record reader
// reads it. A FIFO under such a name is refused at once.
TEST(FileText, AFileWhoseNameIsNotUtf8IsOpenedByItsBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/M\xfcnchen.hex";
    const QByteArray content = "S1050010AABB00\r\n";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);

    const QString path = PathFromBytes(name);
    EXPECT_TRUE(IsRegularFileAtPath(path));
    QFile f;
    ASSERT_TRUE(OpenRegularFileForReading(f, path));
    EXPECT_EQ(f.readAll(), content);
    f.close();

    RomImage img;
    img.fill('0');
    const SRecordReadResult r = ReadSRecordFile(path, img, {});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(std::string(img.data() + 0x10 * 2, 4), "AABB");

    const QByteArray fifo = QFile::encodeName(dir.path()) + "/F\xfc" "fo";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
    QFile g;
    EXPECT_FALSE(OpenRegularFileForReading(g, PathFromBytes(fifo)));
    EXPECT_FALSE(IsRegularFileAtPath(PathFromBytes(fifo)));
    EXPECT_FALSE(OpenRegularFileForReading(g, PathFromBytes(QFile::encodeName(dir.path()) + "/n\xfc")));
}

}  // namespace
