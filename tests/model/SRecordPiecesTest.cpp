// The S-record reader taking its text in pieces, as a file is read: a line
// cut anywhere (a CR LF pair included) reads as if the text came whole, and
// files with a line end, a CR LF pair or a long line at the piece boundary
// read as their text does.
#include "ModelSupport.h"

#include "model/SRecord.h"

#include <QTemporaryDir>
#include <string>

using namespace vx;

namespace {

// Reads text in two pieces cut at `cut`, carrying what the first piece does
// not take over to the second, as the file reader does.
SRecordReadResult ReadInTwo(const std::string &text, std::size_t cut, RomImage &img) {
    SRecordReader reader(img, {}, std::int64_t(text.size()));
    const std::string first = text.substr(0, cut);
    const std::size_t used = reader.feed(first, false);
    EXPECT_LE(used, first.size());
    const std::string second = first.substr(used) + text.substr(cut);
    reader.feed(second, true);
    return reader.result();
}

void ExpectSameRead(const SRecordReadResult &a, const SRecordReadResult &b) {
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.linesRead, b.linesRead);
    EXPECT_EQ(a.stopLine, b.stopLine);
    EXPECT_EQ(a.failLine, b.failLine);
    EXPECT_EQ(a.bytesStored, b.bytesStored);
}

TEST(SRecordPieces, EveryCutReadsAsTheWholeText) {
    const std::string texts[] = {
        // CR LF, LF and lone CR ends, blanks, lower case, an S1 into bank 1,
        // S0/S9 lines and a last line without its end.
        "S00600004844521B\r\nS1050010AABB00\nS2061A2B3C4142FF\r  S1050020CCDD00\t\r\n\r\n"
        "s206010020c0de00\rS113FFF800112233445566778899AABBCCDDEEFF00\r\nS9030000FC\r\nS1050030EEFF00",
        // A stray character in the data ends the reading quietly.
        "S1050010AABB00\r\nS1050020CCGD00\r\nS1050030EEFF00\r\n",
        // An S2 record with a bank of 20h fails the read.
        "S1050010AABB00\r\nS206200000112200\r\nS1050020CCDD00\r\n",
        // Lone CRs only, ending in one.
        "S1050010AABB00\rS1050020CCDD00\r",
    };
    for (const std::string &text : texts) {
        RomImage whole;
        const SRecordReadResult w = ReadSRecordText(text, whole);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of: " + text.substr(0, 20));
            RomImage img;
            ExpectSameRead(ReadInTwo(text, cut, img), w);
            EXPECT_TRUE(std::string_view(img.data(), img.size()) == std::string_view(whole.data(), whole.size()));
        }
    }
}

class SRecordPieceFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Reads text as a file and as text; both reads must agree.
    void ExpectFileReadsAsText(const std::string &text) {
        const QString path = dir.filePath(QStringLiteral("piece.hex"));
        vxtest::WriteFile(path, QByteArray(text.data(), qsizetype(text.size())));
        RomImage fromText, fromFile;
        const SRecordReadResult t = ReadSRecordText(text, fromText);
        const SRecordReadResult f = ReadSRecordFile(path, fromFile);
        ExpectSameRead(f, t);
        EXPECT_TRUE(std::string_view(fromFile.data(), fromFile.size()) ==
                    std::string_view(fromText.data(), fromText.size()));
    }
    QTemporaryDir dir;
};

// S1 records of 16 bytes ("S113" + address + 32 digits + checksum).
std::string Records(int count, const char *eol) {
    std::string t;
    for (int i = 0; i < count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "S113%04X%032X00", (i * 16) & 0xFFFF, unsigned(i));
        t += line;
        t += eol;
    }
    return t;
}

TEST_F(SRecordPieceFile, LineEndsAtThePieceBoundary) {
    // The file is read 256 KiB at a time: pad the front with blank lines so
    // that a CR LF pair, and then a lone CR, straddles the boundary.
    constexpr std::size_t piece = 256 * 1024;
    for (std::size_t crAt : {piece - 1, piece - 2, piece}) {
        for (const char *eol : {"\r\n", "\r"}) {
            SCOPED_TRACE(std::to_string(crAt) + (eol[1] ? " CR LF" : " CR"));
            const std::string body = Records(8000, eol);  // 44 or 43 characters a line
            const std::size_t lineLen = 42 + std::strlen(eol);
            // Blank lines of one space and LF (2 characters each) put the end
            // of some record's text at crAt.
            std::size_t pad = (crAt - 42) % lineLen;
            std::string text;
            if (pad % 2) {
                text += ' ';
                --pad;
            }
            for (std::size_t i = 0; i < pad / 2; ++i) text += " \n";
            text += body;
            ASSERT_GT(text.size(), crAt + 1);
            ASSERT_EQ(text[crAt], '\r');
            ExpectFileReadsAsText(text);
        }
    }
}

TEST_F(SRecordPieceFile, LineLongerThanAPiece) {
    // One S2 record of 200000 data bytes (400000 digits) from 1F0000h: more
    // than a piece, wrapping round the end of the image to its start.
    std::string line = "S2FF1F0000";
    for (int i = 0; i < 200000; ++i) line += "5A";
    line += "00";
    ExpectFileReadsAsText("S1050010AABB00\n" + line + "\nS1050020CCDD00\n");
    ExpectFileReadsAsText(line);  // no line end at all
}

}  // namespace
