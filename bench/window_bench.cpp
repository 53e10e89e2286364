// The window on a real display (run under Xvfb without one; skipped when
// there is no display):
//  - repaint: a new 1280 x 1024 picture copied into the frame, and its paint
//    into the window timed on the window thread itself, against the memcpy
//    of the frame's bytes (x_memcpy = repaint time / memcpy time; goal at
//    most 20 at scale 1; scale 2 at most 4.5 times scale 1's);
//  - text row: the same with only a 1280 x 16 row reported changed (goal:
//    x_memcpy at most 3, against the memcpy of the whole frame);
//  - lines: 100 000 random lines drawn into the window's frame, whose
//    repaints run on the window thread meanwhile, against the same lines in
//    a memory frame (vs_memory = memory time / window time; goal at least
//    0.9);
//  - key latency: a key message posted to the window thread until GrKeyRead
//    returns it (median_us);
//  - start-up: the key probe started until it has set its mode, drawn and
//    said so (median_ms).
#include "host/host.h"
#include "rirdriver.h"
#include "w32.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using rir::win::Message;
constexpr int kWidth = 1280, kHeight = 1024;

bool have_display(benchmark::State &state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// This thread plays the window thread of the host. Each iteration copies a
// new picture into the frame (the reference: memcpy of the frame's bytes),
// reports the rectangle changed, waits for the paint that the host then
// asks for, and times that paint: the conversion to the window's pixels and
// the window's update.
void repaint_benchmark(benchmark::State &state, int scale, const rir::win::Rect &changed) {
    if (!have_display(state)) return;
    rir::win::Host &host = rir::win::window_host();
    if (!host.register_class() || !host.create_window("bench")) {
        state.SkipWithError("no window");
        return;
    }
    char *pixels = host.create_bitmap(kWidth, kHeight, 8, kWidth);
    host.show_window(50, 50, kWidth, kHeight, scale);
    for (int i = 0; i < 256; ++i) host.set_color(i, i, 255 - i, i / 2);
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight;
    std::mt19937 random(7);
    std::vector<char> pictures[2] = {std::vector<char>(bytes), std::vector<char>(bytes)};
    for (std::vector<char> &p : pictures)
        for (char &c : p) c = static_cast<char>(random());

    auto repaint = [&](const rir::win::Rect &r) {
        host.invalidate(r);
        Message m;
        do host.get_message(m);
        while (m.message != rir::win::WM_PAINT);
        const auto t0 = Clock::now();
        host.paint();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    repaint({0, 0, kWidth, kHeight});
    double memcpy_s = 0, repaint_s = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::memcpy(pixels, pictures[turn ^= 1].data(), bytes);
        benchmark::ClobberMemory();
        memcpy_s += std::chrono::duration<double>(Clock::now() - t0).count();
        const double spent = repaint(changed);
        repaint_s += spent;
        state.SetIterationTime(spent);
    }
    state.counters["x_memcpy"] = repaint_s / memcpy_s;
    state.counters["repaint_us"] = 1e6 * repaint_s / static_cast<double>(state.iterations());
    host.delete_bitmap();
    host.post_quit();
    host.end_thread();
}

void BM_FullFrameRepaint(benchmark::State &state) {
    repaint_benchmark(state, static_cast<int>(state.range(0)), {0, 0, kWidth, kHeight});
}
BENCHMARK(BM_FullFrameRepaint)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One row of 16-pixel text, not aligned to anything.
void BM_TextRowRepaint(benchmark::State &state) {
    repaint_benchmark(state, 1, {0, 501, kWidth, 517});
}
BENCHMARK(BM_TextRowRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct Line {
    int x1, y1, x2, y2;
    GrColor c;
};

std::vector<Line> random_lines(int n) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), c(0, 15);
    std::vector<Line> lines(n);
    for (Line &l : lines) l = {x(random), y(random), x(random), y(random), GrColor(c(random))};
    return lines;
}

void draw(const std::vector<Line> &lines) {
    for (const Line &l : lines) GrLine(l.x1, l.y1, l.x2, l.y2, l.c);
}

void BM_RandomLinesInTheWindow(benchmark::State &state) {
    if (!have_display(state)) return;
    if (!GrSetDriver("win32") || !GrSetMode(9, kWidth, kHeight, 256)) {
        state.SkipWithError("no window");
        return;
    }
    GrContext *memory = GrCreateFrameContext(GR_frameRAM8, kWidth, kHeight, nullptr, nullptr);
    const std::vector<Line> lines = random_lines(100000);
    double memory_s = 0, window_s = 0;
    for (auto _ : state) {
        GrSetContext(memory);
        const auto t0 = Clock::now();
        draw(lines);
        const auto t1 = Clock::now();
        GrSetContext(nullptr);
        draw(lines);
        const auto t2 = Clock::now();
        memory_s += std::chrono::duration<double>(t1 - t0).count();
        const double spent = std::chrono::duration<double>(t2 - t1).count();
        window_s += spent;
        state.SetIterationTime(spent);
    }
    state.counters["vs_memory"] = memory_s / window_s;
    GrDestroyContext(memory);
    _GrCloseVideoDriver();
}
BENCHMARK(BM_RandomLinesInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KeyLatency(benchmark::State &state) {
    if (!have_display(state)) return;
    if (!GrSetDriver("win32") || !GrSetMode(9, 320, 240, 256)) {
        state.SkipWithError("no window");
        return;
    }
    GrMouseInitN(128);
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rir::win::window_host().post_message({rir::win::WM_CHAR, 'a', 0});
        const GrKeyType key = GrKeyRead();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(key);
        const double spent = std::chrono::duration<double>(t1 - t0).count();
        us.push_back(spent * 1e6);
        state.SetIterationTime(spent);
    }
    state.counters["median_us"] = median(us);
    _GrCloseVideoDriver();
}
BENCHMARK(BM_KeyLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// From fork to the probe's "ready": the window shown and the picture drawn.
void BM_StartUpToWindowShown(benchmark::State &state) {
    if (!have_display(state)) return;
#ifndef KEYPROBE_BINARY
    state.SkipWithError("the key probe is built with the tests");
    return;
#else
    std::vector<double> ms;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) break;
        const auto t0 = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            unsetenv("RIR20DRV");
            execl(KEYPROBE_BINARY, KEYPROBE_BINARY, "640", "480", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string said;
        char c;
        while (said.find("ready") == std::string::npos && read(out[0], &c, 1) == 1) said += c;
        const auto t1 = Clock::now();
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        close(out[0]);
        const double spent = std::chrono::duration<double>(t1 - t0).count();
        ms.push_back(spent * 1e3);
        state.SetIterationTime(spent);
    }
    state.counters["median_ms"] = median(ms);
#endif
}
BENCHMARK(BM_StartUpToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
