// Stroked text in characters per second: lines of the committed test font
// drawn with outtextxy into a 1280 x 1024 8-bit memory frame, at the font's
// own size (4), at the smallest (1) and the largest (10), horizontally and
// upwards, and with the text line style on (strokes through the styled-line
// code). The counter is characters drawn per second.
#include "graphics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

std::vector<unsigned char> &test_font() {
    static std::vector<unsigned char> image = [] {
        std::ifstream in(std::filesystem::path(TEST_FIXTURES_DIR) / "strokes.chr",
                         std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    return image;
}

void stroked_text(benchmark::State &state, int direction, int size, int line_style) {
    GrContext *ctx = GrCreateFrameContext(GR_frameRAM8, kWidth, kHeight, nullptr, nullptr);
    if (!ctx) std::abort();
    GrSetContext(ctx);
    __gr_INIT = 1;
    __gr_color = 15;
    __gr_TextLineStyle = line_style;
    unsigned char dashes[] = {3, 2};
    __gr_Line = {15, 1, 2, dashes};
    if (test_font().empty()) {
        state.SkipWithError("cannot read " TEST_FIXTURES_DIR "/strokes.chr");
        GrDestroyContext(ctx);
        return;
    }
    const int font = registerbgifont(test_font().data());
    if (font < 0) std::abort();
    settextstyle(font, direction, size);
    if (graphresult() != 0) std::abort();
    __gr_text_setting.horiz = LEFT_TEXT;
    __gr_text_setting.vert = BOTTOM_TEXT;

    // Every glyph of the font, the empty ones included, twice over.
    const std::string line = "LOT-I/g LOT-I/g LOT-I/g LOT-I/g LOT-I/g ";
    const int step = textheight("L") + 1;
    int at = 0;
    for (auto _ : state) {
        const int pos = 20 + at % (kHeight - 40);
        if (direction == HORIZ_DIR)
            outtextxy(10, pos, line.c_str());
        else
            outtextxy(pos, kHeight - 10, line.c_str());
        at += step;
        benchmark::ClobberMemory();
    }
    state.counters["chars_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * line.size()), benchmark::Counter::kIsRate);
    __gr_text_Fonts[font] = nullptr;
    __gr_TextLineStyle = 0;
    GrDestroyContext(ctx);
}

void BM_StrokedTextSize4(benchmark::State &state) {
    stroked_text(state, HORIZ_DIR, 4, 0);
}
void BM_StrokedTextSize1(benchmark::State &state) {
    stroked_text(state, HORIZ_DIR, 1, 0);
}
void BM_StrokedTextSize10(benchmark::State &state) {
    stroked_text(state, HORIZ_DIR, 10, 0);
}
void BM_StrokedTextUpwardsSize4(benchmark::State &state) {
    stroked_text(state, VERT_DIR, 4, 0);
}
void BM_StrokedTextLineStyleSize4(benchmark::State &state) {
    stroked_text(state, HORIZ_DIR, 4, 1);
}

} // namespace

BENCHMARK(BM_StrokedTextSize4);
BENCHMARK(BM_StrokedTextSize1);
BENCHMARK(BM_StrokedTextSize10);
BENCHMARK(BM_StrokedTextUpwardsSize4);
BENCHMARK(BM_StrokedTextLineStyleSize4);
BENCHMARK_MAIN();
