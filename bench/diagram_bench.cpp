// The whole job as a user meets it: `printf s | RIR20DRV=memory pcaview
// -g6 f.eig` (read the file, draw the roots diagram at 1280 x 1024, save it
// as f.png, draw it again and end) on a 20-variable and a 1600-variable
// file, side by side with the same diagram drawn from the same file and
// saved as a PNG of the same size by two peers: matplotlib (Agg backend,
// bench/peers/roots_diagram.py) and gnuplot (pngcairo terminal,
// bench/peers/roots_diagram.gp). `make bench` installs the peers.
//
// Wall time of each process (and for pcaview the processor time it used,
// counter cpu_ms), as medians of the runs. The peers run first; pcaview's
// benchmarks then report how many times faster it is than each (counters
// vs_matplotlib and vs_gnuplot, medians measured in this same run). Goals:
// the 20-variable picture in at most 12 ms, at least 50 times faster than
// matplotlib and 10 times faster than gnuplot; the 1600-variable picture in
// at most 100 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "eig_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *kPython = "/usr/bin/python3";
constexpr const char *kGnuplot = "/usr/bin/gnuplot";

class BenchFiles {
  public:
    BenchFiles() {
        std::string pattern = (fs::temp_directory_path() / "diagram_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
        dir_ = pattern;
    }
    ~BenchFiles() { fs::remove_all(dir_); }

    // The file of n variables, written on first use.
    std::string eig(int n) {
        std::string path = (dir_ / name(n, ".eig")).string();
        if (!fs::exists(path) && write_eig_file(path, n) == 0) std::perror(path.c_str());
        return path;
    }
    std::string png(int n) const { return (dir_ / name(n, ".png")).string(); }
    const fs::path &dir() const { return dir_; }

  private:
    static std::string name(int n, const char *extension) {
        std::string s = "v";
        s.append(std::to_string(n)).append(extension);
        return s;
    }

    fs::path dir_;
};

BenchFiles &files() {
    static BenchFiles f;
    return f;
}

// Processor time that the last program run used, in seconds: the wall
// times stay readable beside it when other work shares the machine.
double child_cpu_seconds = 0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs a program in the benchmark's directory with `input` on its standard
// input and its output discarded; true when it ended with status 0.
bool run(const std::vector<std::string> &args, const std::string &input, bool memory_driver) {
    int in[2];
    if (pipe(in) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null < 0 || chdir(files().dir().c_str()) != 0) _exit(127);
        dup2(in[0], 0);
        dup2(null, 1);
        dup2(null, 2);
        close(in[0]);
        close(in[1]);
        if (memory_driver) setenv("RIR20DRV", "memory", 1);
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    const bool fed = write(in[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
    close(in[1]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return false;
    child_cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return fed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Seconds per picture of each peer, by variable count, from this run.
std::map<int, double> matplotlib_seconds, gnuplot_seconds;

// The median wall and processor seconds of the runs of one benchmark.
struct Timing {
    double wall = 0, cpu = 0;
};

// Times `args` and checks that each run wrote the picture.
Timing time_picture(benchmark::State &state, const std::vector<std::string> &args,
                    const std::string &input, bool memory_driver, int n) {
    const std::string png = files().png(n);
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        fs::remove(png);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = run(args, input, memory_driver);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok || !fs::exists(png)) {
            state.SkipWithError(("no picture from " + args[0]).c_str());
            return {};
        }
        wall.push_back(seconds);
        cpu.push_back(child_cpu_seconds);
        state.SetIterationTime(seconds);
    }
    return {median(wall), median(cpu)};
}

void BM_Matplotlib(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!fs::exists(kPython) || !run({kPython, "-c", "import matplotlib"}, "", false)) {
        state.SkipWithError("python3-matplotlib is not installed (make bench installs it)");
        return;
    }
    const std::string eig = files().eig(n);
    matplotlib_seconds[n] =
        time_picture(state, {kPython, PEERS_DIR "/roots_diagram.py", eig, files().png(n)}, "",
                     false, n)
            .wall;
}

void BM_Gnuplot(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    if (!fs::exists(kGnuplot)) {
        state.SkipWithError("gnuplot-nox is not installed (make bench installs it)");
        return;
    }
    const std::string eig = files().eig(n);
    std::string vars = "f='";
    vars.append(eig).append("'; out='").append(files().png(n));
    vars.append("'; nr=").append(std::to_string(n)).append("; nrn=6");
    gnuplot_seconds[n] =
        time_picture(state, {kGnuplot, "-e", vars, PEERS_DIR "/roots_diagram.gp"}, "", false, n)
            .wall;
}

void BM_Pcaview(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const std::string eig = files().eig(n);
    const Timing t = time_picture(state, {PCAVIEW_BINARY, "-g6", eig}, "s", true, n);
    const double seconds = t.wall;
    if (seconds <= 0) return;
    state.counters["ms"] = 1e3 * seconds;
    state.counters["cpu_ms"] = 1e3 * t.cpu;
    if (matplotlib_seconds[n] > 0)
        state.counters["vs_matplotlib"] = matplotlib_seconds[n] / seconds;
    if (gnuplot_seconds[n] > 0) state.counters["vs_gnuplot"] = gnuplot_seconds[n] / seconds;
}

} // namespace

BENCHMARK(BM_Matplotlib)
    ->Arg(20)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK(BM_Gnuplot)
    ->Arg(20)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK(BM_Pcaview)
    ->Arg(20)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK_MAIN();
