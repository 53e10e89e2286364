// Reading speed of eigen-analysis files: scanfile on a 1600-variable file
// (about 25 MB), the straightforward fgets + sscanf("%f%n") loop on the same
// file as the reference, and the whole `pcaview -g0 file` process.
//
// The reference runs first; scanfile's benchmark then reports its speed as
// a multiple of the reference measured in this same run (counter vs_sscanf).
// Goals: at least 400 MB/s, at least 5 times the reference, and the whole
// process within 100 ms.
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

// The whole program on the file, as a user starts it: wall time, and the
// processor time the program itself used (counter child_cpu_ms).
void BM_PcaviewProcess(benchmark::State &state) {
    const BenchFile &file = bench_file();
    double child_cpu = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null < 0 || chdir(file.dir().c_str()) != 0) _exit(127);
            dup2(null, 1);
            dup2(null, 2);
            execl(PCAVIEW_BINARY, PCAVIEW_BINARY, "-g0", file.path().c_str(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("pcaview failed");
        child_cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["child_cpu_ms"] = 1e3 * child_cpu / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_SscanfLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Scanfile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PcaviewProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
