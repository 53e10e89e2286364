// The colour table: the reset at a mode set, allocation order, sharing,
// spare reuse, cells, rounding to the precision, RGB packing, the fixed RGB
// palettes, and saving and restoring the table.
#include "rirdriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// One call of the mode's loadcolor hook; the defaulted comparison lets EXPECT_EQ check single
// records and whole vectors of them.
struct Load {
    int index, r, g, b;
    bool operator==(const Load &) const = default;
};
// Global because the hook is a plain function pointer with nowhere to keep state; set_mode empties
// it, and tests empty it again just before the step whose loads they check.
std::vector<Load> loads;

// Installed as the extension's loadcolor, so each load lands here in call order, and tests can
// check the index, the values and the order together.
void record_load(int index, int r, int g, int b) {
    loads.push_back({index, r, g, b});
}

using Triple = std::array<unsigned char, 3>;

// Sets a mode by hand, as the mode setter would, and resets the colours.
class Colors : public ::testing::Test {
  protected:
    // set_mode writes bpp and extinfo into the global driver record, and extinfo points at ext_
    // inside this fixture; restoring the saved mode in TearDown keeps that pointer from outliving
    // the fixture and keeps the fake mode out of later tests.
    void SetUp() override { saved_mode_ = _GrDriverInfo.actual_mode; }
    void TearDown() override { _GrDriverInfo.actual_mode = saved_mode_; }

    // Builds a mode extension with one precision and one bit position per component, in red,
    // green, blue order, and routes loads to record_load. It then calls GrResetColors and returns
    // its result, which is nonzero on success and 0 when the reset refuses the mode.
    int set_mode(int bpp, Triple prec, Triple pos = {0, 0, 0}, GrFrameMode fmode = GR_frameRAM8) {
        ext_ = GrVideoModeExt{};
        ext_.mode = fmode;
        std::memcpy(ext_.cprec, prec.data(), 3);
        std::memcpy(ext_.cpos, pos.data(), 3);
        ext_.loadcolor = record_load;
        _GrDriverInfo.actual_mode.bpp = static_cast<signed char>(bpp);
        _GrDriverInfo.actual_mode.extinfo = &ext_;
        // Emptied before the reset, so loads holds exactly what the reset itself sent to the
        // display.
        loads.clear();
        return GrResetColors();
    }
    // Every palette test uses 8 bpp with the same precision for all three components. The ASSERT
    // only returns from this helper, so the calling test carries on after a failure.
    void set_palette_mode(unsigned char bits) { ASSERT_TRUE(set_mode(8, {bits, bits, bits})); }

    static const _GR_colorEntry &entry(int i) { return GrColorInfo->table[i]; }
    static std::array<int, 3> query(GrColor c) {
        std::array<int, 3> rgb;
        GrQueryColor(c, &rgb[0], &rgb[1], &rgb[2]);
        return rgb;
    }
    // Fills every entry the reset left undefined with a colour no default matches.
    static void fill_free_entries() {
        // After a reset, entries 16 to 255 are undefined and allocation takes the lowest undefined
        // entry, so (i, 4, 8) lands at entry i. Red differs for each one, so no two are shared.
        // 240 entries are taken, which leaves free_count at 256 - 240 = 16, the sixteen unused
        // defaults.
        for (int i = 16; i < 256; ++i) ASSERT_EQ(GrAllocColor(i, 4, 8), GrColor(i));
    }

  private:
    GrVideoMode saved_mode_;
    GrVideoModeExt ext_;
};

} // namespace

// Runs first in a plain run of this program: the image is only intact before
// the first reset.
TEST(ColorRecord, HoldsSixteenDefaultColoursBeforeAnyModeSet) {
    // Reads the record as it is before any reset: sixteen read-only defaults, none of them counted
    // as free, with black and white already known as entries 0 and 15.
    const _GR_colorInfo &ci = *GrColorInfo;
    EXPECT_EQ(GrColorInfo, &_GrColorInfo);
    EXPECT_EQ(ci.color_count, 16u);
    EXPECT_EQ(ci.free_count, 0u);
    EXPECT_EQ(ci.black, 0u);
    EXPECT_EQ(ci.white, 15u);
    EXPECT_EQ(ci.rgb_mode, 0u);
    EXPECT_EQ(ci.precision[0] + ci.precision[1] + ci.precision[2], 18u);
    EXPECT_EQ(GrColorSaveBufferSize(), 3164);
    int r, g, b;
    // Defaults 6 and 9 are the two that later tests follow through the 6-bit masking.
    GrQueryColor(6, &r, &g, &b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{170, 85, 0}));
    GrQueryColor(9, &r, &g, &b);
    EXPECT_EQ((std::array{r, g, b}), (std::array{85, 85, 255}));
}

// With 6 bits per component the mask keeps the top six bits (252), and round is half of the
// dropped step of 4. The loads show the defaults masked, not rounded.
TEST_F(Colors, PaletteResetLoadsTheDefaultsMaskedToThePrecision) {
    set_palette_mode(6);
    const _GR_colorInfo &ci = *GrColorInfo;
    EXPECT_EQ(ci.color_count, 256u);
    // All 256 entries count as free even though sixteen are defined, because an unused default can
    // still be given up. Black and white stay unknown until they are asked for.
    EXPECT_EQ(ci.free_count, 256u);
    EXPECT_EQ(ci.black, GrColorNone);
    EXPECT_EQ(ci.white, GrColorNone);
    EXPECT_EQ(ci.rgb_mode, 0u);
    EXPECT_EQ(ci.mask[0], 252u);
    EXPECT_EQ(ci.round[0], 2u);
    // 170 -> 168, 85 -> 84, 255 -> 252 with six bits.
    ASSERT_EQ(loads.size(), 16u);
    EXPECT_EQ(loads[0], (Load{0, 0, 0, 0}));
    EXPECT_EQ(loads[6], (Load{6, 168, 84, 0}));
    EXPECT_EQ(loads[9], (Load{9, 84, 84, 252}));
    EXPECT_EQ(loads[15], (Load{15, 252, 252, 252}));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(loads[i].index, i);
        EXPECT_TRUE(entry(i).defined);
        EXPECT_FALSE(entry(i).writable);
        EXPECT_EQ(entry(i).nused, 0u);
    }
    EXPECT_FALSE(entry(16).defined);

    // A 16-colour mode gets the same sixteen colours.
    ASSERT_TRUE(set_mode(4, {8, 8, 8}, {0, 0, 0}, GR_frameRAM4));
    EXPECT_EQ(GrColorInfo->color_count, 16u);
    EXPECT_EQ(GrColorInfo->free_count, 16u);
    EXPECT_EQ(query(6), (std::array{170, 85, 0}));
}

// A second reset throws away entry 16's colour and its user and puts the free count back to the
// full 256.
TEST_F(Colors, ResetForgetsEarlierAllocations) {
    set_palette_mode(8);
    ASSERT_EQ(GrAllocColor(10, 20, 30), 16u);
    set_palette_mode(8);
    EXPECT_FALSE(entry(16).defined);
    EXPECT_EQ(GrColorInfo->free_count, 256u);
}

// For a text frame the reset still succeeds, with or without an extension, but only sets the
// counts: no entry is defined, nothing is free, and no RGB packing is set up.
TEST_F(Colors, TextModesKeepOnlyTheCounts) {
    for (bool with_extension : {true, false}) {
        set_mode(8, {8, 8, 8}, {0, 0, 0}, GR_frameText);
        // Dropping the extension after set_mode makes the second pass reset with no extension at
        // all.
        if (!with_extension) _GrDriverInfo.actual_mode.extinfo = nullptr;
        EXPECT_EQ(GrResetColors(), 1);
        const _GR_colorInfo &ci = *GrColorInfo;
        EXPECT_EQ(ci.color_count, 16u);
        EXPECT_EQ(ci.free_count, 0u);
        EXPECT_EQ(ci.rgb_mode, 0u);
        EXPECT_FALSE(entry(0).defined);
    }
}

// The colour count is 2 to the sum of the precisions, which gives 1<<24 for both 24 and 32 bpp.
// The pixel is (sum of each rounded component shifted by its shift) >> norm. For 5-6-5 with
// (3,130,5): red (3+4)&248 = 0, green (130+2)&252 = 132, blue (5+4)&248 = 8. Then (132<<6 + 8) >>
// 3 = 8456/8 = 1057 = 0x0421.
TEST_F(Colors, DirectModesPackComponentsIntoThePixel) {
    struct Case {
        int bpp;
        Triple prec, pos;
        GrColor count;
        std::array<uint32_t, 3> shift;
        uint32_t norm;
        int r, g, b;
        GrColor packed;
        std::array<int, 3> back;
    } cases[] = {
        {24, {8, 8, 8}, {16, 8, 0}, 1u << 24, {16, 8, 0}, 0, 1, 2, 3, 0x010203, {1, 2, 3}},
        {32, {8, 8, 8}, {16, 8, 0}, 1u << 24, {16, 8, 0}, 0, 255, 0, 128, 0xFF0080, {255, 0, 128}},
        // 5-6-5: blue sits below bit 8, so everything is shifted up by 3 first.
        {16,
         {5, 6, 5},
         {11, 5, 0},
         1u << 16,
         {11, 6, 0},
         3,
         255,
         255,
         255,
         0xFFFF,
         {248, 252, 248}},
        {16, {5, 6, 5}, {11, 5, 0}, 1u << 16, {11, 6, 0}, 3, 255, 0, 0, 0xF800, {248, 0, 0}},
        {16, {5, 6, 5}, {11, 5, 0}, 1u << 16, {11, 6, 0}, 3, 3, 130, 5, 0x0421, {0, 132, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bpp " << c.r << "," << c.g << "," << c.b);
        ASSERT_TRUE(set_mode(c.bpp, c.prec, c.pos));
        const _GR_colorInfo &ci = *GrColorInfo;
        EXPECT_EQ(ci.color_count, c.count);
        EXPECT_EQ(ci.rgb_mode, 1u);
        EXPECT_EQ((std::array{ci.shift[0], ci.shift[1], ci.shift[2]}), c.shift);
        EXPECT_EQ(ci.norm, c.norm);
        // position[0] is red's highest bit, for example 5 + 11 - 1 = 15 for 5-6-5 and 8 + 16 - 1 =
        // 23 for 8-8-8.
        EXPECT_EQ(ci.position[0], c.prec[0] + c.pos[0] - 1u);
        const GrColor v = GrAllocColor(c.r, c.g, c.b);
        EXPECT_EQ(v, c.packed);
        EXPECT_EQ(query(v), c.back);
        long packed;
        GrQueryColor2(v, &packed);
        // GrQueryColor2 repacks the 8-bit values returned by the query as 0xRRGGBB, so 5-6-5 white
        // comes back as 0xF8FCF8, not 0xFFFF.
        EXPECT_EQ(packed, c.back[0] << 16 | c.back[1] << 8 | c.back[2]);
        EXPECT_EQ(GrColorInfo->free_count, 0u) << "nothing is allocated";
        EXPECT_TRUE(loads.empty());
    }
    // The loop ends in the 5-6-5 mode, so white is all sixteen pixel bits set.
    EXPECT_EQ(GrWhite(), 0xFFFFu);
    EXPECT_EQ(GrBlack(), 0u);
    // RGB mode has no table: the palette operations change nothing.
    EXPECT_EQ(GrAllocCell(), GrColorNone);
    GrSetColor(5, 1, 2, 3);
    GrFreeColor(5);
    EXPECT_FALSE(entry(5).defined);
}

// The precisions add up to 32 bits, and with these the reset returns 0.
TEST_F(Colors, ResetFailsWhenTheColoursDoNotFitAGrColor) {
    EXPECT_EQ(set_mode(32, {8, 8, 16}, {16, 8, 0}), 0);
}

// An exact match with a default takes it. The first user counts it as no longer free (256 -> 255),
// and later users only raise nused. After this block, four entries are in use (0, 15, 16, 17), so
// 256 - 4 = 252 are free.
TEST_F(Colors, AllocationSharesExactMatchesAndTakesUndefinedEntriesInOrder) {
    set_palette_mode(8);
    EXPECT_EQ(GrAllocColor(255, 255, 255), 15u);
    EXPECT_EQ(GrColorInfo->free_count, 255u);
    EXPECT_EQ(GrAllocColor(0, 0, 0), 0u);
    EXPECT_EQ(GrColorInfo->free_count, 254u);
    EXPECT_EQ(GrAllocColor(255, 255, 255), 15u);
    EXPECT_EQ(entry(15).nused, 2u);
    EXPECT_EQ(GrColorInfo->free_count, 254u) << "a second user takes no new entry";

    loads.clear();
    EXPECT_EQ(GrAllocColor(10, 20, 30), 16u);
    EXPECT_EQ(loads, (std::vector<Load>{{16, 10, 20, 30}}));
    EXPECT_EQ(GrAllocColor(11, 20, 30), 17u) << "close is not equal: a new entry";
    EXPECT_EQ(GrAllocColor(10, 20, 30), 16u);
    EXPECT_EQ(GrColorInfo->free_count, 252u);
    EXPECT_TRUE(entry(16).defined);
    EXPECT_FALSE(entry(16).writable);
    EXPECT_EQ(entry(16).nused, 2u);

    // A freed entry is the first undefined one again.
    GrFreeColor(17);
    EXPECT_FALSE(entry(17).defined);
    EXPECT_EQ(GrAllocColor(40, 50, 60), 17u);
}

// Ties round up and the result is held to 0..252: 1 + 2 = 3 goes to 0, 2 + 2 = 4 stays at 4, and
// 255 and 300 both end at the top value 252.
TEST_F(Colors, ComponentsRoundToThePrecision) {
    set_palette_mode(6);
    struct Case {
        int in, out;
    } cases[] = {{253, 252}, {130, 132}, {255, 252}, {252, 252},
                 {1, 0},     {2, 4},     {-5, 0},    {300, 252}};
    for (const Case &c : cases) {
        const GrColor k = GrAllocColor(c.in, 100, 100);
        ASSERT_NE(k, GrColorNone);
        EXPECT_EQ(query(k)[0], c.out) << "component " << c.in;
        // Freed each time, so the next case again gets an entry of its own and never shares one
        // from an earlier case.
        GrFreeColor(k);
    }
}

// The filler entries make free_count 16, all of them unused defaults, so the new colour has to
// take one of those and is loaded into it.
TEST_F(Colors, FullTableReusesAnUnusedDefaultThenSharesTheNearest) {
    set_palette_mode(8);
    fill_free_entries();
    EXPECT_EQ(GrColorInfo->free_count, 16u);

    // No undefined entry is left: an unused read-only colour is given up. Entry
    // 0 is passed over as soon as a later unused one turns up.
    loads.clear();
    EXPECT_EQ(GrAllocColor(1, 200, 3), 1u);
    EXPECT_EQ(loads, (std::vector<Load>{{1, 1, 200, 3}}));
    EXPECT_EQ(GrColorInfo->free_count, 15u);
    EXPECT_EQ(GrAllocColor(7, 200, 3), 2u);

    // Once every entry is in use, the nearest read-only colour is shared.
    for (int i = 0; i < 16; ++i) {
        const _GR_colorEntry &e = entry(i);
        if (e.nused == 0) {
            ASSERT_EQ(GrAllocColor(e.r, e.g, e.b), GrColor(i));
        }
    }
    EXPECT_EQ(GrColorInfo->free_count, 0u);
    // Distances are squared differences added together: entry 100 holds (100, 4, 8), which is 5*5
    // = 25 from (100, 9, 8). Entries 99 and 101 are 26 away, so entry 100 is shared and now has
    // two users.
    EXPECT_EQ(GrAllocColor(100, 9, 8), 100u);
    EXPECT_EQ(entry(100).nused, 2u);
    EXPECT_EQ(GrAllocCell(), GrColorNone);
}

TEST_F(Colors, FullTableWithNothingNearGivesNoColour) {
    set_palette_mode(8);
    fill_free_entries();
    // Allocating every default by its own colour uses up the last sixteen free entries, so the
    // table is full and only sharing is left.
    for (int i = 0; i < 16; ++i) GrAllocColor(entry(i).r, entry(i).g, entry(i).b);
    // The nearest filler, (128, 4, 8), is 36^2 + 192^2 = 38160 away, and the allocator does not
    // share across that distance, so it returns GrColorNone.
    EXPECT_EQ(GrAllocColor(128, 40, 200), GrColorNone);
    // The distance is kept in 16 bits: (244, 4, 8) is 72020 + 244^2 away,
    // which wraps round to 484 and counts as near.
    EXPECT_EQ(GrAllocColor(0, 120, 250), 244u);
}

// A cell takes the lowest undefined entry, gets one user, is marked writable and is loaded black
// at once.
TEST_F(Colors, CellsArePrivateAndWritable) {
    set_palette_mode(6);
    loads.clear();
    const GrColor cell = GrAllocCell();
    EXPECT_EQ(cell, 16u);
    EXPECT_TRUE(entry(16).writable);
    EXPECT_EQ(entry(16).nused, 1u);
    EXPECT_EQ(loads, (std::vector<Load>{{16, 0, 0, 0}}));
    EXPECT_EQ(GrColorInfo->free_count, 255u);

    GrSetColor(cell, 253, 130, 7);
    // GrSetColor rounds like allocation does, 253 -> 252, 130 -> 132, 7 -> 9&252 = 8, so the cell
    // now holds exactly the colour asked for next.
    EXPECT_EQ(query(cell), (std::array{252, 132, 8}));
    EXPECT_EQ(GrAllocColor(252, 132, 8), 17u) << "a cell is never shared";

    GrFreeColor(cell);
    EXPECT_TRUE(entry(16).defined) << "GrFreeColor does not free a cell";
    GrFreeCell(15);
    EXPECT_TRUE(entry(15).defined) << "GrFreeCell does not free a read-only colour";
    GrFreeCell(cell);
    EXPECT_FALSE(entry(16).defined);
    EXPECT_FALSE(entry(16).writable);
    // The count is back to 255 and not 256 because entry 17 still has its user.
    EXPECT_EQ(GrColorInfo->free_count, 255u);
}

// With no undefined entry, a cell passes over entry 0, which is in use, and takes the next unused
// default. It is loaded black, not with that default's colour.
TEST_F(Colors, CellsTakeAnUnusedDefaultWhenNoEntryIsUndefined) {
    set_palette_mode(8);
    fill_free_entries();
    GrAllocColor(0, 0, 0); // entry 0 now in use
    EXPECT_EQ(GrAllocCell(), 1u);
    EXPECT_TRUE(entry(1).writable);
    EXPECT_EQ(query(1), (std::array{0, 0, 0}));
}

// GrSetColor on a free entry, undefined or an unused default, turns it into a one-user writable
// cell. The two cells take 256 -> 254.
TEST_F(Colors, SetColorMakesCellsOfFreeEntriesAndLeavesSharedOnesAlone) {
    set_palette_mode(8);
    GrSetColor(200, 1, 2, 3);
    EXPECT_TRUE(entry(200).writable);
    EXPECT_EQ(entry(200).nused, 1u);
    EXPECT_EQ(query(200), (std::array{1, 2, 3}));
    GrSetColor(3, 4, 5, 6); // an unused default becomes a cell
    EXPECT_TRUE(entry(3).writable);
    EXPECT_EQ(query(3), (std::array{4, 5, 6}));
    EXPECT_EQ(GrColorInfo->free_count, 254u);

    ASSERT_EQ(GrAllocColor(255, 255, 255), 15u);
    // Entry 15 is read-only and has a user, so GrSetColor leaves its colour alone.
    GrSetColor(15, 1, 1, 1);
    EXPECT_EQ(query(15), (std::array{255, 255, 255}));
    EXPECT_FALSE(entry(15).writable);

    // An index past the table is ignored. The drop to 253 comes from the white allocated above.
    GrSetColor(256, 1, 1, 1);
    EXPECT_EQ(query(256), (std::array{0, 0, 0}));
    EXPECT_EQ(GrColorInfo->free_count, 253u);
}

// Freeing an unused default does nothing. Two allocations of default 9's colour share it, and the
// first one alone lowers the free count.
TEST_F(Colors, FreeingCountsUsersDown) {
    set_palette_mode(8);
    GrFreeColor(9); // unused default: left as it is
    EXPECT_TRUE(entry(9).defined);
    EXPECT_EQ(GrColorInfo->free_count, 256u);

    GrAllocColor(85, 85, 255);
    GrAllocColor(85, 85, 255);
    EXPECT_EQ(GrColorInfo->free_count, 255u);
    // Each free removes one user. Only the last one makes the entry undefined and free again, and
    // after that the query reads black.
    GrFreeColor(9);
    EXPECT_TRUE(entry(9).defined);
    EXPECT_EQ(GrColorInfo->free_count, 255u);
    GrFreeColor(9);
    EXPECT_FALSE(entry(9).defined);
    EXPECT_EQ(GrColorInfo->free_count, 256u);
    EXPECT_EQ(query(9), (std::array{0, 0, 0}));

    // Indices outside the table are ignored, and GrQueryColor2 writes 0 for one.
    GrFreeColor(1000);
    GrFreeCell(1000);
    long packed = -1;
    GrQueryColor2(1000, &packed);
    EXPECT_EQ(packed, 0);
}

// The first GrBlack and GrWhite calls each take their default like an allocation, which lowers the
// free count by two. A repeated GrWhite answers from the record and adds no user.
TEST_F(Colors, BlackAndWhiteAreFoundOnceAndCached) {
    set_palette_mode(8);
    EXPECT_EQ(GrBlack(), 0u);
    EXPECT_EQ(GrWhite(), 15u);
    EXPECT_EQ(GrWhite(), 15u);
    EXPECT_EQ(entry(15).nused, 1u);
    EXPECT_EQ(GrColorInfo->free_count, 254u);
}

// In the 8 bpp palette, pure red is 0xE0 and the green probe is 0x1C, so red takes bits 7-5, green
// bits 4-2 and blue the last two, which is why the top entry's blue is only 192. The whole palette
// is loaded, nothing is free, and allocation maps straight to these fixed entries.
TEST_F(Colors, FixedRgbPalettesReplaceTheTable) {
    struct Case {
        int bpp;
        GrColor white;
        std::array<int, 3> top; // the colour of the last entry
        GrColor red;            // value of pure red
        GrColor probe;
        std::array<int, 3> probe_rgb;
    } cases[] = {
        {8, 255, {224, 224, 192}, 0xE0, 0x1C, {0, 224, 0}},
        {4, 15, {128, 192, 128}, 8, 6, {0, 192, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bpp);
        ASSERT_TRUE(set_mode(c.bpp, {8, 8, 8}));
        loads.clear();
        GrSetRGBcolorMode();
        const _GR_colorInfo &ci = *GrColorInfo;
        EXPECT_EQ(ci.rgb_mode, 1u);
        EXPECT_EQ(ci.free_count, 0u);
        EXPECT_EQ(ci.black, 0u);
        EXPECT_EQ(ci.white, c.white);
        // Every entry of the fixed palette is loaded once, in index order, ending with white.
        ASSERT_EQ(loads.size(), ci.color_count);
        EXPECT_EQ(loads.back(), (Load{int(c.white), c.top[0], c.top[1], c.top[2]}));
        EXPECT_EQ(GrAllocColor(255, 255, 255), c.white);
        EXPECT_EQ(GrAllocColor(255, 0, 0), c.red);
        EXPECT_EQ(query(c.probe), c.probe_rgb);

        // The fixed palette is part of the table: a refresh loads it again.
        loads.clear();
        GrRefreshColors();
        EXPECT_EQ(loads.size(), ci.color_count);

        loads.clear();
        GrSetRGBcolorMode();
        EXPECT_TRUE(loads.empty()) << "already in RGB mode";
    }
    // A direct-colour mode is already RGB: switching changes nothing and loads nothing.
    ASSERT_TRUE(set_mode(16, {5, 6, 5}, {11, 5, 0}));
    const GrColor white = GrWhite();
    GrSetRGBcolorMode();
    EXPECT_EQ(GrColorInfo->white, white);
    EXPECT_TRUE(loads.empty());
}

// The refresh loads every defined entry in index order: the sixteen defaults, the allocated 16,
// then the cell made at 40, eighteen in all.
TEST_F(Colors, RefreshLoadsEveryDefinedEntryInOrder) {
    set_palette_mode(8);
    GrAllocColor(10, 20, 30);
    GrSetColor(40, 1, 2, 3);
    loads.clear();
    GrRefreshColors();
    ASSERT_EQ(loads.size(), 18u);
    EXPECT_EQ(loads[15], (Load{15, 255, 255, 255}));
    EXPECT_EQ(loads[16], (Load{16, 10, 20, 30}));
    EXPECT_EQ(loads[17], (Load{40, 1, 2, 3}));
}

// The save holds the whole record, so the restore brings it back byte for byte, including the cell
// and the untouched default 3, and loads the eighteen defined entries (0-15, 16, 17) into the
// display.
TEST_F(Colors, SaveAndRestoreTheWholeTable) {
    set_palette_mode(8);
    GrAllocColor(10, 20, 30);
    const GrColor cell = GrAllocCell();
    GrSetColor(cell, 1, 2, 3);
    std::vector<unsigned char> buffer(GrColorSaveBufferSize());
    GrSaveColors(buffer.data());
    _GR_colorInfo saved;
    std::memcpy(&saved, &_GrColorInfo, sizeof saved);

    GrFreeCell(cell);
    GrAllocColor(99, 99, 99);
    GrSetColor(3, 7, 7, 7);
    loads.clear();
    GrRestoreColors(buffer.data());
    EXPECT_EQ(std::memcmp(&saved, &_GrColorInfo, sizeof saved), 0);
    EXPECT_EQ(loads.size(), 18u) << "the restored table is loaded into the display";
    EXPECT_EQ(query(cell), (std::array{1, 2, 3}));
    EXPECT_EQ(query(3), (std::array{0, 170, 170}));
}

// A buffer saved in the sixteen-colour mode, or one whose magic number was altered, is refused:
// the record stays byte for byte as it was and nothing is loaded.
TEST_F(Colors, RestoreIgnoresBuffersOfOtherModesAndForeignData) {
    ASSERT_TRUE(set_mode(4, {8, 8, 8}, {0, 0, 0}, GR_frameRAM4));
    std::vector<unsigned char> sixteen(GrColorSaveBufferSize());
    GrSaveColors(sixteen.data());

    set_palette_mode(8);
    std::vector<unsigned char> foreign(GrColorSaveBufferSize());
    GrSaveColors(foreign.data());
    foreign[0] ^= 1; // the magic number no longer matches
    GrAllocColor(10, 20, 30);
    _GR_colorInfo before;
    std::memcpy(&before, &_GrColorInfo, sizeof before);

    for (std::vector<unsigned char> *buffer : {&sixteen, &foreign}) {
        loads.clear();
        GrRestoreColors(buffer->data());
        EXPECT_EQ(std::memcmp(&before, &_GrColorInfo, sizeof before), 0);
        EXPECT_TRUE(loads.empty());
    }
}
