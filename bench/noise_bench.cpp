// pcaeig's noise levels alone, in the process: 100 random matrices of a
// 10,000 x 200 table drawn directly (Bartlett's decomposition) against the
// same number of tables simulated row by row (--simulate), paired round by
// round. Counters: drawn_ms, simulated_ms and their ratio vs_simulated
// (the median of the rounds' ratios). Goal: vs_simulated at least 10.
// Also 5,000 x 50, the table of pcaeig_bench, to show what the noise
// levels leave of its whole-process time.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "parallel.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double seconds_of(const pcaeig::NoiseRequest &rq) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(pcaeig::noise_levels(rq));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NoiseDrawnVsSimulated(benchmark::State &state) {
    pcaeig::NoiseRequest rq;
    rq.rows = static_cast<size_t>(state.range(0));
    rq.cols = static_cast<size_t>(state.range(1));
    rq.replications = 100;
    std::vector<double> drawn, simulated, ratios;
    for (auto _ : state) {
        rq.simulate = true;
        simulated.push_back(seconds_of(rq));
        rq.simulate = false;
        drawn.push_back(seconds_of(rq));
        ratios.push_back(simulated.back() / drawn.back());
    }
    state.counters["drawn_ms"] = 1e3 * median(drawn);
    state.counters["simulated_ms"] = 1e3 * median(simulated);
    state.counters["vs_simulated"] = median(ratios);
}

} // namespace

BENCHMARK(BM_NoiseDrawnVsSimulated)
    ->Args({10000, 200})
    ->Args({5000, 50})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
