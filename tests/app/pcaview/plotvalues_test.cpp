// Where values land on the page, including values no analysis gives
// (infinite, not a number, far beyond ±1: loadings stop at the edge of
// their box), and the text lines that come from outside.
#include "pcaview.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// Values no analysis gives, so each case checks that such input still lands on a clamped place or
// is refused without being drawn.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// An empty optional is the expected answer when a value gets no place on the page at all.
const std::optional<int> kNone;

// A latent root, the noise it is drawn against, and the Y that root_y should return for them.
struct RootCase {
    float root, noise;
    std::optional<int> y;
};

// The roots box of a 640 x 480 page has its top at Y = 47.
TEST(PlotValues, RootsAboveTheirNoise) {
    // Results stay between 46, one row above the box top of 47, and 196. Large roots, including
    // infinity, stop at 46. A root of 0 lands at 196 whatever its noise. An infinite root over
    // infinite noise, or NaN on either side, gets no Y.
    const RootCase kCases[] = {
        {10, 5, 144},  {45.5f, 8, 46},  {47.5f, 10, 46},     {0, 12.5f, 196},  {0, 20, 196},
        {kInf, 1, 46}, {-kInf, 1, 196}, {kInf, kInf, kNone}, {kNan, 1, kNone}, {1, kNan, kNone},
    };
    for (const RootCase &c : kCases)
        EXPECT_EQ(root_y(c.root, c.noise, 47), c.y) << c.root << " over " << c.noise;
}

// A plotted value and its expected Y, empty when it is not drawn.
struct ValueCase {
    float v;
    std::optional<int> y;
};

TEST(PlotValues, LoadingsCurvePoints) {
    // A loading of 0 sits at 312, and each unit moves it 75 rows, so 1 gives 237 and −1 gives 387.
    // Anything further out, even 1e30 or infinity, stops at those edges, and NaN gives nothing.
    const ValueCase kCases[] = {
        {1, 237},     {0, 312},    {-1, 387},    {1.5f, 237},   {-2, 387},
        {1e30f, 237}, {kInf, 237}, {-kInf, 387}, {kNan, kNone},
    };
    for (const ValueCase &c : kCases) EXPECT_EQ(loading_y(c.v, 47), c.y) << c.v;
}

// Box 0 of the bar diagram on a 640 x 480 page: thresholds at 79 and 89,
// box height 119.
TEST(PlotValues, BarEnds) {
    // Only values beyond ±0.45 get a bar, so 0.46 reaches 77 while 0.45, −0.45 and 0 get none.
    // Ends are clamped at 19 for 1 and above and at 148 for −1 and below.
    const ValueCase kCases[] = {
        {1, 19},    {-1, 148},     {0.46f, 77}, {0.45f, kNone}, {-0.45f, kNone},
        {0, kNone}, {kNan, kNone}, {kInf, 19},  {-kInf, 148},   {3, 19},
    };
    for (const ValueCase &c : kCases) EXPECT_EQ(bar_top(c.v, 79, 89, 119), c.y) << c.v;
}

TEST(PlotValues, FirstComponentStaysInsideTheMatrix) {
    // The first shown component is kept between 0 and n − 3, and at 0 when n is below 3. INT_MIN
    // and INT_MAX clamp too.
    struct {
        int wanted, n, first;
    } const kCases[] = {{7, 10, 7},       {8, 10, 7},       {2, 5, 2}, {-1, 10, 0},
                        {INT_MIN, 10, 0}, {INT_MAX, 10, 7}, {1, 2, 0}, {0, 1, 0}};
    for (const auto &c : kCases)
        EXPECT_EQ(first_component(c.wanted, c.n), c.first) << c.wanted << " of " << c.n;
}

// A text longer than kMaxDrawnText loses its beginning to "...", so it stays exactly that long and
// the file name at its end survives.
TEST(FileLine, LongTextKeepsItsEnding) {
    const std::string fits(kMaxDrawnText, 'a');
    EXPECT_EQ(fit_text(fits), fits);
    const std::string path = "/" + std::string(300, 'd') + "/run1.eig";
    const std::string fitted = fit_text(path);
    EXPECT_EQ(fitted.size(), kMaxDrawnText);
    EXPECT_EQ(fitted.substr(0, 4), "...d");
    EXPECT_EQ(fitted.substr(fitted.size() - 10), "d/run1.eig");
}

// Every character as wide as the built-in fonts draw it.
int eight_pixels_each(const char *text) {
    return 8 * static_cast<int>(std::strlen(text));
}

// At 8 pixels a character, 640 pixels hold 80 characters: "..." plus the path's last 77. A
// 32-pixel page keeps "..." and one character.
TEST(FileLine, WidePathKeepsItsEndWithinThePage) {
    const std::string fits(80, 'a');
    EXPECT_EQ(fit_to_width(fits, 640, eight_pixels_each), fits);
    const std::string path = "/data/" + std::string(100, 'd') + "/run1.eig";
    const std::string fitted = fit_to_width(path, 640, eight_pixels_each);
    EXPECT_EQ(fitted, "..." + path.substr(path.size() - 77));
    EXPECT_EQ(fit_to_width(path, 32, eight_pixels_each), "...g");
    EXPECT_EQ(fit_to_width(path, 0, eight_pixels_each), "...") << "no page: nothing is kept";
}

// The path is made absolute and normalised, with "a/.." dropped, while "%d" is kept as plain text.
TEST(FileLine, IsTheAbsolutePath) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(file_line("x.eig"), cwd + "/x.eig");
    EXPECT_EQ(file_line("a/../b%d.eig"), cwd + "/b%d.eig");
    EXPECT_EQ(file_line("/data/run1.eig"), "/data/run1.eig");
    // loadings_rotation is global state that appends " (name, count)". It is reset at the end so
    // that later tests see no rotation.
    loadings_rotation = {"varimax", 3};
    EXPECT_EQ(file_line("/data/run1.eig"), "/data/run1.eig (varimax, 3)");
    const std::string deep = "/" + std::string(300, 'd') + "/run1.eig";
    EXPECT_EQ(file_line(deep.c_str()), "..." + deep.substr(deep.size() - 239) + " (varimax, 3)")
        << "a long path loses its beginning, not the rotation";
    loadings_rotation = {};
}

} // namespace
