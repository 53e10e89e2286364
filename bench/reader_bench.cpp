// Reading speed of eigen-analysis files: scanfile on a 1600-variable file
// (about 25 MB), the straightforward fgets + sscanf("%f%n") loop on the same
// file as the reference, and the whole pcaview process reading the file,
// showing it once, and saving its picture and showing it again.
//
// The reference runs first; scanfile's benchmark then reports its speed as
// a multiple of the reference measured in this same run (counter vs_sscanf).
// Goals: at least 400 MB/s, at least 5 times the reference, the whole
// process within 100 ms, also when it saves the picture and shows the file
// again.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "eig_files.h"
#include "pcaview.h"

namespace fs = std::filesystem;

namespace {

constexpr int kVariables = 1600;

class BenchFile {
  public:
    BenchFile() {
        std::string pattern = (fs::temp_directory_path() / "reader_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::perror("mkdtemp");
        dir_ = pattern;
        path_ = (dir_ / "big.eig").string();
        size_ = write_eig_file(path_, kVariables);
        if (size_ == 0) std::perror(path_.c_str());
    }
    ~BenchFile() { fs::remove_all(dir_); }

    const std::string &path() const { return path_; }
    const fs::path &dir() const { return dir_; }
    int64_t size() const { return size_; }

  private:
    fs::path dir_;
    std::string path_;
    int64_t size_ = 0;
};

const BenchFile &bench_file() {
    static const BenchFile file;
    return file;
}

// Processor time of this process: the speeds and their ratio stay honest
// when other work shares the machine.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Speed of the reference loop, measured by its benchmark earlier in the run.
double reference_mb_per_s = 0;

double mb_per_s(int64_t bytes, double seconds) {
    return static_cast<double>(bytes) / 1e6 / seconds;
}

// The loop the reader replaces: each call starts at the line's current
// position and measures the rest of the line again.
int64_t read_with_sscanf(const std::string &path, std::vector<float> &values) {
    FILE *in = std::fopen(path.c_str(), "r");
    if (!in) return 0;
    std::vector<char> line(16384);
    int64_t count = 0;
    while (std::fgets(line.data(), static_cast<int>(line.size()), in)) {
        size_t pos = 0;
        float value;
        int n;
        while (std::sscanf(line.data() + pos, "%f%n", &value, &n) == 1) {
            values[static_cast<size_t>(count++ % kVariables)] = value;
            pos += static_cast<size_t>(n);
        }
    }
    std::fclose(in);
    return count;
}

void BM_SscanfLoop(benchmark::State &state) {
    const BenchFile &file = bench_file();
    std::vector<float> values(kVariables);
    double elapsed = 0;
    for (auto _ : state) {
        const double start = cpu_seconds();
        benchmark::DoNotOptimize(read_with_sscanf(file.path(), values));
        elapsed += cpu_seconds() - start;
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    reference_mb_per_s = mb_per_s(state.iterations() * file.size(), elapsed);
    state.counters["MB_per_s"] = reference_mb_per_s;
}

void BM_Scanfile(benchmark::State &state) {
    const BenchFile &file = bench_file();
    std::string path = file.path();
    double elapsed = 0;
    for (auto _ : state) {
        const double start = cpu_seconds();
        scanfile(path.data());
        benchmark::DoNotOptimize(loa[kVariables - 1][kVariables - 1]);
        deallocate();
        elapsed += cpu_seconds() - start;
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    const double speed = mb_per_s(state.iterations() * file.size(), elapsed);
    state.counters["MB_per_s"] = speed;
    if (reference_mb_per_s > 0) state.counters["vs_sscanf"] = speed / reference_mb_per_s;
}

// Runs pcaview in the file's directory with `args`, `keys` on its standard
// input and RIR20DRV=memory; gives the processor time it used, in seconds
// (negative when it failed).
double run_pcaview(const BenchFile &file, std::vector<const char *> args, const char *keys) {
    const fs::path key_file = file.dir() / "keys";
    if (FILE *out = std::fopen(key_file.c_str(), "w")) {
        std::fputs(keys, out);
        std::fclose(out);
    }
    args.insert(args.begin(), PCAVIEW_BINARY);
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        const int in = open(key_file.c_str(), O_RDONLY);
        if (null < 0 || in < 0 || chdir(file.dir().c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(null, 1);
        dup2(null, 2);
        setenv("RIR20DRV", "memory", 1);
        execv(PCAVIEW_BINARY, const_cast<char **>(args.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Processor time per run of the one-show reference below, for the ratio.
double one_show_cpu_ms = 0;

// The whole program on the file, as a user starts it: wall time, and the
// processor time the program itself used (counter child_cpu_ms). -g0 reads
// the file and draws nothing; -g6 with Return shows it once (the reference
// of the next); -g6 with 's' shows it, saves the picture and shows it
// again, which reuses the data read for the first showing (vs_one_show:
// how much that costs beyond one showing).
void BM_PcaviewProcess(benchmark::State &state, std::vector<const char *> args, const char *keys) {
    const BenchFile &file = bench_file();
    args.push_back(file.path().c_str());
    double child_cpu = 0;
    for (auto _ : state) {
        const double cpu = run_pcaview(file, args, keys);
        if (cpu < 0) state.SkipWithError("pcaview failed");
        child_cpu += cpu;
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    const double ms = 1e3 * child_cpu / static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = ms;
    if (keys[0] == '\r') one_show_cpu_ms = ms;
    if (keys[0] == 's' && one_show_cpu_ms > 0) state.counters["vs_one_show"] = ms / one_show_cpu_ms;
}

} // namespace

BENCHMARK(BM_SscanfLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Scanfile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PcaviewProcess, read_only, {"-g0"}, "")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PcaviewProcess, show_once, {"-g6"}, "\r")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_PcaviewProcess, save_and_show_again, {"-g6"}, "s")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_MAIN();
