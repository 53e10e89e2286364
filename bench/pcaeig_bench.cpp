// pcaeig as a user meets it: one whole process on a table of 5,000 rows and
// 50 columns with 100 random tables for the noise levels, side by side with
// the same job done by R's psych::fa.parallel (fa = "pc", n.iter = 100;
// bench/peers/pca_parallel.R) and by a numpy script
// (bench/peers/pca_parallel.py). `make bench` installs the peers.
//
// The runs are paired: each round runs numpy and then pcaeig, and the
// figures are medians of the rounds (R, much slower, runs a few times
// first). Counters: pcaeig_ms and the processor time it used,
// pcaeig_cpu_ms (readable also when other work shares the machine),
// numpy_ms, psych_ms, the ratios vs_numpy and vs_psych, and pcaeig's peak
// memory beyond that of a run on a tiny table, as a multiple of the table's
// size in doubles (mem_vs_table). Goals: at most 25 ms, at least 100 times
// faster than psych and 2 times faster than numpy, and mem_vs_table at most
// 3 (the matrices are a few p x p, small beside the table). Most of the 25
// ms is reading the table: the noise levels cost a few milliseconds now
// that the random matrices are drawn directly (noise_bench).
//
// BM_RotationCost runs pcaeig on the same table without and with
// --rotate promax --components 3 (the loadings table is printed in both),
// round by round, and reports how much longer the rotated run takes in
// percent of the plain one (rotation_pct, median of the rounds' ratios;
// goal: at most 5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *kPython = "/usr/bin/python3";
constexpr const char *kRscript = "/usr/bin/Rscript";
constexpr int kRows = 5000, kCols = 50;

class BenchFiles {
  public:
    BenchFiles() {
        std::string pattern = (fs::temp_directory_path() / "pcaeig_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
        dir_ = pattern;
        write_table(table(), kRows, kCols);
        write_table(tiny(), 10, 3);
    }
    ~BenchFiles() { fs::remove_all(dir_); }

    std::string table() const { return (dir_ / "table.csv").string(); }
    std::string tiny() const { return (dir_ / "tiny.csv").string(); }
    std::string out(const char *who) const { return (dir_ / (std::string(who) + ".eig")).string(); }

  private:
    // Correlated columns: a few common factors plus noise, six decimals.
    static void write_table(const std::string &name, int rows, int cols) {
        std::mt19937_64 engine(1);
        std::normal_distribution<double> normal;
        std::ofstream out(name);
        for (int j = 0; j < cols; ++j) out << (j ? ",v" : "v") << j;
        out << '\n';
        char number[32];
        for (int i = 0; i < rows; ++i) {
            const double f[3] = {normal(engine), normal(engine), normal(engine)};
            for (int j = 0; j < cols; ++j) {
                std::snprintf(number, sizeof number, "%s%.6f", j ? "," : "",
                              f[j % 3] * (1.0 + j % 5) / 3 + normal(engine));
                out << number;
            }
            out << '\n';
        }
    }

    fs::path dir_;
};

BenchFiles &files() {
    static BenchFiles f;
    return f;
}

struct Outcome {
    bool ok = false;
    double seconds = 0, cpu_seconds = 0;
    long peak_kb = 0;
};

// Runs a program with its output discarded; its wall time and peak memory.
Outcome run(const std::vector<std::string> &args) {
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null < 0) _exit(127);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.peak_kb = usage.ru_maxrss;
    o.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    o.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return o;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double psych_seconds = 0;

void BM_Psych(benchmark::State &state) {
    if (!fs::exists(kRscript) ||
        !run({kRscript, "-e", "suppressPackageStartupMessages(library(psych))"}).ok) {
        state.SkipWithError("r-cran-psych is not installed (make bench installs it)");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const Outcome o = run({kRscript, PEERS_DIR "/pca_parallel.R", files().table()});
        if (!o.ok) {
            state.SkipWithError("psych failed");
            return;
        }
        times.push_back(o.seconds);
    }
    psych_seconds = median(times);
    state.counters["psych_ms"] = 1e3 * psych_seconds;
}

void BM_PcaeigAndNumpy(benchmark::State &state) {
    const bool numpy = fs::exists(kPython) && run({kPython, "-c", "import numpy"}).ok;
    const std::vector<std::string> pcaeig = {PCAEIG_BINARY, "-o", files().out("pcaeig"),
                                             files().table()};
    std::vector<double> ours, theirs, ratios, cpu;
    long peak_kb = 0;
    for (auto _ : state) {
        if (numpy) {
            const Outcome o =
                run({kPython, PEERS_DIR "/pca_parallel.py", files().table(), files().out("numpy")});
            if (!o.ok) {
                state.SkipWithError("the numpy script failed");
                return;
            }
            theirs.push_back(o.seconds);
        }
        const Outcome o = run(pcaeig);
        if (!o.ok) {
            state.SkipWithError("pcaeig failed");
            return;
        }
        ours.push_back(o.seconds);
        cpu.push_back(o.cpu_seconds);
        peak_kb = std::max(peak_kb, o.peak_kb);
        if (numpy) ratios.push_back(theirs.back() / o.seconds);
    }
    const Outcome base = run({PCAEIG_BINARY, "-o", files().out("tiny"), files().tiny()});
    const double table_kb = kRows * kCols * 8 / 1024.0;
    state.counters["pcaeig_ms"] = 1e3 * median(ours);
    state.counters["pcaeig_cpu_ms"] = 1e3 * median(cpu);
    state.counters["mem_vs_table"] = static_cast<double>(peak_kb - base.peak_kb) / table_kb;
    if (numpy) {
        state.counters["numpy_ms"] = 1e3 * median(theirs);
        state.counters["vs_numpy"] = median(ratios);
    }
    if (psych_seconds > 0) state.counters["vs_psych"] = psych_seconds / median(ours);
}

void BM_RotationCost(benchmark::State &state) {
    const std::string out = files().out("rotation");
    std::vector<double> plain, rotated, extra;
    for (auto _ : state) {
        const Outcome a = run({PCAEIG_BINARY, "-o", out, files().table()});
        const Outcome b = run(
            {PCAEIG_BINARY, "--rotate", "promax", "--components", "3", "-o", out, files().table()});
        if (!a.ok || !b.ok) {
            state.SkipWithError("pcaeig failed");
            return;
        }
        plain.push_back(a.seconds);
        rotated.push_back(b.seconds);
        extra.push_back(100 * (b.seconds / a.seconds - 1));
    }
    state.counters["plain_ms"] = 1e3 * median(plain);
    state.counters["rotated_ms"] = 1e3 * median(rotated);
    state.counters["rotation_pct"] = median(extra);
}

} // namespace

BENCHMARK(BM_Psych)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PcaeigAndNumpy)->Iterations(11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RotationCost)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
