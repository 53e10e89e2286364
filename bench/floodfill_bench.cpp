// floodfill on a 640 x 480 x 256 memory screen, by the size of the area:
// the inside of a 5 x 5 square outline (3 x 3 pixels), of circles of
// radius 1 and 200, and the whole empty screen. Each iteration fills the
// same area again, so its border stays and the work stays the same; the
// time per fill is the figure (the goal for 3 x 3 is 20 us at most), and
// the counter Mpixels gives the rate (millions of pixels a second).
#include "graphics.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct Screen {
    Screen() {
        setenv("RIR20DRV", "memory", 1);
        int gd = DETECT, gm = 3;
        set_BGI_mode_whc(&gd, &gm, 640, 480, 256);
        initgraph(&gd, &gm, "");
        if (graphresult() != 0 || getmaxx() != 639) std::abort();
    }
};

enum Shape { kSquare3, kCircle1, kCircle200, kWholeScreen };

// Draws the border of the shape in colour 4 and gives the seed.
void prepare(Shape shape, int &sx, int &sy) {
    cleardevice();
    graphdefaults();
    setcolor(RED);
    sx = 320;
    sy = 240;
    switch (shape) {
    case kSquare3:
        rectangle(318, 238, 322, 242);
        break;
    case kCircle1:
        circle(320, 240, 1);
        break;
    case kCircle200:
        circle(320, 240, 200);
        break;
    case kWholeScreen:
        break;
    }
}

// The pixels one fill covers, counted on the screen after a fill.
long filled_pixels(int sx, int sy) {
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(sx, sy, RED);
    long n = 0;
    for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x) n += getpixel(x, y) == GREEN;
    return n;
}

void FloodFill(benchmark::State &state) {
    static Screen screen;
    int sx, sy;
    prepare(static_cast<Shape>(state.range(0)), sx, sy);
    const long pixels = filled_pixels(sx, sy);
    int colour = 0;
    for (auto _ : state) {
        // Alternate fill colours so that every fill paints pixels.
        setfillstyle(SOLID_FILL, colour++ & 1 ? BLUE : CYAN);
        floodfill(sx, sy, RED);
        benchmark::ClobberMemory();
    }
    if (pixels == 0 || getpixel(sx, sy) == GREEN) std::abort();
    state.counters["Mpixels"] = benchmark::Counter(
        static_cast<double>(pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK(FloodFill)
    ->ArgName("shape")
    ->Arg(kSquare3)
    ->Arg(kCircle1)
    ->Arg(kCircle200)
    ->Arg(kWholeScreen)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
