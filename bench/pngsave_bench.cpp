// Saving a 1280 x 1024 8-bit context that holds a diagram-like picture
// (white page, thin lines, text-like marks, grey bars) as PNG, against the
// encoder alone writing the same RGB rows from memory with the same settings,
// both to a file in the same directory and timed in the same run.
//
// Counters: save_ms and libpng_ms are medians of the iterations (wall clock;
// the *_cpu_ms ones processor time of the thread, steadier on a busy
// machine), ratio is save / libpng, bytes the size of the file written. The
// settings benchmarks show what the encoder's row filters and compression
// strategies cost and give on this picture.
#include "rirdriver.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <time.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr int width = 1280;
constexpr int height = 1024;

enum : unsigned char {
    black = 0,
    blue = 1,
    green = 2,
    red = 4,
    grey = 7,
    dark_grey = 8,
    white = 15
};

class Diagram {
  public:
    Diagram() {
        colour_ext_.mode = GR_frameSVGA8;
        std::fill(std::begin(colour_ext_.cprec), std::end(colour_ext_.cprec), 8);
        _GrDriverInfo.actual_mode.bpp = 8;
        _GrDriverInfo.actual_mode.extinfo = &colour_ext_;
        if (!_GrResetColors()) std::abort();

        pitch_ = GrFrameLineOffset(GR_frameRAM8, width);
        pixels_.assign(static_cast<size_t>(pitch_) * height, static_cast<char>(white));
        draw();
        char *planes[4] = {pixels_.data(), nullptr, nullptr, nullptr};
        if (!GrCreateFrameContext(GR_frameRAM8, width, height, planes, &context_)) std::abort();

        rgb_.resize(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int r, g, b;
                GrQueryColor(static_cast<unsigned char>(pixel(x, y)), &r, &g, &b);
                unsigned char *p = &rgb_[(static_cast<size_t>(y) * width + x) * 3];
                p[0] = static_cast<unsigned char>(r);
                p[1] = static_cast<unsigned char>(g);
                p[2] = static_cast<unsigned char>(b);
            }
    }

    GrContext *context() { return &context_; }
    const unsigned char *rgb_row(int y) const { return &rgb_[static_cast<size_t>(y) * width * 3]; }

  private:
    char &pixel(int x, int y) { return pixels_[static_cast<size_t>(y) * pitch_ + x]; }

    void hline(int x1, int x2, int y, unsigned char c) {
        for (int x = x1; x <= x2; ++x) pixel(x, y) = static_cast<char>(c);
    }

    void vline(int x, int y1, int y2, unsigned char c) {
        for (int y = y1; y <= y2; ++y) pixel(x, y) = static_cast<char>(c);
    }

    void line(int x1, int y1, int x2, int y2, unsigned char c) {
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
        for (;;) {
            pixel(x1, y1) = static_cast<char>(c);
            if (x1 == x2 && y1 == y2) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x1 += sx;
            if (e2 <= dx) err += dx, y1 += sy;
        }
    }

    void box(int x1, int y1, int x2, int y2, unsigned char c) {
        for (int y = y1; y <= y2; ++y) hline(x1, x2, y, c);
    }

    // A row of 8 x 12 cells with glyph-like strokes, as a line of text.
    void text(int x, int y, int chars, std::mt19937 &rng) {
        for (int i = 0; i < chars; ++i, x += 8) {
            unsigned shape = rng();
            if (shape & 1) vline(x + 1, y + 2, y + 10, black);
            if (shape & 2) vline(x + 5, y + 2, y + 10, black);
            if (shape & 4) hline(x + 1, x + 5, y + 2, black);
            if (shape & 8) hline(x + 1, x + 5, y + 6, black);
            if (shape & 16) hline(x + 1, x + 5, y + 10, black);
            if (shape & 32) line(x + 1, y + 10, x + 5, y + 2, black);
        }
    }

    void draw() {
        std::mt19937 rng(2024);
        // two panels with axes, ticks and a dotted grid
        for (int panel = 0; panel < 2; ++panel) {
            int left = 80 + panel * 620, right = left + 520, top = 80, bottom = 900;
            vline(left, top, bottom, black);
            hline(left, right, bottom, black);
            for (int t = 0; t <= 10; ++t) {
                int ty = bottom - t * (bottom - top) / 10;
                hline(left - 6, left, ty, black);
                for (int x = left + 4; x < right; x += 4) pixel(x, ty) = dark_grey;
                text(left - 50, ty - 6, 5, rng);
            }
            text(left + 150, bottom + 20, 24, rng);
        }
        // loadings as polylines in a few colours
        const unsigned char colours[] = {black, blue, red, green};
        for (int k = 0; k < 4; ++k) {
            int px = 80, py = 500 + 60 * k;
            for (int step = 1; step <= 20; ++step) {
                int nx = 80 + step * 26, ny = 200 + static_cast<int>(rng() % 650);
                line(px, py, nx, ny, colours[k]);
                px = nx, py = ny;
            }
        }
        // grey bars of the second panel
        for (int i = 0; i < 16; ++i) {
            int x = 720 + i * 30, h = 50 + static_cast<int>(rng() % 700);
            box(x, 900 - h, x + 18, 899, grey);
        }
        text(400, 30, 40, rng);
    }

    GrVideoModeExt colour_ext_{};
    long pitch_ = 0;
    std::vector<char> pixels_;
    GrContext context_{};
    std::vector<unsigned char> rgb_;
};

Diagram &diagram() {
    static Diagram d;
    return d;
}

fs::path output_dir() {
    static fs::path dir = [] {
        char pattern[] = "/tmp/pngsave_bench.XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

// An encoder setting left to libpng.
constexpr int libpng_default = -1;

struct EncoderSettings {
    int filter;
    int strategy;
    int mem_level = libpng_default;
    int window_bits = libpng_default;
};

// The filter and compression settings of GrSaveContextToPng, which deflates
// the rows itself (no sliding of the compressor's tables, one checksum per
// distinct row); here the library's row writer does it with the same ones.
constexpr EncoderSettings save_settings = {PNG_FILTER_NONE, Z_RLE, 4, 15};

// The encoder alone: the same rows, the same header, one row per call.
void encode_rows(const Diagram &d, const char *path, EncoderSettings settings) {
    FILE *fp = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!fp || !png || !info || setjmp(png_jmpbuf(png))) std::abort();
    png_init_io(png, fp);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (settings.filter != libpng_default)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filter);
    if (settings.strategy != libpng_default) png_set_compression_strategy(png, settings.strategy);
    if (settings.mem_level != libpng_default)
        png_set_compression_mem_level(png, settings.mem_level);
    if (settings.window_bits != libpng_default)
        png_set_compression_window_bits(png, settings.window_bits);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_bytep row = const_cast<png_bytep>(d.rgb_row(y));
        png_write_rows(png, &row, 1);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
}

double cpu_now_ms() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wall_now_ms() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wall-clock and processor time of one call, in milliseconds.
struct Cost {
    std::vector<double> wall, cpu;

    template <typename F> double measure(F &&f) {
        double w0 = wall_now_ms(), c0 = cpu_now_ms();
        f();
        double w = wall_now_ms() - w0;
        cpu.push_back(cpu_now_ms() - c0);
        wall.push_back(w);
        return w;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Ours and the encoder alone in turns, so that both see the same machine.
void BM_SaveContextToPng(benchmark::State &state) {
    Diagram &d = diagram();
    std::string ours = output_dir() / "saved.png";
    std::string ref = output_dir() / "reference.png";
    Cost save, plain;
    for (auto _ : state) {
        plain.measure([&] { encode_rows(d, ref.c_str(), save_settings); });
        state.SetIterationTime(save.measure([&] {
            if (GrSaveContextToPng(d.context(), ours.c_str()) != 0) std::abort();
        }) / 1000);
    }
    state.counters["save_ms"] = median(save.wall);
    state.counters["libpng_ms"] = median(plain.wall);
    state.counters["ratio"] = median(save.wall) / median(plain.wall);
    state.counters["save_cpu_ms"] = median(save.cpu);
    state.counters["libpng_cpu_ms"] = median(plain.cpu);
    state.counters["cpu_ratio"] = median(save.cpu) / median(plain.cpu);
    state.counters["bytes"] = static_cast<double>(fs::file_size(ours));
    state.counters["libpng_bytes"] = static_cast<double>(fs::file_size(ref));
}
BENCHMARK(BM_SaveContextToPng)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the row filter, the compression strategy, the compressor's memory
// level and its window cost and give on this picture; -1 leaves the choice
// to libpng (all five filters tried per row).
void BM_EncoderSettings(benchmark::State &state) {
    Diagram &d = diagram();
    EncoderSettings settings = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
    std::string path = output_dir() / "settings.png";
    Cost cost;
    for (auto _ : state)
        state.SetIterationTime(cost.measure([&] { encode_rows(d, path.c_str(), settings); }) /
                               1000);
    state.counters["libpng_ms"] = median(cost.wall);
    state.counters["libpng_cpu_ms"] = median(cost.cpu);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_EncoderSettings)
    ->ArgNames({"filter", "strategy", "mem", "wbits"})
    ->Args({libpng_default, libpng_default, libpng_default, libpng_default})
    ->Args({PNG_FILTER_NONE, libpng_default, libpng_default, libpng_default})
    ->Args({PNG_FILTER_SUB, libpng_default, libpng_default, libpng_default})
    ->Args({PNG_FILTER_UP, libpng_default, libpng_default, libpng_default})
    ->Args({PNG_FILTER_PAETH, libpng_default, libpng_default, libpng_default})
    ->Args({PNG_FILTER_UP, Z_RLE, libpng_default, libpng_default})
    ->Args({PNG_FILTER_NONE, Z_RLE, libpng_default, libpng_default})
    ->Args({PNG_FILTER_UP, Z_RLE, 4, 13})
    ->Args({PNG_FILTER_NONE, Z_RLE, 4, 13})
    ->Args({PNG_FILTER_NONE, Z_RLE, 4, 15})
    ->Args({PNG_FILTER_NONE, Z_RLE, 8, 13})
    ->Args({libpng_default, Z_RLE, libpng_default, libpng_default})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(output_dir());
    return 0;
}
