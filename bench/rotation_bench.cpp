// The rotation and the loadings table on a wide analysis: 1,000 variables
// and 10 kept components, loadings of ten clusters with some spill-over
// between them. Each benchmark reports the time of one rotation with the
// table of its loadings; goal: at most 1 ms (the CPU column, which other
// work on the machine does not inflate).
#include <random>

#include <Eigen/QR>
#include <benchmark/benchmark.h>

#include "loadingstable.h"
#include "rotation.h"

namespace {

using namespace pcaeig;

constexpr int kVariables = 1000, kComponents = 10;

struct Analysis {
    Matrix loadings;
    std::vector<std::string> names;
};

// Loadings of a principal-component analysis as they come: each cluster
// spread over the components, not aligned with them.
const Analysis &analysis() {
    static const Analysis a = [] {
        std::mt19937_64 engine(38);
        std::normal_distribution<double> normal(0, 0.1);
        Matrix simple = Matrix::Zero(kVariables, kComponents);
        for (int j = 0; j < kVariables; ++j) {
            for (int c = 0; c < kComponents; ++c) simple(j, c) = normal(engine);
            simple(j, j % kComponents) += 0.7;
        }
        const Matrix turn =
            Eigen::HouseholderQR<Matrix>(Matrix::Random(kComponents, kComponents)).householderQ();
        Analysis out{simple * turn, {}};
        for (int j = 0; j < kVariables; ++j) out.names.push_back("item" + std::to_string(j + 1));
        return out;
    }();
    return a;
}

void BM_RotateAndTable(benchmark::State &state) {
    const Rotation how = static_cast<Rotation>(state.range(0));
    const Analysis &a = analysis();
    for (auto _ : state) {
        const Rotated r = rotate(a.loadings, how);
        const std::string table = loadings_table({.loadings = r.loadings,
                                                  .correlations = r.correlations,
                                                  .names = a.names,
                                                  .rotation = how,
                                                  .cutoff = 0.45});
        benchmark::DoNotOptimize(table.data());
    }
    state.SetLabel(rotation_name(how));
}

} // namespace

BENCHMARK(BM_RotateAndTable)
    ->Arg(static_cast<int>(Rotation::varimax))
    ->Arg(static_cast<int>(Rotation::promax))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
