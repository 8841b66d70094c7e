// An edit of the image: the digits it writes, the marks it sets and the
// unsaved-changes flag, for every edit alike.
#include "core/Glyph.h"

#include <gtest/gtest.h>

namespace {

using vx::RomAddress;

QString Digits(const RomAddress &a, int n) {
    return QString::fromLatin1(vx::RomPage.data() + std::size_t(a.linear()) * 2, 2 * n);
}

TEST(EditImage, WritesMarksAndSetsTheFlag) {
    const struct {
        const char *what;
        RomAddress at;
        QString digits;
        int bytes;          // the bytes read back from `at`
        QString expected;   // what they hold afterwards (all "11" before)
    } cases[] = {
        {"across a page end, upper-cased", {0, 0x10, 0xFE}, "a1b2c3", 4, "A1B2C311"},
        {"a pair that is not hexadecimal keeps its byte", {0, 0x20, 0}, "AAG1BB 2CC", 5, "AA11BB11CC"},
        {"a lone last digit writes nothing", {0, 0x30, 0}, "AAB", 2, "AA11"},
        {"nothing past the end of the image", {31, 0xFF, 0xFE}, "A1B2C3D4", 2, "A1B2"},
        {"nothing written", {0, 0x40, 0}, "", 1, "11"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        vx::RomPage.fill('1');
        vx::RomEdited = false;
        vx::Byte mark = vx::MarkNone, other = vx::MarkRecent;
        vx::EditImage(c.at, c.digits, {&mark, nullptr, &other}, vx::MarkChanged);
        EXPECT_EQ(Digits(c.at, c.bytes), c.expected);
        EXPECT_EQ(mark, vx::MarkChanged);
        EXPECT_EQ(other, vx::MarkChanged);
        EXPECT_TRUE(vx::RomEdited);
        EXPECT_EQ(Digits({0, 0, 0}, 2), "1111") << "nothing wraps round to the start of the image";
    }
    vx::RomPage.fill('0');
    vx::RomEdited = false;
}

}  // namespace
