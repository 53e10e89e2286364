// The normal numbers of the noise levels: a million of them have the
// moments and the tail of the standard normal distribution, which a wrong
// ziggurat table or a lost tail would change.
#include "normal.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(NormalSource, MomentsAndTailsOfTheStandardNormal) {
    constexpr int kCount = 1000000;
    pcaeig::NormalSource normal(42);
    double sum = 0, squares = 0, fourth = 0;
    int within_one = 0, beyond_tail = 0, beyond_two = 0;
    for (int i = 0; i < kCount; ++i) {
        const double x = normal();
        sum += x;
        squares += x * x;
        fourth += x * x * x * x;
        within_one += std::abs(x) < 1;
        beyond_two += std::abs(x) > 2;
        beyond_tail += std::abs(x) > 3.6541528853610088;
    }
    // Bounds of about four standard errors of each estimate.
    EXPECT_NEAR(sum / kCount, 0, 0.004);
    EXPECT_NEAR(squares / kCount, 1, 0.006);
    EXPECT_NEAR(fourth / kCount, 3, 0.04);
    EXPECT_NEAR(within_one / double(kCount), 0.682689, 0.002);
    EXPECT_NEAR(beyond_two / double(kCount), 0.0455003, 0.0009);
    EXPECT_NEAR(beyond_tail, 258, 65); // 2 (1 - Phi(3.654)) of a million
}

TEST(NormalSource, SameSeedSameNumbers) {
    pcaeig::NormalSource a(7), b(7), c(8);
    double da = 0, dc = 0;
    for (int i = 0; i < 1000; ++i) {
        const double x = a();
        EXPECT_EQ(x, b());
        da += x;
        dc += c();
    }
    EXPECT_NE(da, dc);
}

} // namespace
