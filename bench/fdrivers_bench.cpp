// The 8-bit frame driver on a 1280 x 1024 frame: full-frame fills in write
// and XOR mode against memset of the same bytes, a full-frame blit against
// memcpy, and random lines in pixels per second. Each iteration times the
// reference and the driver back to back on the same memory; the counter
// vs_memset / vs_memcpy is reference time over driver time (1 = as fast).
#include "rirdriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

// Owns one 8-bit RAM frame of kWidth x kHeight, zeroed at start; it aborts if the context cannot
// be made, and copying is deleted because each copy would destroy the same context.
struct Frame8 {
    Frame8() : ctx(GrCreateFrameContext(GR_frameRAM8, kWidth, kHeight, nullptr, nullptr)) {
        if (!ctx) std::abort();
        std::memset(pixels(), 0, bytes());
    }
    ~Frame8() { GrDestroyContext(ctx); }
    Frame8(const Frame8 &) = delete;
    Frame8 &operator=(const Frame8 &) = delete;
    char *pixels() const { return ctx->gc_baseaddr[0]; }
    // Counts whole lines of gc_lineoffset bytes, so the reference memset or memcpy covers the same
    // span as the frame, including any bytes past kWidth in a line.
    size_t bytes() const { return static_cast<size_t>(ctx->gc_lineoffset) * kHeight; }
    GrContext *ctx;
};

using Clock = std::chrono::steady_clock;

// Each iteration runs the reference and then the driver on the same memory, and only the driver's
// time becomes the iteration time; the counter is total reference time over total driver time, so
// 2 ms against 4 ms gives 0.5.
template <class Reference, class Driver>
void compare(benchmark::State &state, const char *counter, size_t bytes, Reference reference,
             Driver driver) {
    double reference_s = 0, driver_s = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        reference();
        // Keeps the reference's writes from moving past the clock read, so they are charged to the
        // reference and not to the driver.
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        driver();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double spent = std::chrono::duration<double>(t2 - t1).count();
        reference_s += std::chrono::duration<double>(t1 - t0).count();
        driver_s += spent;
        state.SetIterationTime(spent);
    }
    state.counters[counter] = reference_s / driver_s;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void fill(benchmark::State &state, GrColor colour) {
    Frame8 f;
    GrSetContext(f.ctx);
    const GrFrameDriver &d = *f.ctx->gc_driver;
    compare(
        state, "vs_memset", f.bytes(), [&] { std::memset(f.pixels(), colour & 0xFF, f.bytes()); },
        [&] { d.drawblock(0, 0, kWidth, kHeight, colour); });
}

void BM_DrawBlockWrite(benchmark::State &state) {
    fill(state, 0x5A);
}
void BM_DrawBlockXor(benchmark::State &state) {
    fill(state, GrXorOp | 0x5A);
}

void BM_BitBltWrite(benchmark::State &state) {
    Frame8 src, dst;
    GrSetContext(dst.ctx);
    // src is filled with 0x33 so the blit moves non-zero bytes over dst's zeros.
    std::memset(src.pixels(), 0x33, src.bytes());
    const GrFrameDriver &d = *dst.ctx->gc_driver;
    compare(
        state, "vs_memcpy", dst.bytes(),
        [&] { std::memcpy(dst.pixels(), src.pixels(), dst.bytes()); },
        [&] { d.bitblt(&dst.ctx->gc_frame, 0, 0, &src.ctx->gc_frame, 0, 0, kWidth, kHeight, 0); });
}

void BM_DrawLineRandom(benchmark::State &state) {
    Frame8 f;
    GrSetContext(f.ctx);
    const GrFrameDriver &d = *f.ctx->gc_driver;
    struct Line {
        int x, y, dx, dy;
    };
    // Seed 1 gives the same 1000 lines on every run; dx and dy are offsets to a second on-screen
    // point, and a line counts max(|dx|, |dy|) + 1 pixels, so dx = -3 and dy = 10 count 11.
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> xs(0, kWidth - 1), ys(0, kHeight - 1);
    std::vector<Line> lines(1000);
    int64_t pixels = 0;
    for (Line &l : lines) {
        l.x = xs(rng);
        l.y = ys(rng);
        l.dx = xs(rng) - l.x;
        l.dy = ys(rng) - l.y;
        pixels += std::max(std::abs(l.dx), std::abs(l.dy)) + 1;
    }
    for (auto _ : state) {
        for (const Line &l : lines) d.drawline(l.x, l.y, l.dx, l.dy, 0x77);
        benchmark::ClobberMemory();
    }
    state.counters["pixels_per_second"] = benchmark::Counter(
        static_cast<double>(pixels * state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Manual time makes the reported time the driver's alone, with the reference's run excluded.
BENCHMARK(BM_DrawBlockWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBlockXor)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBltWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
// There is no reference to exclude, so the line benchmark keeps the default timing.
BENCHMARK(BM_DrawLineRandom)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
