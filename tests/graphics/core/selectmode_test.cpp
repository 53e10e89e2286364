// The best-fit mode search and the walk over the offered modes.
#include "modes_fixture.h"

#include <climits>
#include <tuple>
#include <vector>

namespace {

GrVideoModeExt ext_of(GrFrameMode fmode) {
    GrVideoModeExt ext{};
    ext.mode = fmode;
    return ext;
}

GrVideoModeExt ext8 = ext_of(GR_frameRAM8);
GrVideoModeExt ext24 = ext_of(GR_frameRAM24);
GrVideoModeExt ext_text = ext_of(GR_frameText);

// A driver table shaped like a real display's: several sizes per depth.
GrVideoMode table[] = {
    {1, 4, 80, 25, 0, 160, 0, &ext_text},  // 0
    {1, 8, 640, 480, 0, 640, 0, &ext8},    // 1
    {1, 8, 800, 600, 0, 800, 0, &ext8},    // 2
    {1, 8, 1024, 768, 0, 1024, 0, &ext8},  // 3
    {1, 24, 640, 480, 0, 1920, 0, &ext24}, // 4
    {1, 24, 800, 600, 0, 2400, 0, &ext24}, // 5
    {0, 8, 700, 500, 0, 700, 0, &ext8},    // 6: not present
    {1, 8, 700, 500, 0, 700, 0, nullptr},  // 7: no extension
    {1, 8, 800, 600, 0, 800, 0, &ext8},    // 8: same as 2
    {1, 4, 132, 43, 0, 264, 0, &ext_text}, // 9
};
constexpr int table_size = sizeof table / sizeof table[0];

GrVideoDriver display = {"display", 0,       nullptr, table,          table_size,
                         nullptr,   nullptr, nullptr, _gr_selectmode, 1};

struct SearchCase {
    int w, h, bpp, txt;
    int expected; // index into table, -1 for none
};

const SearchCase search_cases[] = {
    {640, 480, 8, 0, 1},
    {700, 500, 8, 0, 2},   // the smallest larger mode, not a smaller one
    {640, 480, 4, 0, 1},   // 4 bits too deep beats the 24-bit modes' 20
    {640, 480, 16, 0, 4},  // depth counts before size
    {2000, 2000, 8, 0, 3}, // nothing large enough: the least shortfall
    {640, 480, 32, 0, 4},  // nothing deep enough: the least shortfall
    {800, 600, 8, 0, 2},   // an exact match
    {700, 550, 8, 0, 2},   // ties keep the earlier entry (8 is the same)
    {1, 1, 1, 0, 1},
    {80, 25, 4, 1, 0}, // text requests see text modes only
    {100, 30, 4, 1, 9},
    {200, 80, 4, 1, 9},
    // Requests at the ends of int: every mode is above (or below) by more than
    // an int can hold, and the nearest still wins.
    {INT_MIN, 480, 8, 0, 1},
    {INT_MAX, 480, 8, 0, 3},
    {640, 480, INT_MIN, 0, 1},
    {80, INT_MIN, 4, 1, 0},
};

void PrintTo(const SearchCase &c, std::ostream *os) {
    *os << (c.txt ? "text " : "graphics ") << c.w << "x" << c.h << "x" << c.bpp;
}

class SelectMode : public ModeState, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SelectMode, PicksTheClosestModeAtOrAboveTheRequest) {
    const SearchCase &c = GetParam();
    GrVideoMode *md = _gr_selectmode(&display, c.w, c.h, c.bpp, c.txt, nullptr);
    EXPECT_EQ(md, c.expected < 0 ? nullptr : &table[c.expected]);
}

INSTANTIATE_TEST_SUITE_P(Requests, SelectMode, ::testing::ValuesIn(search_cases));

TEST(SelectModeBest, ReportsBestDifferencesThroughEp) {
    unsigned int ep[2] = {~0u, ~0u};
    EXPECT_EQ(_gr_selectmode(&display, 700, 500, 8, 0, ep), &table[2]);
    EXPECT_EQ(ep[0], 0u);
    EXPECT_EQ(ep[1], 200u);

    unsigned int below[2] = {~0u, ~0u};
    EXPECT_EQ(_gr_selectmode(&display, 700, 500, 32, 0, below), &table[5]);
    EXPECT_EQ(below[0], 20008u);
    EXPECT_EQ(below[1], 200u);
}

GrVideoMode parent_table[] = {
    {1, 8, 700, 500, 0, 700, 0, &ext8},
    {1, 24, 1600, 1200, 0, 4800, 0, &ext24},
};
GrVideoDriver parent = {"parent", 0,       nullptr, parent_table,   2,
                        nullptr,  nullptr, nullptr, _gr_selectmode, 1};

TEST(SelectModeParents, ParentModesCompeteAndAnEmptyDriverDelegates) {
    GrVideoDriver child = display;
    child.parent_driver = &parent;
    EXPECT_EQ(_gr_selectmode(&child, 700, 500, 8, 0, nullptr), &parent_table[0]);
    // The parent's answer wins only when it is better.
    EXPECT_EQ(_gr_selectmode(&child, 640, 480, 8, 0, nullptr), &table[1]);

    static GrVideoDriver empty = {"empty", 0,       &parent, nullptr,        0,
                                  nullptr, nullptr, nullptr, _gr_selectmode, 1};
    EXPECT_EQ(_gr_selectmode(&empty, 1200, 1000, 24, 0, nullptr), &parent_table[1]);
    empty.parent_driver = nullptr;
    EXPECT_EQ(_gr_selectmode(&empty, 640, 480, 8, 0, nullptr), nullptr);
}

// ---- the mode walk ------------------------------------------------------

using Geometry = std::tuple<int, int, int>;

std::vector<Geometry> walk(GrFrameMode fmode) {
    std::vector<Geometry> seen;
    for (const GrVideoMode *md = GrFirstVideoMode(fmode); md; md = GrNextVideoMode(md))
        seen.emplace_back(md->width, md->height, md->bpp);
    return seen;
}

using VideoModeWalk = ModeState;

TEST_F(VideoModeWalk, ReportsEachOfferedGeometryOnce) {
    EXPECT_EQ(GrFirstVideoMode(GR_frameRAM8), nullptr); // no driver

    // Static: the fixture closes the installed driver after the test body.
    static GrVideoDriver child = display;
    child.parent_driver = &parent;
    install(&child);
    EXPECT_EQ(walk(GR_frameRAM8),
              (std::vector<Geometry>{{640, 480, 8}, {800, 600, 8}, {1024, 768, 8}, {700, 500, 8}}));
    EXPECT_EQ(walk(GR_frameRAM24),
              (std::vector<Geometry>{{640, 480, 24}, {800, 600, 24}, {1600, 1200, 24}}));
    EXPECT_EQ(walk(GR_frameText), (std::vector<Geometry>{{80, 25, 4}, {132, 43, 4}}));
    EXPECT_EQ(walk(GR_frameRAM1), std::vector<Geometry>{});
    EXPECT_EQ(GrNextVideoMode(nullptr), nullptr);

    // A driver without modes of its own offers its parent's.
    static GrVideoDriver empty = {"empty", 0,       &parent, nullptr,        0,
                                  nullptr, nullptr, nullptr, _gr_selectmode, 1};
    install(&empty);
    EXPECT_EQ(walk(GR_frameRAM8), (std::vector<Geometry>{{700, 500, 8}}));
}

TEST_F(VideoModeWalk, MemoryDriverOffersOneModePerDepth) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(9, 320, 200, 256), 1);
    EXPECT_EQ(walk(GR_frameRAM8), (std::vector<Geometry>{{320, 200, 8}}));
    EXPECT_EQ(walk(GR_frameRAM24).size(), 1u);
    EXPECT_EQ(walk(GR_frameRAM16).size(), 0u);
}

} // namespace
