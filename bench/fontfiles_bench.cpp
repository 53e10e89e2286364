// Loading time of a real font of each file format through GrLoadFont, as a
// ratio to reading the same file's bytes with fread (counter vs_fread,
// measured in the same run). Goal: within 10 times for the binary formats.
#include <cstdio>
#include <filesystem>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>

#include "rir.h"

namespace fs = std::filesystem;

namespace {

struct Format {
    const char *label, *load_as, *file;
};

const Format kFormats[] = {
    {"psf", "lat15-vga16.psf", "lat15-vga16.psf"},
    {"raw", "vga16.raw", "vga16.raw"},
    {"fna", "vga16.fna", "vga16.fna"},
    {"win_fnt", "vgafix.fnt", "vgafix.fnt"},
    {"win_res", "vgafix-v2.res", "vgafix-v2.res"},
    {"win_fon", "vgafix.fon#80", "vgafix.fon"},
    {"chr", "tiny.chr", "tiny.chr"},
};
constexpr int kCount = sizeof kFormats / sizeof kFormats[0];

// The loader lower-cases names, so fonts are loaded by name from inside
// the fixture directory.
void enter_fixtures() {
    static const bool entered = [] {
        fs::current_path(fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/fonts");
        return true;
    }();
    (void)entered;
}

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double fread_seconds[kCount]; // per read, from the reference benchmarks

std::size_t read_bytes(const char *path, std::vector<unsigned char> &buffer) {
    FILE *in = std::fopen(path, "rb");
    if (!in) return 0;
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    std::fclose(in);
    return got;
}

void BM_Fread(benchmark::State &state) {
    enter_fixtures();
    const Format &f = kFormats[state.range(0)];
    state.SetLabel(f.label);
    std::vector<unsigned char> buffer(fs::file_size(f.file) + 1);
    double elapsed = 0;
    for (auto _ : state) {
        const double start = cpu_seconds();
        benchmark::DoNotOptimize(read_bytes(f.file, buffer));
        elapsed += cpu_seconds() - start;
    }
    fread_seconds[state.range(0)] = elapsed / static_cast<double>(state.iterations());
}

void BM_LoadFont(benchmark::State &state) {
    enter_fixtures();
    const Format &f = kFormats[state.range(0)];
    state.SetLabel(f.label);
    double elapsed = 0;
    for (auto _ : state) {
        const double start = cpu_seconds();
        GrFont *font = GrLoadFont(f.load_as);
        if (!font) state.SkipWithError("the font does not load");
        GrUnloadFont(font);
        elapsed += cpu_seconds() - start;
    }
    const double per_load = elapsed / static_cast<double>(state.iterations());
    if (fread_seconds[state.range(0)] > 0)
        state.counters["vs_fread"] = per_load / fread_seconds[state.range(0)];
}

} // namespace

BENCHMARK(BM_Fread)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFont)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
