// The BGI layer against the core on a 1280 x 1024 x 256 memory screen:
// 100 000 random lines (solid and dotted) and 10 000 filled 3-D bars, each
// drawn once through the BGI calls and once as the same core calls
// (GrLine, GrCustomLine, GrFilledBox and the outline lines). Each iteration
// times both back to back; the counter vs_core is core time over BGI time
// (1 = no cost; 0.91 = the BGI layer adds 10 %).
#include "graphics.h"
#include "rirdriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The screen is checked against these sizes, so a mode that comes up at another size stops the
// run.
constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kLines = 100000, kBars = 10000;

// Built once per benchmark function, as a function-local static, before that function's first
// timing.
struct Screen {
    Screen() {
        setenv("RIR20DRV", "memory", 1);
        int gd = DETECT, gm = 3;
        set_BGI_mode_whc(&gd, &gm, kWidth, kHeight, 256);
        initgraph(&gd, &gm, "");
        // Timings taken on a failed or differently sized screen would not compare, so the run
        // stops here.
        if (graphresult() != 0 || getmaxx() != kWidth - 1) std::abort();
    }
};

struct Box {
    int l, t, r, b, depth;
};

std::vector<Box> random_boxes(int n) {
    std::vector<Box> boxes;
    // Seed 7 makes every run draw the same boxes. Corners are unordered, so a box's left may lie
    // right of its right.
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), d(0, 40);
    for (int i = 0; i < n; ++i) boxes.push_back({x(gen), y(gen), x(gen), y(gen), d(gen)});
    return boxes;
}

using Clock = std::chrono::steady_clock;

// Each iteration times the core version, then the BGI version. Only the BGI time is reported as
// the iteration's time; the core time just feeds the ratio. For example, 0.91 s of core over 1.0 s
// of BGI gives vs_core 0.91.
template <class Core, class Bgi> void compare(benchmark::State &state, Core core, Bgi bgi) {
    double core_s = 0, bgi_s = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        core();
        // Keeps the drawing from being moved across the clock reads.
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        bgi();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double spent = std::chrono::duration<double>(t2 - t1).count();
        core_s += std::chrono::duration<double>(t1 - t0).count();
        bgi_s += spent;
        state.SetIterationTime(spent);
    }
    state.counters["vs_core"] = core_s / bgi_s;
}

void Lines(benchmark::State &state) {
    static Screen screen;
    const bool dotted = state.range(0) != 0;
    const std::vector<Box> lines = random_boxes(kLines);
    graphdefaults();
    setcolor(3);
    setlinestyle(dotted ? DOTTED_LINE : SOLID_LINE, 0, NORM_WIDTH);
    static unsigned char dots[] = {0, 2, 2, 0};
    // The same colour and pattern that setcolor and setlinestyle give the BGI side, so both sides
    // draw the same pixels.
    const GrLineSpec style = {3, 1, dotted ? 4 : 0, dotted ? dots : nullptr};
    compare(
        state,
        [&] {
            for (const Box &l : lines) {
                if (dotted)
                    GrCustomLine(l.l, l.t, l.r, l.b, &style);
                else
                    GrLine(l.l, l.t, l.r, l.b, 3);
            }
        },
        [&] {
            for (const Box &l : lines) line(l.l, l.t, l.r, l.b);
        });
}

void Bars3d(benchmark::State &state) {
    static Screen screen;
    const std::vector<Box> bars = random_boxes(kBars);
    graphdefaults();
    setcolor(3);
    setfillstyle(SOLID_FILL, 2);
    compare(
        state,
        [&] {
            // Each box is taken by value, so swapping its corners leaves the shared vector
            // unordered for the BGI side.
            for (Box b : bars) {
                if (b.l > b.r) std::swap(b.l, b.r);
                if (b.t > b.b) std::swap(b.t, b.b);
                GrFilledBox(b.l, b.t, b.r, b.b, 2);
                GrBox(b.l, b.t, b.r, b.b, 3);
                // Depth scaled by the screen's aspect and made negative, so the back face rises.
                // For depth 40: -40*1023/1279 truncates to -31.
                const int dy = -b.depth * (kHeight - 1) / (kWidth - 1);
                GrLine(b.r, b.b, b.r + b.depth, b.b + dy, 3);
                GrVLine(b.r + b.depth, b.b + dy, b.t + dy, 3);
                GrHLine(b.r + b.depth, b.l + b.depth, b.t + dy, 3);
                GrLine(b.l + b.depth, b.t + dy, b.l, b.t, 3);
                GrLine(b.r + b.depth, b.t + dy, b.r, b.t, 3);
            }
        },
        [&] {
            for (const Box &b : bars) bar3d(b.l, b.t, b.r, b.b, b.depth, 1);
        });
}

// Arg 0 runs solid lines and Arg 1 dotted ones; manual time makes the BGI time the reported time.
BENCHMARK(Lines)->ArgName("dotted")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Bars3d)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
