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

// A root of nothing is 0.00, never -0.00; a long list of names is cut
// short with the count of them all, a short one is whole.
TEST(Summary, NoSignedZeroAndNoEndlessNames) {
    pcaeig::Summary s{.table = "t.csv",
                      .output = "t.eig",
                      .rows_used = 6,
                      .variables = {"a", "b", "c"},
                      .roots = {80, 20, -1e-15},
                      .noise = {.mean = {60, 40, -0.001}, .percentile = {80, 45, 0}, .q = 95}};
    const std::string text = pcaeig::summary_text(s);
    EXPECT_EQ(text.find("-0.00"), std::string::npos) << text;
    EXPECT_NE(text.find("        3      0.00     100.00       0.00       0.00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("variables  3: a, b, c\n"), std::string::npos) << text;
    s.variables.clear();
    for (int k = 1; k <= 1600; ++k) s.variables.push_back("var" + std::to_string(k));
    const std::string wide = pcaeig::summary_text(s);
    const size_t from = wide.find("variables  1600: var1, var2, ");
    ASSERT_NE(from, std::string::npos) << wide;
    const std::string line = wide.substr(from, wide.find('\n', from) - from);
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(line.ends_with(", ... (1600 in all)")) << line;
}

// Counting stops at the first root at or below its noise level.
TEST(Summary, ComponentsAboveNoise) {
    EXPECT_EQ(components_above({5, 3, 2, 1}, {4, 3, 1, 0}), 1u);
    EXPECT_EQ(components_above({5, 3}, {1, 1}), 2u);
    EXPECT_EQ(components_above({5, 3}, {6, 1}), 0u);
}

} // namespace
