// The start-up files' two forms: a file that is valid UTF-8 is read and
// written as UTF-8; one that is not keeps every byte through a read and a
// write. A path from such a file names its file by its exact bytes, which
// is what reaches open(), also for a file whose name is not UTF-8.
#include "model/FileText.h"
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

TEST(FileText, AValidUtf8FileIsReadAndWrittenAsUtf8) {
    for (const char *text : {"Glyphcrafts\r\nTPT-310\r\n", "TCAF\xc3\x89\r\n", "09\xe3\x82\xab\xe3\x83\x8a\r\n", ""}) {
        const QByteArray bytes(text);
        const FileText f = DecodeFileText(bytes);
        EXPECT_EQ(f.form, TextForm::Utf8) << text;
        EXPECT_EQ(f.text, QString::fromUtf8(bytes));
        EXPECT_EQ(Hex(EncodeFileText(f.text, f.form)), Hex(bytes));
    }
}

// Latin-1 names, Shift-JIS names, a lone continuation byte, an encoded
// surrogate and every byte value: each is read one byte to a character and
// written back byte for byte.
TEST(FileText, AFileThatIsNotUtf8KeepsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    for (const QByteArray &bytes : {QByteArray("TCAF\xc9\r\nDM\xfcnchen\r\n"), QByteArray("01\x83J\x83^\x83J\x83i\r\n"),
                                    QByteArray("A\x80" "B"), QByteArray("\xed\xa0\x80"), all}) {
        const FileText f = DecodeFileText(bytes);
        EXPECT_EQ(f.form, TextForm::Bytes) << Hex(bytes);
        EXPECT_EQ(f.text.size(), bytes.size());
        EXPECT_EQ(Hex(EncodeFileText(f.text, f.form)), Hex(bytes));
    }
    // A character an edit brings in that no byte stands for is written as
    // its UTF-8 bytes; the characters around it keep their one byte.
    EXPECT_EQ(Hex(EncodeFileText(QChar(0xC9) + QString::fromUtf8("\xe3\x81\x82\xf0\x9f\x98\x80"), TextForm::Bytes)),
              Hex(QByteArray("\xc9\xe3\x81\x82\xf0\x9f\x98\x80")));
}

// A file read byte by byte whose bytes that were not UTF-8 all stood in
// lines that are not written again: written as the same bytes it would read
// back as UTF-8, as other characters ("\xc3\xa9" as one), so it is written
// in UTF-8; while one byte that is not UTF-8 stays, the bytes stand.
TEST(FileText, AFileReadByteByByteReadsBackAsTheSameText) {
    const QString text = QString::fromLatin1("CAF\xc3\xa9\r\n");
    EXPECT_EQ(DecodeFileText(FileBytes(text, TextForm::Bytes)).text, text);
    const QString mixed = QString::fromLatin1("CAF\xc3\xa9 \xc9\r\n");
    EXPECT_EQ(Hex(FileBytes(mixed, TextForm::Bytes)), Hex(QByteArray("CAF\xc3\xa9 \xc9\r\n")));
    EXPECT_EQ(Hex(FileBytes(QStringLiteral("ASCII\r\n"), TextForm::Bytes)), Hex("ASCII\r\n"));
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
    EXPECT_FALSE(QFile::exists(path)) << "Qt's conversion names another file";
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
    EXPECT_FALSE(OpenRegularFileForReading(g, PathFromBytes(QFile::encodeName(dir.path()) + "/n\xfc")));
}

}  // namespace
