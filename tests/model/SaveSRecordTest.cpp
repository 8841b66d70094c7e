// S-record lines: the record builder over a table of vectors and the S0 header.
#include "model/SRecordWriters.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct RecCase {
    const char *data;
    RomAddress at;
    const char *expect;
};

TEST(SaveSRecord, RecordVectors) {
    const RecCase cases[] = {
        // plain 16-byte records, S1 in bank 0 and S2 above
        {"0102030405060708090A0B0C0D0E0F10", {0, 0x12, 0x30}, "S11312300102030405060708090A0B0C0D0E0F1022"},
        {"00112233445566778899AABBCCDDEEFF", {1, 0x23, 0x40}, "S21401234000112233445566778899AABBCCDDEEFF8F"},
        // runs of three or more go at both ends, the address follows the leading run
        {"FFFFFF0102FFFFFFFF", {0, 0x12, 0x30}, "S10512330102B2"},
        // runs of one and two stay
        {"FFFF0102FFFF", {0, 0x12, 0x30}, "S1091230FFFF0102FFFFB5"},
        {"FF0102FF", {0, 0x12, 0x30}, "S1071230FF0102FFB5"},
        {"FFFF0102FF", {0, 0x12, 0x30}, "S1081230FFFF0102FFB5"},
        {"0102FFFF", {0, 0x12, 0x30}, "S10712300102FFFFB5"},
        // a run of exactly three at each end
        {"FFFFFF0102", {0, 0x12, 0x30}, "S10512330102B2"},
        {"0102FFFFFF", {0, 0, 0}, "S10500000102F7"},
        // the leading run carries into the next page, and into the next bank
        {"FFFFFF01", {0, 0x12, 0xFE}, "S104130101E6"},
        {"FFFFFF01", {0, 0xFF, 0xFE}, "S20501000101F7"},
        {"FFFFFFFFFF0102", {0, 0xFF, 0xFE}, "S2060100030102F2"},
        // lower-case digits are written upper case, and "ff" is an FFh byte
        {"abcd", {0, 0, 0}, "S1050000ABCD82"},
        {"ffffff01", {0, 0, 0}, "S104000301F7"},
        {"ffFFff0102fffFFf", {0, 0x12, 0x30}, "S10512330102B2"},
        {"ffff0102", {0, 0x12, 0x30}, "S1071230FFFF0102B5"},
        {"ffffffffffffffffffffffffffffffff", {0, 0, 0}, ""},
        // bank field above 1Fh is still a well-formed S2 record
        {"0102", {0x20, 0, 1}, "S2062000010102D5"},
        // nothing to write
        {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", {0, 0, 0}, ""},
        {"", {3, 4, 5}, ""},
        {"FF", {0, 0, 0}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(MakeSRecord(QString::fromLatin1(c.data), c.at), QString::fromLatin1(c.expect));
    }
}

TEST(SaveSRecord, CallerAddressUnchanged) {
    const RomAddress a{0, 0xFF, 0xFE};
    RomAddress copy = a;
    MakeSRecord("FFFFFF01", copy);
    EXPECT_EQ(copy, a);
}

TEST(SaveSRecord, HeaderName) {
    EXPECT_EQ(RomHeaderName("ABC.hex"), "ABC     hex");
    EXPECT_EQ(MakeS0Header(RomHeaderName("ABC.hex")), "S00E0000414243202020202068657846");
    EXPECT_EQ(RomHeaderName("LONGNAME12.hex"), "LONGNAMEhex");
    // a title no longer than its extension still gives a header of blanks
    EXPECT_EQ(RomHeaderName(".hex"), "        hex");
    EXPECT_EQ(RomHeaderName("ab"), "        hex");
    // one byte per character; outside Latin-1 becomes "?"
    const QString h = MakeS0Header(RomHeaderName(QString::fromUtf8("\u00e9\u4e2d.hex")));
    EXPECT_EQ(h.mid(8, 4), "E93F");
    EXPECT_EQ(h.size(), 2 + 2 + 4 + 22 + 2);
    // a character written as a surrogate pair takes one place, not two
    EXPECT_EQ(RomHeaderName(QString::fromUtf8("A\U0001F600BCDEFGHI.hex")), "A?BCDEFGhex");
}

}  // namespace
