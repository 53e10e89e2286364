// The principal components of a table (see statistics.h).
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <Eigen/Eigenvalues>

#include "symmetricroots.h"

namespace pcaeig {

namespace {

// Roots in percent of their sum (the trace), largest first, from the
// ascending eigenvalues the solver gives.
std::vector<double> to_percent(const Eigen::VectorXd &ascending) {
    const double total = ascending.sum();
    std::vector<double> percent(static_cast<size_t>(ascending.size()));
    for (Eigen::Index k = 0; k < ascending.size(); ++k)
        percent[static_cast<size_t>(k)] = ascending[ascending.size() - 1 - k] / total * 100.0;
    return percent;
}

// Turns a component round so that its largest loading in absolute value is
// positive (the first of equal ones).
void fix_sign(Eigen::Ref<Eigen::VectorXd> v) {
    Eigen::Index largest;
    v.cwiseAbs().maxCoeff(&largest);
    if (v[largest] < 0) v = -v;
}

} // namespace

Matrix association_matrix(Table &t, bool covariance, std::vector<double> &spread) {
    Moments m(t.cols);
    for (size_t j = 0; j < t.cols; ++j) {
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (size_t i = 0; i < t.rows; ++i) {
            low = std::min(low, t.values[i * t.cols + j]);
            high = std::max(high, t.values[i * t.cols + j]);
        }
        if (low == high)
            throw TableError("column " + t.names[j] +
                             " is constant: it has no variance to analyse");
    }
    m.add_rows(t.values.data(), t.rows);
    return association_matrix(m, t.names, covariance, spread);
}

Matrix association_matrix(const Moments &m, const std::vector<std::string> &names, bool covariance,
                          std::vector<double> &spread) {
    const Eigen::Index p = static_cast<Eigen::Index>(m.cols());
    const Eigen::VectorXd mean = m.mean();
    const double degrees = static_cast<double>(m.rows) - 1;
    // The moments' own scale keeps the products of a column on a tiny
    // scale whole; only a covariance has to leave it.
    Matrix a = m.cross.selfadjointView<Eigen::Lower>();
    a /= degrees;
    const Eigen::VectorXd scaled_sd = a.diagonal().cwiseSqrt();
    spread.assign(static_cast<size_t>(p), 0.0);
    for (Eigen::Index j = 0; j < p; ++j) {
        const std::string &name = names[static_cast<size_t>(j)];
        const double sd = scaled_sd[j] / m.scale[j];
        if (!std::isfinite(sd) || !std::isfinite(mean[j]) || !std::isfinite(scaled_sd[j]))
            throw TableError("column " + name + " holds numbers too large to compute with");
        if (!(sd > 0))
            throw TableError("column " + name + " varies by amounts too small to compute with");
        if (covariance && !(sd * sd >= std::numeric_limits<double>::min())) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.3g", sd);
            throw TableError("column " + name +
                             " holds numbers too small for their covariances to be computed (a "
                             "spread of " +
                             shown + "); without --cov their correlations are");
        }
        spread[static_cast<size_t>(j)] = sd;
    }
    if (covariance) {
        const Eigen::VectorXd inverse = m.scale.cwiseInverse();
        a = inverse.asDiagonal() * a * inverse.asDiagonal();
    } else {
        a = scaled_sd.cwiseInverse().asDiagonal() * a * scaled_sd.cwiseInverse().asDiagonal();
        a.diagonal().setOnes();
    }
    if (!a.allFinite()) throw TableError("the covariances are too large to compute with");
    return a;
}

Components principal_components(const Matrix &association) {
    Eigen::SelfAdjointEigenSolver<Matrix> solver(association, Eigen::ComputeEigenvectors);
    if (solver.info() != Eigen::Success) throw TableError("the eigen-decomposition failed");
    // The matrix of a table, or one its caller has checked, has no root
    // below zero but by rounding; such a root is no variance at all.
    const Eigen::VectorXd values = solver.eigenvalues().cwiseMax(0.0);
    const Eigen::Index p = values.size();
    Components c;
    c.roots = to_percent(values);
    c.loadings.resize(p, p);
    for (Eigen::Index k = 0; k < p; ++k) {
        const Eigen::Index from = p - 1 - k;
        c.loadings.col(k) = solver.eigenvectors().col(from) * std::sqrt(values[from]);
        fix_sign(c.loadings.col(k));
    }
    return c;
}

void loadings_as_correlations(Components &c, const std::vector<double> &spread) {
    for (Eigen::Index j = 0; j < c.loadings.rows(); ++j)
        c.loadings.row(j) /= spread[static_cast<size_t>(j)];
    // The largest loading may be another once divided.
    for (Eigen::Index k = 0; k < c.loadings.cols(); ++k) fix_sign(c.loadings.col(k));
}

std::vector<double> percent_roots(const Matrix &lower) {
    return to_percent(symmetric_roots(lower));
}

} // namespace pcaeig
