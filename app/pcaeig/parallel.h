// Noise levels by parallel analysis: the roots, in percent, of the same
// matrix (correlation or covariance) made from random normal tables of the
// table's shape, summarised per root over the replications by their mean
// or by a percentile.
//
// A replication does not draw the random table itself but the table's
// cross-product matrix, which has a Wishart distribution (wishart.h): the
// same matrices in distribution at a cost that does not grow with the rows.
// `simulate` asks for the tables row by row instead, to compare the two.
//
// Replication r draws its numbers from a generator of its own, seeded from
// the seed and r alone, and the summary takes the replications in their
// order, so the result depends on the seed and not on how many threads ran
// the replications (normal.h draws the numbers).
#ifndef PCAEIG_PARALLEL_H
#define PCAEIG_PARALLEL_H

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pcaeig {

struct NoiseRequest {
    size_t rows = 0, cols = 0;
    int replications = 100;
    uint64_t seed = 0;
    std::optional<double> percentile; // 0 to 100; the mean without it
    // For the covariance mode, each column's standard deviation: the random
    // columns get the table's spreads. Empty for the correlation mode.
    std::vector<double> spread;
    bool simulate = false; // draw every row of every random table
    unsigned threads = 0;  // 0: one per core
    // Called now and then on the calling thread with the replications done.
    std::function<void(int done)> progress;
};

// The threads asked for, or one per core when none were.
unsigned threads_to_run(unsigned asked);

// Each replication's roots in percent, largest first, in replication order.
std::vector<std::vector<double>> random_roots(const NoiseRequest &request);

// The noise level of each root both ways: the mean over the replications
// and their percentile (the one asked for, else the 95th).
constexpr double kDefaultPercentile = 95;
struct NoiseLevels {
    std::vector<double> mean, percentile;
    double q = kDefaultPercentile; // the percentile given
};
NoiseLevels noise_summary(const NoiseRequest &request);

// The levels the request asks for: its percentile, or the mean without one.
std::vector<double> noise_levels(const NoiseRequest &request);

// The q-th percentile (0 to 100) of sorted values, interpolating linearly
// between the two nearest ranks.
double percentile_of_sorted(const std::vector<double> &sorted, double q);

} // namespace pcaeig

#endif
