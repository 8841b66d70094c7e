// The S-record formatter on whole 16-byte records: upper-case digits (the
// fast path) and the same data in lower case (the per-digit path) give the
// same record, and its count and checksum are those of the bytes.
#include "model/SRecord.h"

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

}  // namespace
