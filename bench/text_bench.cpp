// Text on a 1280 x 1024 8-bit frame: the screen filled with 8 x 16 text
// (64 rows of 160 characters), opaque and with a transparent background,
// against filling the same area with the frame driver's drawblock. Each
// iteration times the fill and the text back to back on the same memory, in
// thread CPU time; the counter x_drawblock is the median text time over the
// median fill time (1 = as fast).
//
// The first two go through GrDrawString and so take the version of the
// frame driver's whole-string path that this processor picks (AVX-512,
// AVX2 or neither); the *Avx2 and *Sse2 benchmarks hand the same rows
// straight to the versions that processors with AVX2 only, or without it,
// run (timed here against this processor's fill). Goals: opaque at most 2.5
// and transparent at most 3 times the fill, and at most 6 times without AVX2.
#include "rirdriver.h"
#include "textrun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <time.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024, kColumns = kWidth / 8, kRows = kHeight / 16;

// Thread CPU time: the machine is shared, and time spent waiting for a core
// would otherwise land on whichever part was running.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One row of text: through GrDrawString, or as whole cells straight to a
// version of the frame driver's path.
using DrawRow = void (*)(const std::string &line, int y, const GrTextStyle &style);

void draw_string(const std::string &line, int y, const GrTextStyle &style) {
    GrDrawString(line.data(), kColumns, 0, y, &style);
}

template <void (*Version)(const rir::fdrv::TextRun &)>
void draw_run(const std::string &line, int y, const GrTextStyle &style) {
    Version({0, y, kColumns, reinterpret_cast<const unsigned char *>(line.data()), style.font,
             style.fgcolor.v, style.bgcolor.v});
}

void text_screen(benchmark::State &state, GrColor bg, DrawRow draw_row = draw_string) {
    GrContext *ctx = GrCreateFrameContext(GR_frameRAM8, kWidth, kHeight, nullptr, nullptr);
    if (!ctx) std::abort();
    GrSetContext(ctx);
    std::string lines[kRows];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) lines[r] += static_cast<char>(32 + (r * 7 + c) % 95);
    GrTextStyle style{};
    style.font = &GrFont_PC8x16;
    style.fgcolor.v = 15;
    style.bgcolor.v = bg;
    const GrFrameDriver &d = *ctx->gc_driver;

    std::vector<double> fill_s, text_s;
    for (auto _ : state) {
        const double t0 = cpu_seconds();
        d.drawblock(0, 0, kWidth, kHeight, 1);
        benchmark::ClobberMemory();
        const double t1 = cpu_seconds();
        for (int r = 0; r < kRows; ++r) draw_row(lines[r], r * 16, style);
        benchmark::ClobberMemory();
        const double spent = cpu_seconds() - t1;
        fill_s.push_back(t1 - t0);
        text_s.push_back(spent);
        state.SetIterationTime(spent);
    }
    const double text = median(text_s);
    state.counters["x_drawblock"] = text / median(fill_s);
    state.counters["chars_per_s"] = kColumns * kRows / (text > 0 ? text : 1);
    GrDestroyContext(ctx);
}

void BM_TextOpaque(benchmark::State &state) {
    text_screen(state, 0);
}
void BM_TextTransparent(benchmark::State &state) {
    text_screen(state, GrColorNone);
}
// The versions of the path that other processors run, where this one can.
template <void (*Version)(const rir::fdrv::TextRun &)>
void text_screen_with(benchmark::State &state, GrColor bg, bool runs_here) {
    if (!runs_here) {
        state.SkipWithError("this processor cannot run that version");
        return;
    }
    text_screen(state, bg, draw_run<Version>);
}

void BM_TextOpaqueAvx2(benchmark::State &state) {
    text_screen_with<rir::fdrv::draw_text_run8_avx2>(state, 0, __builtin_cpu_supports("avx2"));
}
void BM_TextTransparentAvx2(benchmark::State &state) {
    text_screen_with<rir::fdrv::draw_text_run8_avx2>(state, GrColorNone,
                                                     __builtin_cpu_supports("avx2"));
}
void BM_TextOpaqueSse2(benchmark::State &state) {
    text_screen_with<rir::fdrv::draw_text_run8_sse2>(state, 0, true);
}
void BM_TextTransparentSse2(benchmark::State &state) {
    text_screen_with<rir::fdrv::draw_text_run8_sse2>(state, GrColorNone, true);
}

} // namespace

BENCHMARK(BM_TextOpaque)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTransparent)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOpaqueAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTransparentAvx2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOpaqueSse2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTransparentSse2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
