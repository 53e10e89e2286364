// Text on a 1280 x 1024 8-bit frame: the screen filled with 8 x 16 text
// (64 rows of 160 characters), opaque and with a transparent background,
// against filling the same area with the frame driver's drawblock. Each
// iteration times the fill and the text back to back on the same memory, in
// thread CPU time;
// the counter x_drawblock is text time over fill time (1 = as fast).
#include "rirdriver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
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

void text_screen(benchmark::State &state, GrColor bg) {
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

    double fill_s = 0, text_s = 0;
    for (auto _ : state) {
        const double t0 = cpu_seconds();
        d.drawblock(0, 0, kWidth, kHeight, 1);
        benchmark::ClobberMemory();
        const double t1 = cpu_seconds();
        for (int r = 0; r < kRows; ++r) GrDrawString(lines[r].data(), kColumns, 0, r * 16, &style);
        benchmark::ClobberMemory();
        const double spent = cpu_seconds() - t1;
        fill_s += t1 - t0;
        text_s += spent;
        state.SetIterationTime(spent);
    }
    state.counters["x_drawblock"] = text_s / fill_s;
    state.counters["chars_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kColumns * kRows / (text_s > 0 ? text_s : 1));
    GrDestroyContext(ctx);
}

void BM_TextOpaque(benchmark::State &state) {
    text_screen(state, 0);
}
void BM_TextTransparent(benchmark::State &state) {
    text_screen(state, GrColorNone);
}

} // namespace

BENCHMARK(BM_TextOpaque)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTransparent)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
