// Rotation of the kept components: what must hold for any loadings (the
// rotated loadings explain what the unrotated ones did, orthogonal stays
// orthogonal, the order and signs are the file's), and that the score map
// agrees with the loadings. The numbers themselves are checked against R
// in rotation_reference_test.cpp.
#include "rotation.h"

#include <gtest/gtest.h>

#include "loadingstable.h"

namespace {

using namespace pcaeig;

// Two clusters of variables, not aligned with the unrotated components.
Matrix two_clusters() {
    Matrix l(6, 2);
    l << 0.70, 0.40, 0.75, 0.35, 0.65, 0.45, 0.55, -0.55, 0.60, -0.50, 0.50, -0.60;
    return l;
}

Matrix three_components() {
    Matrix l(7, 3);
    l << 0.8, 0.3, 0.1, 0.7, 0.4, -0.2, 0.6, -0.5, 0.3, 0.5, -0.6, 0.2, 0.4, 0.2, 0.7, 0.3, 0.1,
        0.8, 0.6, 0.5, 0.1;
    return l;
}

TEST(Rotation, NoneAndOneColumnLeaveTheLoadings) {
    const Matrix l = two_clusters();
    const Rotated none = rotate(l, Rotation::none);
    EXPECT_EQ(none.loadings, l);
    EXPECT_TRUE(none.correlations.isIdentity(0));
    const Rotated one = rotate(l.leftCols(1), Rotation::promax);
    EXPECT_EQ(one.loadings, l.leftCols(1));
    EXPECT_TRUE(one.score_map.isIdentity(0));
}

// Whatever the rotation: the communalities stay, the components come
// largest first with their largest loading positive, and the structure
// (the loadings times the correlations) is what the unrotated loadings
// give through the score map, so the scores agree with the loadings.
TEST(Rotation, KeepsWhatTheComponentsExplain) {
    for (const Matrix &l : {two_clusters(), three_components()}) {
        for (Rotation how : {Rotation::varimax, Rotation::promax}) {
            SCOPED_TRACE(std::string(rotation_name(how)) + " of " + std::to_string(l.cols()));
            const Rotated r = rotate(l, how);
            const std::vector<double> h2 = communalities(r.loadings, r.correlations);
            for (Eigen::Index j = 0; j < l.rows(); ++j)
                EXPECT_NEAR(h2[static_cast<size_t>(j)], l.row(j).squaredNorm(), 1e-12);
            const Eigen::VectorXd squares = r.loadings.colwise().squaredNorm();
            for (Eigen::Index c = 0; c < l.cols(); ++c) {
                if (c > 0) EXPECT_GE(squares[c - 1], squares[c]);
                Eigen::Index largest;
                r.loadings.col(c).cwiseAbs().maxCoeff(&largest);
                EXPECT_GT(r.loadings(largest, c), 0);
                EXPECT_NEAR(r.correlations(c, c), 1, 1e-12);
            }
            EXPECT_TRUE((l * r.score_map).isApprox(r.loadings * r.correlations, 1e-12));
            // The scores' correlations: the map's cross products.
            EXPECT_TRUE((r.score_map.transpose() * r.score_map).isApprox(r.correlations, 1e-12));
            if (how == Rotation::varimax) EXPECT_TRUE(r.correlations.isIdentity(0));
        }
    }
}

// Varimax makes each variable load on one component of the two clusters,
// and so does promax, whose components then correlate.
TEST(Rotation, SeparatesTheClusters) {
    const Rotated v = rotate(two_clusters(), Rotation::varimax);
    const Rotated p = rotate(two_clusters(), Rotation::promax);
    for (Eigen::Index j = 0; j < 6; ++j) {
        const Eigen::Index major = j < 3 ? 0 : 1; // the first cluster explains more
        EXPECT_GT(std::abs(v.loadings(j, major)), 0.75) << j;
        EXPECT_LT(std::abs(v.loadings(j, 1 - major)), 0.3) << j;
        EXPECT_GT(std::abs(p.loadings(j, major)), 3 * std::abs(p.loadings(j, 1 - major))) << j;
    }
    EXPECT_GT(std::abs(p.correlations(0, 1)), 0.05);
}

// A variable with no loading at all stays at zero and spoils nothing.
TEST(Rotation, AVariableWithoutLoadings) {
    Matrix l = two_clusters();
    l.row(2).setZero();
    for (Rotation how : {Rotation::varimax, Rotation::promax}) {
        const Rotated r = rotate(l, how);
        EXPECT_TRUE(r.loadings.allFinite());
        EXPECT_EQ(r.loadings.row(2).cwiseAbs().maxCoeff(), 0);
    }
}

TEST(Rotation, Names) {
    for (Rotation r : {Rotation::none, Rotation::varimax, Rotation::promax})
        EXPECT_EQ(rotation_named(rotation_name(r)), r);
    EXPECT_FALSE(rotation_named("Varimax"));
    EXPECT_FALSE(rotation_named(""));
}

} // namespace
