// Running means and centred cross products (see moments.h).
#include "moments.h"

#include <algorithm>
#include <cmath>

namespace pcaeig {

size_t rows_per_block(size_t cols) {
    constexpr size_t kBlockValues = size_t{1} << 12, kMinBlockRows = 16;
    return std::max(kMinBlockRows, kBlockValues / std::max<size_t>(cols, 1));
}

namespace {

// The power of two that brings `largest` near 1; the origin's when the
// column does not vary yet. A column on an everyday scale is left as it
// is, so that a later row far larger than the first ones cannot overflow
// for its sake.
double power_near_one(double largest, double origin) {
    const double size = largest > 0 ? largest : std::abs(origin);
    constexpr double kEveryday = 0x1p100;
    if (!(size > 0) || !std::isfinite(size) || (size >= 1 / kEveryday && size <= kEveryday))
        return 1;
    int exponent;
    std::frexp(size, &exponent);
    return std::ldexp(1.0, std::clamp(-exponent, -1000, 1000));
}

} // namespace

Matrix Moments::cross_products() const {
    const Eigen::VectorXd inverse = scale.cwiseInverse();
    return inverse.asDiagonal() * Matrix(cross.selfadjointView<Eigen::Lower>()) *
           inverse.asDiagonal();
}

void Moments::add_rows(const double *values, size_t count) {
    if (count == 0) return;
    const Eigen::Index p = origin.size();
    const Eigen::Map<const decltype(centred_)> x(values, static_cast<Eigen::Index>(count), p);
    auto &centred = centred_;
    if (rows == 0) {
        origin = x.row(0).transpose();
        cross.setZero(p, p);
        centred = x.rowwise() - origin.transpose();
        const Eigen::VectorXd largest = centred.cwiseAbs().colwise().maxCoeff().transpose();
        for (Eigen::Index j = 0; j < p; ++j) scale[j] = power_near_one(largest[j], origin[j]);
    }
    centred = (x.rowwise() - origin.transpose()).array().rowwise() * scale.transpose().array();
    const Eigen::VectorXd block_mean = centred.colwise().mean().transpose();
    centred.rowwise() -= block_mean.transpose();
    const double n = static_cast<double>(rows), nb = static_cast<double>(count);
    const Eigen::VectorXd delta = block_mean - mean_from_origin;
    cross.selfadjointView<Eigen::Lower>().rankUpdate(centred.transpose());
    cross.selfadjointView<Eigen::Lower>().rankUpdate(delta, n * nb / (n + nb));
    mean_from_origin += delta * (nb / (n + nb));
    rows += count;
}

void Moments::merge(const Moments &other) {
    if (other.rows == 0) return;
    if (rows == 0) {
        origin = other.origin;
        scale = other.scale;
        mean_from_origin = other.mean_from_origin;
        cross = other.cross;
        rows = other.rows;
        return;
    }
    // Both origins are rows of the table, so their difference is of the
    // order of the spread and exact where the offset is large. The other
    // scale is brought to this one by a power of two, exactly.
    const Eigen::VectorXd to_this = scale.cwiseQuotient(other.scale);
    const Eigen::VectorXd delta = (other.origin - origin).cwiseProduct(scale) +
                                  (other.mean_from_origin.cwiseProduct(to_this) - mean_from_origin);
    const double n = static_cast<double>(rows), m = static_cast<double>(other.rows);
    if ((to_this.array() == 1).all())
        cross.triangularView<Eigen::Lower>() += other.cross;
    else
        cross.triangularView<Eigen::Lower>() +=
            (to_this * to_this.transpose()).cwiseProduct(other.cross);
    cross.selfadjointView<Eigen::Lower>().rankUpdate(delta, n * m / (n + m));
    mean_from_origin += delta * (m / (n + m));
    rows += other.rows;
}

void Moments::drop(size_t k) {
    const auto j = static_cast<Eigen::Index>(k), p = origin.size(), after = p - j - 1;
    for (Eigen::VectorXd *v : {&origin, &scale, &mean_from_origin}) {
        v->segment(j, after) = v->tail(after).eval();
        v->conservativeResize(p - 1);
    }
    if (rows == 0) return;
    cross.block(j, 0, after, p) = cross.bottomRows(after).eval();
    cross.block(0, j, p, after) = cross.rightCols(after).eval();
    cross.conservativeResize(p - 1, p - 1);
}

} // namespace pcaeig
