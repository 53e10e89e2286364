/*
 * The native ".fnt" driver: where each glyph is read from, the header it
 * gives, and files that are refused - a wrong magic, and files shorter than
 * their header, width table or glyph data say.
 */
#include "font_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

class NativeDriverTest : public ::testing::Test {
  protected:
    ScratchDir dir{"fdv_rir_test"};
    std::string file = (dir / "font.fnt").string();
    char name[100] = "", family[100] = "";
    GrFontHeader h{};
    void TearDown() override { _GrFontDriverRIR.cleanup(); }

    bool read_header() {
        h = GrFontHeader{};
        h.name = name;
        h.family = family;
        return _GrFontDriverRIR.header(&h);
    }

    // The bytes that the driver returns for the glyph of c.
    std::vector<unsigned char> glyph(int c, int rows) {
        const int w = _GrFontDriverRIR.charwdt(c);
        std::vector<unsigned char> buf((w + 7) / 8 * rows, 0);
        if (!_GrFontDriverRIR.bitmap(c, w, rows, reinterpret_cast<char *>(buf.data()))) return {};
        return buf;
    }
};

// Codes 0 to 2 of widths 3, 9 and 17, 10 rows high: 122 bytes.
NativeFontFile three_widths() {
    NativeFontFile f;
    f.fixed = false;
    f.minchar = 0;
    f.maxchar = 2;
    f.height = 10;
    f.widths = {3, 9, 17};
    return f;
}

// The glyph data of a file, from its offset for `bytes` bytes.
std::vector<unsigned char> slice(const std::vector<unsigned char> &file, size_t offset,
                                 size_t bytes) {
    return {file.begin() + offset, file.begin() + offset + bytes};
}

TEST_F(NativeDriverTest, FixedFontGlyphsFollowTheHeaderInCodeOrder) {
    const NativeFontFile f; // 8 x 16, codes 32 to 127
    const auto bytes = native_font_bytes(f);
    ASSERT_EQ(bytes.size(), 56u + 96 * 16);
    write_file(file, bytes);
    ASSERT_TRUE(_GrFontDriverRIR.openfile(file.c_str()));

    ASSERT_TRUE(read_header());
    EXPECT_STREQ(name, "test");
    EXPECT_STREQ(family, "testfamily");
    EXPECT_EQ(h.proportional, 0);
    EXPECT_EQ(h.width, 8u);
    EXPECT_EQ(h.height, 16u);
    EXPECT_EQ(h.baseline, 12u);
    EXPECT_EQ(h.ulheight, 1u);
    EXPECT_EQ(h.ulpos, 15u);
    EXPECT_EQ(h.minchar, 32u);
    EXPECT_EQ(h.numchars, 96u);

    EXPECT_EQ(_GrFontDriverRIR.charwdt(31), -1);
    EXPECT_EQ(_GrFontDriverRIR.charwdt(128), -1);
    // Out of order first (a seek), then in order from there.
    EXPECT_EQ(glyph(65, 16), slice(bytes, 56 + 33 * 16, 16));
    EXPECT_EQ(glyph(66, 16), slice(bytes, 56 + 34 * 16, 16));
    EXPECT_EQ(glyph(32, 16), slice(bytes, 56, 16));
    EXPECT_EQ(glyph(127, 16), slice(bytes, 56 + 95 * 16, 16));
    // The size asked must be the glyph's own.
    std::vector<char> buf(64);
    EXPECT_FALSE(_GrFontDriverRIR.bitmap(65, 8, 15, buf.data()));
    EXPECT_FALSE(_GrFontDriverRIR.bitmap(65, 9, 16, buf.data()));
}

TEST_F(NativeDriverTest, ProportionalFontReadsItsWidthTable) {
    NativeFontFile f = three_widths();
    f.name = "exactly16chars!!"; // no terminating NUL in the file
    const auto bytes = native_font_bytes(f);
    write_file(file, bytes);
    ASSERT_TRUE(_GrFontDriverRIR.openfile(file.c_str()));
    ASSERT_TRUE(read_header());
    EXPECT_STREQ(name, "exactly16chars!!");
    EXPECT_EQ(h.proportional, 1);
    EXPECT_EQ(_GrFontDriverRIR.charwdt(1), 9);
    EXPECT_EQ(glyph(2, 10), slice(bytes, 92, 30));
    EXPECT_EQ(glyph(0, 10), slice(bytes, 62, 10));
    EXPECT_EQ(glyph(1, 10), slice(bytes, 72, 20));
}

struct RefusedCase {
    const char *name;
    size_t keep; // bytes of the file kept; 0 keeps all
    size_t flip; // byte whose bits are inverted; 0 flips none
};

void PrintTo(const RefusedCase &c, std::ostream *os) {
    *os << c.name;
}

class NativeDriverRefuses : public NativeDriverTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NativeDriverRefuses, File) {
    auto bytes = native_font_bytes(three_widths());
    if (GetParam().keep) bytes.resize(GetParam().keep);
    if (GetParam().flip) bytes[GetParam().flip] ^= 0xFF;
    write_file(file, bytes);
    EXPECT_FALSE(_GrFontDriverRIR.openfile(file.c_str()));
    EXPECT_FALSE(read_header());
    EXPECT_EQ(_GrFontDriverRIR.charwdt(0), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NativeDriverRefuses,
                         ::testing::Values(RefusedCase{"wrong_magic", 0, 3},
                                           RefusedCase{"short_header", 55, 0},
                                           RefusedCase{"short_width_table", 61, 0},
                                           RefusedCase{"short_glyph_data", 121, 0},
                                           RefusedCase{"last_code_below_first", 0, 13},
                                           RefusedCase{"cell_wider_than_every_glyph", 0, 9}),
                         [](const auto &c) { return std::string(c.param.name); });

TEST_F(NativeDriverTest, MissingFileAndClosedDriverRefuse) {
    EXPECT_FALSE(_GrFontDriverRIR.openfile((dir / "none.fnt").string().c_str()));
    std::vector<char> buf(16);
    EXPECT_FALSE(_GrFontDriverRIR.bitmap(65, 8, 16, buf.data()));
}

} // namespace
