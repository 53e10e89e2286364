// Rotation of the leading components (see rotation.h).
#include "rotation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <Eigen/LU>
#include <Eigen/QR>
#include <Eigen/SVD>

namespace pcaeig {

namespace {

constexpr int kVarimaxIterations = 1000;
constexpr double kVarimaxTolerance = 1e-5;
constexpr double kPromaxPower = 4;

// Orders the columns by their sum of squares, largest first (equal ones
// keep their order), and signs each so that its largest loading in
// absolute value (the first of equal ones) is positive; the same changes
// are made to the correlations and to the score map.
void order_and_sign(Rotated &r) {
    const Eigen::Index k = r.loadings.cols();
    const Eigen::VectorXd squares = r.loadings.colwise().squaredNorm();
    std::vector<Eigen::Index> order(static_cast<size_t>(k));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](Eigen::Index a, Eigen::Index b) { return squares[a] > squares[b]; });
    Matrix change = Matrix::Zero(k, k);
    for (Eigen::Index to = 0; to < k; ++to) {
        const Eigen::Index from = order[static_cast<size_t>(to)];
        Eigen::Index largest;
        r.loadings.col(from).cwiseAbs().maxCoeff(&largest);
        change(from, to) = r.loadings(largest, from) < 0 ? -1 : 1;
    }
    r.loadings = r.loadings * change;
    r.correlations = change.transpose() * r.correlations * change;
    r.score_map = r.score_map * change;
}

} // namespace

const char *rotation_name(Rotation r) {
    switch (r) {
    case Rotation::varimax:
        return "varimax";
    case Rotation::promax:
        return "promax";
    case Rotation::none:
        break;
    }
    return "none";
}

std::optional<Rotation> rotation_named(const std::string &name) {
    for (Rotation r : {Rotation::none, Rotation::varimax, Rotation::promax})
        if (name == rotation_name(r)) return r;
    return std::nullopt;
}

Matrix varimax(const Matrix &loadings, Matrix &rotation) {
    const Eigen::Index p = loadings.rows(), k = loadings.cols();
    rotation = Matrix::Identity(k, k);
    if (k < 2) return loadings;
    // Kaiser's normalisation: every variable counts alike, whatever its
    // communality. A variable with no loading at all stays as it is.
    Eigen::VectorXd scale = loadings.rowwise().norm();
    for (double &s : scale)
        if (s == 0) s = 1;
    const Matrix x = scale.cwiseInverse().asDiagonal() * loadings;
    // The working matrices are kept from one iteration to the next: taken
    // afresh, a wide table's would cost more in page faults than in sums.
    Matrix z(p, k), target(p, k), b(k, k);
    double criterion = 0;
    for (int i = 0; i < kVarimaxIterations; ++i) {
        z.noalias() = x * rotation;
        const Eigen::RowVectorXd column_squares =
            z.colwise().squaredNorm() / static_cast<double>(p);
        target = z.array().cube().matrix() - z * column_squares.asDiagonal();
        b.noalias() = x.transpose() * target;
        Eigen::JacobiSVD<Matrix> svd(b, Eigen::ComputeFullU | Eigen::ComputeFullV);
        rotation = svd.matrixU() * svd.matrixV().transpose();
        const double past = criterion;
        criterion = svd.singularValues().sum();
        if (criterion < past * (1 + kVarimaxTolerance)) break;
    }
    return scale.asDiagonal() * (x * rotation);
}

Rotated rotate(const Matrix &loadings, Rotation how) {
    const Eigen::Index k = loadings.cols();
    Rotated r{.loadings = loadings,
              .correlations = Matrix::Identity(k, k),
              .score_map = Matrix::Identity(k, k)};
    if (how == Rotation::none || k < 2) return r;
    Matrix turn;
    const Matrix v = varimax(loadings, turn);
    if (how == Rotation::varimax) {
        r.loadings = v;
        r.score_map = turn;
    } else {
        // The target: each loading raised to the power, keeping its sign;
        // the least-squares fit to it, its columns rescaled so that the
        // components keep unit variance.
        const Matrix target = v.array() * v.array().abs().pow(kPromaxPower - 1);
        Matrix fit = v.colPivHouseholderQr().solve(target);
        const Eigen::VectorXd d = (fit.transpose() * fit).inverse().diagonal();
        fit = fit * d.cwiseSqrt().asDiagonal();
        r.loadings = v * fit;
        const Matrix whole = turn * fit;
        const Matrix inverse = whole.inverse();
        r.correlations = inverse * inverse.transpose();
        // The rotated scores are the unrotated ones times the inverse
        // transpose of the rotation: they then correlate with the
        // variables as the structure matrix says.
        r.score_map = inverse.transpose();
    }
    order_and_sign(r);
    return r;
}

} // namespace pcaeig
