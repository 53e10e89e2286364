// Tick scaling: the spacing and its type, the labels of the major ticks and
// the places of the minor ticks, for the ranges the diagrams use and the
// boundaries between the spacings.
#include "pcaview.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    const char *name;
    double min, max;
    double spacing;
    int type;
    std::vector<std::string> labels;
    double minor_first, minor_step;
    int minor_count;
};

void PrintTo(const ScaleCase &c, std::ostream *os) {
    *os << c.name;
}

class Scale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, SpacingLabelsAndMinorTicks) {
    const ScaleCase &c = GetParam();
    double spacing = 0;
    int type = -1;
    scale1(c.min, c.max, &spacing, &type);
    EXPECT_DOUBLE_EQ(spacing, c.spacing);
    EXPECT_EQ(type, c.type);

    const AxisTicks ticks = axis_ticks(c.min, c.max, 0);
    std::vector<std::string> labels;
    for (double v : ticks.major) {
        char label[32];
        std::snprintf(label, sizeof label, "%g", v);
        labels.push_back(label);
    }
    EXPECT_EQ(labels, c.labels);
    ASSERT_EQ(ticks.minor.size(), static_cast<size_t>(c.minor_count));
    for (int i = 0; i < c.minor_count; ++i)
        EXPECT_NEAR(ticks.minor[i], c.minor_first + i * c.minor_step, 1e-9) << "minor tick " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Scale,
    ::testing::Values(
        // The roots' x axis of a 20-variable file.
        ScaleCase{"one_to_20", 1, 20, 5, 2, {"5", "10", "15", "20"}, 1, 1, 20},
        // The roots' y axis: minor ticks 1 apart would give 49 intervals,
        // 2 apart 24.
        ScaleCase{"roots_percent", -12.5, 37.5, 10, 0, {"-10", "0", "10", "20", "30"}, -12, 2, 25},
        // The loadings' y axis.
        ScaleCase{"loadings", -1, 1, 0.5, 2, {"-1", "-0.5", "0", "0.5", "1"}, -1, 0.1, 21},
        // The bar diagram's x axis of a 10-variable file.
        ScaleCase{"ten_bars", 0.5, 10.5, 2, 1, {"2", "4", "6", "8", "10"}, 1, 1, 10},
        ScaleCase{"one_to_100", 1, 100, 20, 1, {"20", "40", "60", "80", "100"}, 10, 10, 10},
        // A tenth of the range just below and at the boundary to 5 times.
        ScaleCase{"just_below_five",
                  0,
                  35.3553,
                  5,
                  2,
                  {"0", "5", "10", "15", "20", "25", "30", "35"},
                  0,
                  1,
                  36},
        ScaleCase{"type0_widened_twice",
                  0,
                  70,
                  10,
                  0,
                  {"0", "10", "20", "30", "40", "50", "60", "70"},
                  0,
                  5,
                  15},
        // A range whose fifth is 7.2: the spacing 10 reports type 0.
        ScaleCase{"ten_times", 0, 36, 10, 0, {"0", "10", "20", "30"}, 0, 2, 19}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(Scale, ReversedRangeGivesANegativeSpacing) {
    double spacing = 0;
    int type = -1;
    scale1(5, 1, &spacing, &type);
    EXPECT_DOUBLE_EQ(spacing, -1);
    EXPECT_EQ(type, 0);
}

TEST(Scale, LogAxisKeepsMinorTicksOneApart) {
    const AxisTicks ticks = axis_ticks(-1, 1, 1);
    EXPECT_EQ(ticks.minor, (std::vector<double>{-1, 0, 1}));
}

TEST(ScaleDeathTest, EmptyRangeEndsTheRun) {
    double spacing;
    int type;
    EXPECT_EXIT(scale1(1, 1, &spacing, &type), ::testing::ExitedWithCode(1),
                "^Error: bad trial inter-tick spacing -0\n$");
}

} // namespace
