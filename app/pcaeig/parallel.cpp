// Noise levels by parallel analysis (see parallel.h).
//
// A simulated replication never holds a whole random table: it draws a
// block of rows at a time and adds the block's sums and cross products,
// from which the cross products about the means follow at the end. Its
// memory is one block and one matrix, whatever the number of rows. The raw
// sums suffice here because random normal columns have means near zero, so
// nothing cancels.
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>

#include "normal.h"
#include "statistics.h"
#include "wishart.h"

namespace pcaeig {

namespace {

constexpr Eigen::Index kBlockRows = 128;

// Replication r starts its generator's counter at a point mixed from the
// seed and r (the mixing is one to one, so no two replications start
// alike); two streams of k numbers overlap by a chance of about k^2 / 2^64.
uint64_t stream_start(uint64_t seed, int replication) {
    const uint64_t seeded = SplitMix64(seed)();
    return SplitMix64(seeded ^ static_cast<uint64_t>(replication))();
}

// The cross products about the column means of a random n x p table,
// drawn row by row; the lower triangle is set.
Matrix simulated_cross_products(NormalSource &normal, Eigen::Index n, Eigen::Index p) {
    Matrix block(p, kBlockRows); // a column per row of the table
    Matrix cross = Matrix::Zero(p, p);
    Eigen::VectorXd sums = Eigen::VectorXd::Zero(p);
    for (Eigen::Index done = 0; done < n; done += kBlockRows) {
        const Eigen::Index rows = std::min(kBlockRows, n - done);
        for (double &v : std::span(block.data(), static_cast<size_t>(p * rows))) v = normal();
        auto drawn = block.leftCols(rows);
        cross.selfadjointView<Eigen::Lower>().rankUpdate(drawn);
        sums += drawn.rowwise().sum();
    }
    return cross - sums * sums.transpose() / static_cast<double>(n);
}

// The roots in percent of one random table's matrix.
std::vector<double> replicate(const NoiseRequest &rq, int replication) {
    const auto p = static_cast<Eigen::Index>(rq.cols);
    const auto n = static_cast<Eigen::Index>(rq.rows);
    NormalSource normal(stream_start(rq.seed, replication));
    // With fewer rows than columns plus one the cross products are singular
    // and Bartlett's decomposition does not exist, so those tables are drawn
    // row by row; they are small.
    const bool bartlett = !rq.simulate && n - 1 >= p;
    const Matrix cross = bartlett ? wishart_lower(normal, p, static_cast<double>(n - 1))
                                  : simulated_cross_products(normal, n, p);
    // Covariances, then the correlations or the table's scale.
    Matrix m = cross / static_cast<double>(n - 1);
    const Eigen::VectorXd scale = rq.spread.empty()
                                      ? Eigen::VectorXd(m.diagonal().cwiseSqrt().cwiseInverse())
                                      : Eigen::Map<const Eigen::VectorXd>(rq.spread.data(), p);
    m = scale.asDiagonal() * m * scale.asDiagonal();
    return percent_roots(m);
}

} // namespace

double percentile_of_sorted(const std::vector<double> &sorted, double q) {
    const double position = q / 100.0 * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(position));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = position - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

unsigned threads_to_run(unsigned asked) {
    return asked ? asked : std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::vector<double>> random_roots(const NoiseRequest &rq) {
    const int reps = rq.replications;
    std::vector<std::vector<double>> roots(static_cast<size_t>(reps));
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::exception_ptr failure;

    auto work = [&] {
        for (int r; (r = next.fetch_add(1)) < reps;) {
            try {
                roots[static_cast<size_t>(r)] = replicate(rq, r);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
            }
            if (done.fetch_add(1) + 1 == reps) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    };
    const unsigned threads = std::min(threads_to_run(rq.threads), static_cast<unsigned>(reps));
    std::vector<std::jthread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                                  [&] { return done.load() == reps; }))
            if (rq.progress) rq.progress(done.load());
    }
    pool.clear();
    if (failure) std::rethrow_exception(failure);
    return roots;
}

NoiseLevels noise_summary(const NoiseRequest &rq) {
    const int reps = rq.replications;
    const std::vector<std::vector<double>> roots = random_roots(rq);
    NoiseLevels levels{.mean = std::vector<double>(rq.cols),
                       .percentile = std::vector<double>(rq.cols),
                       .q = rq.percentile.value_or(kDefaultPercentile)};
    std::vector<double> column(static_cast<size_t>(reps));
    for (size_t k = 0; k < rq.cols; ++k) {
        double sum = 0;
        for (size_t r = 0; r < column.size(); ++r) sum += column[r] = roots[r][k];
        levels.mean[k] = sum / static_cast<double>(reps);
        std::sort(column.begin(), column.end());
        levels.percentile[k] = percentile_of_sorted(column, levels.q);
    }
    return levels;
}

std::vector<double> noise_levels(const NoiseRequest &rq) {
    NoiseLevels levels = noise_summary(rq);
    return rq.percentile ? std::move(levels.percentile) : std::move(levels.mean);
}

} // namespace pcaeig
