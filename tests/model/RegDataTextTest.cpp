// The registration data text as the start-up loader reads it: the number
// that leads a field.
#include "model/RegDataText.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

TEST(LeadingNumber, ReadsAsTheLoaderDoes) {
    EXPECT_EQ(LeadingNumber("05xyz"), 5);
    EXPECT_EQ(LeadingNumber(" 7a"), 7);
    EXPECT_EQ(LeadingNumber("x5"), 0);
    EXPECT_EQ(LeadingNumber("9"), 9);
    EXPECT_EQ(LeadingNumber("7F", 16), 0x7F);
    EXPECT_EQ(LeadingNumber("G1", 16), 0);
}

}  // namespace
