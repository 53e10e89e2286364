// The eigenvalues by root-free QR steps against the library's solver, on
// matrices that test its splitting, shifts and scaling.
#include "symmetricroots.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <Eigen/Eigenvalues>
#include <gtest/gtest.h>

namespace {

using Eigen::MatrixXd;

// Fills a rows by cols table with standard normal draws, centres the columns and scales the
// cross-product to a unit diagonal. With rows below cols, e.g. 12 by 40, the centred rank is at
// most 11, so the matrix is singular.
MatrixXd random_correlation(std::mt19937_64 &engine, int rows, int cols) {
    std::normal_distribution<double> normal;
    MatrixXd x(rows, cols);
    for (double &v : x.reshaped()) v = normal(engine);
    const MatrixXd centred = x.rowwise() - x.colwise().mean();
    const MatrixXd cov = centred.transpose() * centred;
    const Eigen::VectorXd scale = cov.diagonal().cwiseSqrt().cwiseInverse();
    return scale.asDiagonal() * cov * scale.asDiagonal();
}

// Wilkinson's matrix W+ of order 2k + 1: pairs of nearly equal roots.
MatrixXd wilkinson(int k) {
    // Order n = 2k + 1; for k = 10 the diagonal runs 10, 9, ..., 0, ..., 10, with ones beside it.
    const int n = 2 * k + 1;
    MatrixXd m = MatrixXd::Zero(n, n);
    for (int i = 0; i < n; ++i) {
        m(i, i) = std::abs(k - i);
        if (i + 1 < n) m(i, i + 1) = m(i + 1, i) = 1;
    }
    return m;
}

TEST(SymmetricRoots, AgreeWithTheLibrarySolver) {
    // All random cases share this engine, so their matrices depend on the order the cases are
    // built.
    std::mt19937_64 engine(7);
    const struct {
        std::string name;
        std::function<MatrixXd()> make;
    } cases[] = {
        {"1 x 1", [] { return MatrixXd::Constant(1, 1, -3.5); }},
        {"2 x 2",
         [] {
             return MatrixXd{{2, 1}, {1, 2}};
         }},
        {"zero", [] { return MatrixXd::Zero(6, 6); }},
        {"identity", [] { return MatrixXd::Identity(40, 40); }},
        {"diagonal", [] { return MatrixXd(Eigen::VectorXd::LinSpaced(9, -4, 4).asDiagonal()); }},
        {"rank one", [] { return MatrixXd::Ones(30, 30); }},
        {"Wilkinson 21", [] { return wilkinson(10); }},
        {"correlation 50", [&] { return random_correlation(engine, 5000, 50); }},
        {"singular correlation", [&] { return random_correlation(engine, 12, 40); }},
        {"huge scale", [&] { return MatrixXd(1e200 * random_correlation(engine, 100, 20)); }},
        {"tiny scale", [&] { return MatrixXd(1e-200 * random_correlation(engine, 100, 20)); }},
        {"graded",
         [&] {
             const Eigen::VectorXd g =
                 Eigen::VectorXd::LinSpaced(25, 0, -12).unaryExpr([](double e) {
                     return std::pow(10.0, e);
                 });
             // The scaling runs from 1 down to 1e-12, so the entries span 24 orders of magnitude.
             return MatrixXd(g.asDiagonal() * random_correlation(engine, 200, 25) * g.asDiagonal());
         }},
    };
    for (const auto &c : cases) {
        const MatrixXd m = c.make();
        // The library solver returns the roots in ascending order, so symmetric_roots must use the
        // same order.
        const Eigen::VectorXd expected =
            Eigen::SelfAdjointEigenSolver<MatrixXd>(m, Eigen::EigenvaluesOnly).eigenvalues();
        const Eigen::VectorXd roots = pcaeig::symmetric_roots(m);
        ASSERT_EQ(roots.size(), expected.size()) << c.name;
        // The tolerance scales with the largest root and the order; e.g. the 40 by 40 identity
        // allows 1e-13 * 1 * 40 = 4e-12.
        const double tolerance = 1e-13 * std::max(1.0, expected.cwiseAbs().maxCoeff()) * m.rows();
        for (Eigen::Index k = 0; k < roots.size(); ++k)
            EXPECT_NEAR(roots[k], expected[k], tolerance) << c.name << ", root " << k;
    }
}

TEST(SymmetricRoots, EmptyMatrixHasNoRoots) {
    EXPECT_EQ(pcaeig::symmetric_roots(MatrixXd(0, 0)).size(), 0);
}

// The lower triangle alone is read, as by the library's solver.
TEST(SymmetricRoots, ReadsTheLowerTriangle) {
    // If the 99 were read, the roots would differ; from the lower triangle, [[2, 1], [1, 2]] has
    // roots 1 and 3.
    const MatrixXd lower{{2, 99}, {1, 2}};
    const Eigen::VectorXd roots = pcaeig::symmetric_roots(lower);
    EXPECT_NEAR(roots[0], 1, 1e-15);
    EXPECT_NEAR(roots[1], 3, 1e-15);
}

} // namespace
