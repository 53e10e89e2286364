// The summary of an analysis: its lines on a small sample, the count of
// components above the noise, and the names the table's labels stand for.
#include "summary.h"

#include <gtest/gtest.h>

namespace {

using pcaeig::components_above;

TEST(Summary, OnASample) {
    pcaeig::Summary s{.table = "t.csv",
                      .output = "t.eig",
                      .rows_used = 6,
                      .rows_left_out = 1,
                      .variables = {"a", "b c"},
                      .roots = {75, 25},
                      .noise = {.mean = {60, 40}, .percentile = {80, 45}, .q = 95}};
    EXPECT_EQ(pcaeig::summary_text(s), "table      t.csv\n"
                                       "output     t.eig\n"
                                       "rows       6 used, 1 left out\n"
                                       "variables  2: a, b c\n"
                                       "component   percent cumulative noise_mean  noise_p95\n"
                                       "        1     75.00      75.00      60.00      80.00\n"
                                       "        2     25.00     100.00      40.00      45.00\n"
                                       "components above noise: 1 (mean), 0 (95th percentile)\n");
    s.noise.q = 2;
    EXPECT_NE(pcaeig::summary_text(s).find("noise_p2\n"), std::string::npos);
    EXPECT_NE(pcaeig::summary_text(s).find("(2nd percentile)"), std::string::npos);
    for (auto [q, shown] : {std::pair{1.0, "(1st "},
                            {3.0, "(3rd "},
                            {11.0, "(11th "},
                            {12.0, "(12th "},
                            {22.0, "(22nd "},
                            {97.5, "(97.5th "}}) {
        s.noise.q = q;
        EXPECT_NE(pcaeig::summary_text(s).find(shown), std::string::npos) << shown;
    }
}

// Counting stops at the first root at or below its noise level.
TEST(Summary, ComponentsAboveNoise) {
    EXPECT_EQ(components_above({5, 3, 2, 1}, {4, 3, 1, 0}), 1u);
    EXPECT_EQ(components_above({5, 3}, {1, 1}), 2u);
    EXPECT_EQ(components_above({5, 3}, {6, 1}), 0u);
}

} // namespace
