// The principal components and the noise levels on tables whose results are
// known in closed form, and the rules that make the output deterministic.
#include "parallel.h"
#include "statistics.h"

#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

namespace {

using pcaeig::Components;
using pcaeig::Table;

Table table(size_t cols, std::vector<double> values) {
    Table t;
    t.cols = cols;
    t.rows = values.size() / cols;
    t.values = std::move(values);
    for (size_t j = 0; j < cols; ++j) t.names.push_back(std::to_string(j + 1));
    return t;
}

Components analyse(Table t, bool covariance = false) {
    std::vector<double> spread;
    return pcaeig::principal_components(pcaeig::association_matrix(t, covariance, spread));
}

// Two variables with correlation r: roots 1 + r and 1 - r (50 (1 ± r)
// percent), loadings ±sqrt((1 ± r) / 2). In the second component both
// loadings are equally large, so the first is the positive one.
TEST(Statistics, TwoVariablesWithCorrelationR) {
    const Table t = table(2, {1, 2, 2, 1, 3, 5, 4, 3, 5, 4});
    // r from its definition: x = 1..5, y = 2 1 5 3 4, both with mean 3 and
    // squared deviations adding up to 10.
    const double r = (-2 * -1 + -1 * -2 + 0 * 2 + 1 * 0 + 2 * 1) / 10.0;
    const Components c = analyse(t);
    ASSERT_EQ(c.roots.size(), 2u);
    EXPECT_NEAR(c.roots[0], 50 * (1 + r), 1e-12);
    EXPECT_NEAR(c.roots[1], 50 * (1 - r), 1e-12);
    const double a = std::sqrt((1 + r) / 2), b = std::sqrt((1 - r) / 2);
    EXPECT_NEAR(c.loadings(0, 0), a, 1e-12);
    EXPECT_NEAR(c.loadings(1, 0), a, 1e-12);
    EXPECT_NEAR(c.loadings(0, 1), b, 1e-12);
    EXPECT_NEAR(c.loadings(1, 1), -b, 1e-12);
}

// Uncorrelated columns of variance 4/3 and 16/3: the covariance roots are
// 80 and 20 percent along the columns, while the correlation roots are
// equal; in either case each component's largest loading is positive, also
// where the data would give it negative.
TEST(Statistics, CovarianceKeepsTheVariancesAndSignsAreFixed) {
    const std::vector<double> v = {-1, -2, 1, -2, -1, 2, 1, 2};
    const Components cov = analyse(table(2, v), true);
    EXPECT_NEAR(cov.roots[0], 80, 1e-12);
    EXPECT_NEAR(cov.roots[1], 20, 1e-12);
    EXPECT_NEAR(cov.loadings(1, 0), std::sqrt(16.0 / 3), 1e-12);
    EXPECT_NEAR(cov.loadings(0, 0), 0, 1e-12);
    EXPECT_NEAR(cov.loadings(0, 1), std::sqrt(4.0 / 3), 1e-12);
    const Components cor = analyse(table(2, v));
    EXPECT_NEAR(cor.roots[0], 50, 1e-12);
    EXPECT_NEAR(cor.roots[1], 50, 1e-12);
    for (int k = 0; k < 2; ++k)
        EXPECT_GT(cor.loadings.col(k).maxCoeff(), -cor.loadings.col(k).minCoeff() - 1e-12);
}

// Dividing by the spreads can make another loading the largest: the sign
// follows the loadings written, not the eigenvector.
TEST(Statistics, CovarianceSignFollowsTheLoadingsWritten) {
    Components c;
    c.loadings.resize(2, 1);
    c.loadings << -0.5, 0.9;
    pcaeig::loadings_as_correlations(c, {0.1, 10});
    EXPECT_NEAR(c.loadings(0, 0), 5, 1e-12);
    EXPECT_NEAR(c.loadings(1, 0), -0.09, 1e-12);
}

TEST(Statistics, ConstantOrHugeColumnsAreRefusedByName) {
    Table constant = table(2, {1, 5, 2, 5, 3, 5});
    constant.names = {"\"a\"", "\"b\""};
    std::vector<double> spread;
    try {
        pcaeig::association_matrix(constant, false, spread);
        ADD_FAILURE() << "constant column taken";
    } catch (const pcaeig::TableError &e) {
        EXPECT_STREQ(e.what(), "column \"b\" is constant: it has no variance to analyse");
    }
    Table huge = table(2, {1, 1e308, 2, -1e308, 3, 1e308});
    EXPECT_THROW(pcaeig::association_matrix(huge, true, spread), pcaeig::TableError);
}

pcaeig::NoiseRequest request(unsigned threads) {
    pcaeig::NoiseRequest rq;
    rq.rows = 150;
    rq.cols = 7;
    rq.replications = 40;
    rq.seed = 5;
    rq.threads = threads;
    return rq;
}

// The seed alone decides the noise levels, not the number of threads; the
// levels are percent roots, so they fall from first to last and the means
// add up to 100.
TEST(ParallelAnalysis, SameSeedSameLevelsOnAnyNumberOfThreads) {
    const std::vector<double> one = pcaeig::noise_levels(request(1));
    EXPECT_EQ(pcaeig::noise_levels(request(3)), one);
    EXPECT_NEAR(std::accumulate(one.begin(), one.end(), 0.0), 100, 1e-9);
    EXPECT_TRUE(std::is_sorted(one.rbegin(), one.rend()));
    pcaeig::NoiseRequest other = request(2);
    other.seed = 6;
    EXPECT_NE(pcaeig::noise_levels(other), one);
    pcaeig::NoiseRequest high = request(2);
    high.percentile = 95;
    const std::vector<double> p95 = pcaeig::noise_levels(high);
    EXPECT_GT(p95[0], one[0]); // the largest root's 95th percentile lies above its mean
}

// In the covariance mode the random columns take the table's spreads: with
// standard deviations 1 and 10 the first root holds about 100/101 of the
// variance.
TEST(ParallelAnalysis, CovarianceNoiseKeepsTheSpreads) {
    pcaeig::NoiseRequest rq = request(2);
    rq.cols = 2;
    rq.spread = {1, 10};
    const std::vector<double> noise = pcaeig::noise_levels(rq);
    EXPECT_NEAR(noise[0], 100.0 * 100 / 101, 0.5);
    EXPECT_NEAR(noise[0] + noise[1], 100, 1e-9);
}

TEST(ParallelAnalysis, PercentileInterpolatesBetweenRanks) {
    const std::vector<double> v = {1, 2, 4, 8};
    EXPECT_EQ(pcaeig::percentile_of_sorted(v, 0), 1);
    EXPECT_EQ(pcaeig::percentile_of_sorted(v, 100), 8);
    EXPECT_EQ(pcaeig::percentile_of_sorted(v, 50), 3);
    EXPECT_DOUBLE_EQ(pcaeig::percentile_of_sorted(v, 90), 6.8);
    EXPECT_EQ(pcaeig::percentile_of_sorted({7}, 95), 7);
}

} // namespace
