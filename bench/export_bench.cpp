// Batch export of figures: 100 files of 20 variables saved by one
// `pcaview --save -g6` process as PNG, SVG and PDF, against the way it was
// done before --save existed, one process per file with the 's' key piped
// in, all timed in the same run. Each iteration runs all four in turn, so
// the formats are compared in pairs under the same load.
//
// Counters (medians of the iterations, seconds for the whole batch):
// png_s, svg_s, pdf_s, per_file_s wall clock, and the same with _cpu for
// the processor time of the processes (user and system), steadier on a
// busy machine; svg_to_png and pdf_to_png are the medians of the paired
// ratios of processor time, png_to_per_file the share that --save takes of
// the old way's processor time.
#include "eig_files.h"
#include "program_runner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100;
constexpr int kVariables = 20;

struct Seconds {
    double wall = -1, cpu = -1;
};

// Runs pcaview in `dir` with `args`; `keys` names a file for its standard
// input (or /dev/null). Gives its wall-clock and processor seconds, or -1
// for both on failure.
Seconds run(const fs::path &dir, const std::vector<std::string> &args, const char *keys) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) exec_pcaview(dir, open(keys, O_RDONLY), "/dev/null", args);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_BatchExport(benchmark::State &state) {
    const fs::path dir = fs::temp_directory_path() / ("export_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        names.push_back("run" + std::to_string(i) + ".eig");
        if (write_eig_file((dir / names.back()).string(), kVariables) == 0) {
            state.SkipWithError("cannot write the files");
            return;
        }
    }
    const fs::path key_s = dir / "key_s";
    FILE *keys = std::fopen(key_s.c_str(), "w");
    if (keys) std::fputs("s", keys);
    if (!keys || std::fclose(keys) != 0) {
        state.SkipWithError("cannot write the key file");
        return;
    }
    auto batch = [&](const char *format) -> Seconds {
        std::vector<std::string> args{"--save", "-g6", "--format", format};
        args.insert(args.end(), names.begin(), names.end());
        return run(dir, args, "/dev/null");
    };

    // Wall and processor seconds of each way, by iteration.
    std::vector<double> wall[4], cpu[4], svg_ratio, pdf_ratio;
    const char *const ways[4] = {"png", "svg", "pdf", "per_file"};
    for (auto _ : state) {
        Seconds took[4] = {batch("png"), batch("svg"), batch("pdf"), {0, 0}};
        for (const std::string &name : names) {
            const Seconds t = run(dir, {"-g6", name}, key_s.c_str());
            took[3] = t.wall < 0 || took[3].wall < 0
                          ? Seconds{}
                          : Seconds{took[3].wall + t.wall, took[3].cpu + t.cpu};
        }
        if (std::any_of(took, took + 4, [](const Seconds &t) { return t.wall < 0; })) {
            state.SkipWithError("a run of pcaview failed");
            break;
        }
        for (int w = 0; w < 4; ++w) {
            wall[w].push_back(took[w].wall);
            cpu[w].push_back(took[w].cpu);
        }
        svg_ratio.push_back(took[1].cpu / took[0].cpu);
        pdf_ratio.push_back(took[2].cpu / took[0].cpu);
    }
    if (!svg_ratio.empty()) {
        for (int w = 0; w < 4; ++w) {
            state.counters[std::string(ways[w]) + "_s"] = median(wall[w]);
            state.counters[std::string(ways[w]) + "_cpu_s"] = median(cpu[w]);
        }
        state.counters["svg_to_png"] = median(svg_ratio);
        state.counters["pdf_to_png"] = median(pdf_ratio);
        state.counters["png_to_per_file"] = median(cpu[0]) / median(cpu[3]);
    }
    fs::remove_all(dir);
}

BENCHMARK(BM_BatchExport)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
