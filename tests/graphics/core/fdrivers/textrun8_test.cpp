// The whole-string path of the 8-bit layout, every version of it, against
// drawing the same cells one by one through drawbitmap: the same bytes over
// the whole frame (a frame of noise, so that a see-through colour shows),
// for every colour kind the path takes, runs shorter and longer than the
// sixteen cells the vector version works in, fonts of 8, 16 and 20 rows,
// and codes outside the font. The path is offered only for colours that it
// draws as drawbitmap would.
#include "graphics/core/draw_fixture.h"
#include "textrun.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using rir::fdrv::TextRun;

struct Kernel {
    const char *name;
    void (*draw)(const TextRun &);
    bool available;
};

const Kernel kernels[] = {
    {"sse2", rir::fdrv::draw_text_run8_sse2, true},
    {"avx2", rir::fdrv::draw_text_run8_avx2, __builtin_cpu_supports("avx2") != 0},
    {"avx512", rir::fdrv::draw_text_run8_avx512, __builtin_cpu_supports("avx512bw") != 0},
};

struct ColourCase {
    const char *name;
    GrColor fg, bg;
};

const ColourCase colour_cases[] = {
    {"opaque", 1, 2},
    {"see_through_background", 1, GrColorNone},
    {"see_through_foreground", GrColorNone, 2},
    {"or_that_changes_nothing_as_foreground", GrOrOp, 2},
    {"and_that_changes_nothing_as_background", 5, GrAndOp | 0xFF},
    {"image_operation_writes", GrImageOp | 3, 4},
};

struct FontCase {
    const char *name;
    std::shared_ptr<GrFont> font;
};

std::shared_ptr<GrFont> converted(int cvt, int h, int minch, int maxch) {
    return {GrBuildConvertedFont(&GrFont_PC8x16, cvt, 8, h, minch, maxch), GrUnloadFont};
}

const std::vector<FontCase> &font_cases() {
    static const std::vector<FontCase> fonts = {
        {"8x16", {&GrFont_PC8x16, [](GrFont *) {}}},
        {"8x8", {&GrFont_PC8x8, [](GrFont *) {}}},
        {"8x20", converted(2, 20, 0, 0)},
        {"codes_65_to_90", converted(1, 16, 65, 90)},
    };
    return fonts;
}

struct Case {
    const Kernel *kernel;
    ColourCase colours;
    size_t font;
    int cells;
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.kernel->name << " " << c.colours.name << " " << font_cases()[c.font].name << " "
        << c.cells << " cells";
}

// The cells one by one, as the string drawing draws a cell it must clip.
void cell_by_cell(const TextRun &run) {
    const GrFont &f = *run.font;
    const GrFrameDriver &d = _GrDriverInfo.context_frame_driver;
    for (int i = 0; i < run.cells; ++i) {
        const unsigned code = run.codes[i];
        const int x = run.x + 8 * i, h = static_cast<int>(f.h.height);
        if (code - f.h.minchar < f.h.numchars)
            d.drawbitmap(x, run.y, 8, h, f.bitmap + f.chrinfo[code - f.h.minchar].offset, 1, 0,
                         run.fg, run.bg);
        else
            d.drawblock(x, run.y, 8, h, run.bg);
    }
}

class TextRun8 : public ::testing::TestWithParam<Case> {};

TEST_P(TextRun8, DrawsWhatDrawbitmapDrawsCellByCell) {
    const Case &c = GetParam();
    if (!c.kernel->available) GTEST_SKIP() << "this processor lacks " << c.kernel->name;
    const GrFont *font = font_cases()[c.font].font.get();
    ASSERT_NE(font, nullptr);
    const int w = 8 * c.cells + 11, h = static_cast<int>(font->h.height) + 4;
    std::mt19937 random(static_cast<unsigned>(c.cells));
    std::vector<unsigned char> noise(static_cast<size_t>(w) * h), codes(c.cells);
    for (unsigned char &v : noise) v = static_cast<unsigned char>(random());
    for (unsigned char &v : codes) v = static_cast<unsigned char>(random());
    codes[0] = 0; // a blank glyph, and (in the narrowed font) a code outside it

    auto draw = [&](void (*how)(const TextRun &)) {
        Ram8Frame f(w, h);
        for (int y = 0; y < h; ++y)
            std::copy_n(&noise[static_cast<size_t>(y) * w], w, f.pixel(0, y));
        how({3, 2, c.cells, codes.data(), font, c.colours.fg, c.colours.bg});
        return f.picture() + std::string(reinterpret_cast<const char *>(f.pixel(0, 0)),
                                         static_cast<size_t>(f.context()->gc_lineoffset) * h);
    };
    EXPECT_EQ(draw(c.kernel->draw), draw(cell_by_cell));
}

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const Kernel &k : kernels)
        for (const ColourCase &colours : colour_cases)
            for (size_t font = 0; font < font_cases().size(); ++font)
                for (int cells : {1, 15, 16, 17, 40}) cases.push_back({&k, colours, font, cells});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRun8, ::testing::ValuesIn(all_cases()));

// Offered for colours written plainly or changing nothing, one of them at
// least written; never for XOR, OR or AND that change pixels, nor for
// another layout's driver.
TEST(TextRunFunction, IsOfferedOnlyWhereItDrawsAsDrawbitmapDoes) {
    const struct {
        GrColor fg, bg;
        bool offered;
    } cases[] = {
        {1, 2, true},
        {1, GrColorNone, true},
        {GrColorNone, 2, true},
        {GrImageOp | 1, 2, true},
        {GrColorNone, GrColorNone, false},
        {GrXorOp | 1, 2, false},
        {1, GrOrOp | 2, false},
        {GrAndOp | 0x0F, GrColorNone, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rir::fdrv::text_run_function(_GrFrameDriverRAM8, c.fg, c.bg) != nullptr,
                  c.offered)
            << std::hex << c.fg << " " << c.bg;
    EXPECT_EQ(rir::fdrv::text_run_function(_GrFrameDriverRAM16, 1, 2), nullptr);
}

} // namespace
