// The S-record formatter on whole 16-byte records and records of every
// length up to 64 bytes: upper-case digits (copied 16 bytes at a time), the
// same data in lower case (digit by digit) and mixtures of both give the
// same record, and its count and checksum are those of the bytes.
#include "model/SRecordWriters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vx;

namespace {

int ByteOf(const QByteArray &rec, int i) { return rec.mid(2 + 2 * i, 2).toInt(nullptr, 16); }

TEST(SRecordWrite, RecordsOfRandomBytesCarryTheirChecksum) {
    QRandomGenerator g(29);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(16, 0);
        for (auto &b : bytes) b = char(g.bounded(256));
        bytes[0] = char(0x12);  // never a run of FFh at the front
        bytes[15] = char(0x34); // nor at the end
        const QByteArray upper = bytes.toHex().toUpper(), lower = bytes.toHex();
        const RomAddress at{int(g.bounded(32)), int(g.bounded(256)), 16 * int(g.bounded(16))};
        QByteArray a, b;
        ASSERT_TRUE(AppendSRecord(a, upper.constData(), 32, at));
        ASSERT_TRUE(AppendSRecord(b, lower.constData(), 32, at));
        ASSERT_EQ(a, b);
        // Count, address, data and checksum add up to FFh.
        const int count = ByteOf(a, 0);
        ASSERT_EQ(a.size(), 4 + 2 * count);
        int sum = 0;
        for (int i = 0; i <= count; ++i) sum += ByteOf(a, i);
        EXPECT_EQ(sum & 0xFF, 0xFF) << a.constData();
        EXPECT_TRUE(a.contains(upper)) << a.constData();
    }
}

TEST(SRecordWrite, ANonDigitCountsAsZeroInTheChecksum) {
    // "G" is no digit: it is written as it is and adds nothing to the sum, on
    // the fast path's data length as on any other.
    QByteArray data = QByteArray(32, '1');
    data[5] = 'G';
    QByteArray rec;
    ASSERT_TRUE(AppendSRecord(rec, data.constData(), 32, RomAddress{0, 1, 0}));
    EXPECT_EQ(rec, "S1130100" + data + "DC");
}

TEST(SRecordWrite, RecordsOfEveryLengthAndCaseMixture) {
    QRandomGenerator g(31);
    for (int len = 1; len <= 64; ++len) {
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes(len, 0);
            for (auto &b : bytes) b = char(g.bounded(255));  // never FFh: no runs trimmed
            const QByteArray upper = bytes.toHex().toUpper();
            // Lower case everywhere, from a random place on, and in one
            // 16-byte block only.
            QByteArray lower = bytes.toHex(), tail = upper, block = upper;
            const int from = int(g.bounded(2 * len));
            for (int i = from; i < 2 * len; ++i) tail[i] = lower[i];
            const int b = int(g.bounded((len + 15) / 16));
            for (int i = 32 * b; i < std::min(2 * len, 32 * b + 32); ++i) block[i] = lower[i];
            const RomAddress at{int(g.bounded(32)), int(g.bounded(256)), 0};
            QByteArray want;
            ASSERT_TRUE(AppendSRecord(want, upper.constData(), 2 * len, at));
            for (const QByteArray &d : {lower, tail, block}) {
                QByteArray rec;
                ASSERT_TRUE(AppendSRecord(rec, d.constData(), 2 * len, at));
                ASSERT_EQ(rec, want) << d.constData();
            }
            const int count = ByteOf(want, 0);
            ASSERT_EQ(count, len + (at.bank ? 4 : 3));
            ASSERT_EQ(want.size(), 4 + 2 * count);
            int sum = 0;
            for (int i = 0; i <= count; ++i) sum += ByteOf(want, i);
            ASSERT_EQ(sum & 0xFF, 0xFF) << want.constData();
            ASSERT_EQ(want.mid(want.size() - 2 - 2 * len, 2 * len), upper);
        }
    }
}

TEST(SRecordWrite, ANonDigitAnywhereInALongRecordCountsAsZero) {
    // A 32-byte record: a "G" in either 16-byte block, or in the last byte.
    for (int at : {0, 1, 31, 32, 33, 62, 63}) {
        QByteArray data(64, '2');
        data[at] = 'G';
        QByteArray rec;
        ASSERT_TRUE(AppendSRecord(rec, data.constData(), 64, RomAddress{1, 2, 0}));
        // Count 24h, address 01 02 00, 32 bytes of 22h less the 2 or 20h the G took.
        const int sum = 0x24 + 1 + 2 + 32 * 0x22 - (at % 2 ? 2 : 0x20);
        char checksum[3];
        std::snprintf(checksum, sizeof checksum, "%02X", 255 - (sum & 0xFF));
        EXPECT_EQ(rec, "S224010200" + data + checksum) << at;
    }
}

}  // namespace
