// Eigenvalues of symmetric matrices (see symmetricroots.h).
#include "symmetricroots.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>

namespace pcaeig {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The eigenvalues of [[a, b], [b, c]] given b²: larger, smaller.
void roots_of_two(double a, double b_squared, double c, double &larger, double &smaller) {
    const double mean = (a + c) / 2, half_gap = (a - c) / 2;
    const double radius = std::sqrt(half_gap * half_gap + b_squared);
    larger = mean + radius;
    smaller = mean - radius;
}

// The tridiagonal QR steps, on a matrix scaled to a norm near 1 so that the
// squares neither overflow nor underflow. The block still being reduced is
// rows m..l; its last root is found at l, and l moves up.
bool reduce(double *d, double *e2, Eigen::Index n) {
    // An off-diagonal element is taken as zero when it is below the rounding
    // of its neighbours on the diagonal, or of the whole matrix.
    const double eps2 = kEpsilon * kEpsilon;
    auto negligible = [&](Eigen::Index i) {
        return e2[i] <= eps2 * std::abs(d[i] * d[i + 1]) || e2[i] <= eps2 * eps2;
    };
    const Eigen::Index max_steps = 30 * n;
    Eigen::Index steps = 0;
    for (Eigen::Index l = n - 1; l > 0;) {
        Eigen::Index m = l;
        while (m > 0 && !negligible(m - 1)) --m;
        if (m == l) {
            --l;
            continue;
        }
        if (m == l - 1) {
            roots_of_two(d[m], e2[m], d[l], d[l], d[m]);
            l -= 2;
            continue;
        }
        if (++steps > max_steps) return false;
        // Wilkinson's shift: the root of the trailing 2 x 2 nearer d[l].
        const double e = std::sqrt(e2[l - 1]);
        const double g = (d[l - 1] - d[l]) / (2 * e);
        const double shift = d[l] - e / (g + std::copysign(std::hypot(g, 1.0), g));
        // One QR step from m to l, carrying the squares of the rotations'
        // cosines and sines rather than the rotations themselves.
        double c2 = 1, s2 = 0, gamma = d[m] - shift, p = gamma * gamma;
        for (Eigen::Index i = m; i < l; ++i) {
            const double b2 = e2[i], r = p + b2;
            if (i != m) e2[i - 1] = s2 * r;
            const double previous_c2 = c2, previous_gamma = gamma;
            c2 = p / r;
            s2 = b2 / r;
            const double alpha = d[i + 1];
            gamma = c2 * (alpha - shift) - s2 * previous_gamma;
            d[i] = previous_gamma + (alpha - gamma);
            p = c2 != 0 ? gamma * gamma / c2 : previous_c2 * b2;
        }
        e2[l - 1] = s2 * p;
        d[l] = shift + gamma;
    }
    return true;
}

} // namespace

bool tridiagonal_roots(Eigen::VectorXd &diagonal, Eigen::VectorXd &off) {
    const Eigen::Index n = diagonal.size();
    // Gershgorin's bound on the largest root in size.
    double norm = 0;
    for (Eigen::Index i = 0; i < n; ++i) {
        const double above = i > 0 ? std::abs(off[i - 1]) : 0.0;
        const double below = i + 1 < n ? std::abs(off[i]) : 0.0;
        norm = std::max(norm, std::abs(diagonal[i]) + above + below);
    }
    if (norm == 0 || !std::isfinite(norm)) return norm == 0;
    diagonal /= norm;
    off = (off / norm).cwiseAbs2();
    if (!reduce(diagonal.data(), off.data(), n)) return false;
    diagonal *= norm;
    std::sort(diagonal.begin(), diagonal.end());
    return true;
}

Eigen::VectorXd symmetric_roots(const Eigen::MatrixXd &lower) {
    const Eigen::Index n = lower.rows();
    if (n == 0) return {};
    // The reduction squares the elements: it works on the matrix scaled
    // to a largest element of 1.
    double scale = 0;
    for (Eigen::Index j = 0; j < n; ++j)
        scale = std::max(scale, lower.col(j).tail(n - j).cwiseAbs().maxCoeff());
    if (scale == 0 || !std::isfinite(scale)) return Eigen::VectorXd::Constant(n, scale);
    Eigen::MatrixXd work = lower / scale;
    Eigen::VectorXd diagonal(n), off(n - 1), coefficients(n - 1);
    Eigen::internal::tridiagonalization_inplace(work, diagonal, off, coefficients, false);
    Eigen::VectorXd roots = diagonal, used = off;
    if (!tridiagonal_roots(roots, used)) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver;
        solver.computeFromTridiagonal(diagonal, off, Eigen::EigenvaluesOnly);
        roots = solver.eigenvalues();
    }
    return roots * scale;
}

} // namespace pcaeig
