// The random matrices of the noise levels drawn directly: the chi-square
// numbers of Bartlett's diagonal have their distribution's moments, and the
// noise roots from Wishart matrices are those of tables simulated row by
// row, within the Monte-Carlo error of both.
#include "gamma.h"
#include "parallel.h"

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

namespace {

// Shapes below 1 (k < 2) take the U^(1/a) boost, the others the plain
// method; k = 500 is the size of the diagonal of a table of many rows.
TEST(ChiSquare, MeanAndVarianceOfItsDegreesOfFreedom) {
    constexpr int kCount = 400000;
    pcaeig::NormalSource normal(11);
    for (const double k : {0.6, 1.0, 2.0, 7.0, 500.0}) {
        SCOPED_TRACE(k);
        double sum = 0, squares = 0;
        for (int i = 0; i < kCount; ++i) {
            const double x = pcaeig::chi_square_draw(normal, k);
            ASSERT_GE(x, 0);
            sum += x;
            squares += x * x;
        }
        const double mean = sum / kCount, variance = squares / kCount - mean * mean;
        // Four standard errors; the fourth central moment is 12 k^2 + 48 k.
        EXPECT_NEAR(mean, k, 4 * std::sqrt(2 * k / kCount));
        EXPECT_NEAR(variance, 2 * k, 4 * std::sqrt((8 * k * k + 48 * k) / kCount));
    }
}

struct RootMoments {
    std::vector<double> mean, variance;
};

RootMoments moments(const pcaeig::NoiseRequest &rq) {
    const auto roots = pcaeig::random_roots(rq);
    RootMoments m{std::vector<double>(rq.cols), std::vector<double>(rq.cols)};
    for (size_t k = 0; k < rq.cols; ++k) {
        double sum = 0, squares = 0;
        for (const auto &r : roots) sum += r[k];
        m.mean[k] = sum / static_cast<double>(roots.size());
        for (const auto &r : roots) squares += (r[k] - m.mean[k]) * (r[k] - m.mean[k]);
        m.variance[k] = squares / static_cast<double>(roots.size() - 1);
    }
    return m;
}

struct Shape {
    size_t rows, cols;
    bool covariance;
};

void PrintTo(const Shape &s, std::ostream *out) {
    *out << s.rows << " x " << s.cols << (s.covariance ? ", covariance" : "");
}

// Under AddressSanitizer the simulated tables run some thirty times slower
// and 10,000 of the larger shapes take many minutes; a tenth of them keeps
// the bound sound (it widens with the error), only less sharp.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kReplications = 1000;
#else
constexpr int kReplications = 10000;
#endif

class BothPaths : public ::testing::TestWithParam<Shape> {};

// The two paths draw from different seeds, so their means are independent
// and the standard error of the difference follows from both variances.
TEST_P(BothPaths, NoiseMeansAgreeWithinTheMonteCarloError) {
    const Shape shape = GetParam();
    pcaeig::NoiseRequest rq;
    rq.rows = shape.rows;
    rq.cols = shape.cols;
    rq.replications = kReplications;
    if (shape.covariance)
        for (size_t j = 0; j < shape.cols; ++j) rq.spread.push_back(1.0 + static_cast<double>(j));
    rq.seed = 1;
    const RootMoments drawn = moments(rq);
    rq.seed = 2;
    rq.simulate = true;
    const RootMoments simulated = moments(rq);
    for (size_t k = 0; k < rq.cols; ++k) {
        const double error =
            std::sqrt((drawn.variance[k] + simulated.variance[k]) / rq.replications);
        EXPECT_NEAR(drawn.mean[k], simulated.mean[k], 4 * error) << "root " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BothPaths,
                         ::testing::Values(Shape{30, 10, false}, Shape{500, 40, false},
                                           Shape{5000, 5, false}, Shape{30, 10, true}));

// Too few rows for Bartlett's decomposition: the tables are simulated, so
// the roots are those of the simulated path, number for number.
TEST(Wishart, FewRowsFallBackToTheSimulatedTables) {
    pcaeig::NoiseRequest rq;
    rq.rows = 8;
    rq.cols = 10;
    rq.replications = 20;
    const auto drawn = pcaeig::random_roots(rq);
    rq.simulate = true;
    EXPECT_EQ(drawn, pcaeig::random_roots(rq));
    rq.rows = 11;
    EXPECT_NE(drawn, pcaeig::random_roots(rq));
}

} // namespace
