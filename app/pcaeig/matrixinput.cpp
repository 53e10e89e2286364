// Reading a correlation or covariance matrix (see matrixinput.h).
#include "matrixinput.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "summary.h"
#include "symmetricroots.h"

namespace pcaeig {

namespace {

// Gives a 1-based position for messages: i = 0, j = 2 gives "row 1, column 3".
std::string entry(size_t i, size_t j) {
    return "row " + std::to_string(i + 1) + ", column " + std::to_string(j + 1);
}

// Six significant digits, as the matrix is often written: 0.123456789 shows as 0.123457.
std::string shown(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// No entry may stand for a correlation beyond -1..1.
void check_within_spreads(const Matrix &m, bool covariance) {
    // Only the lower triangle is checked, since read_association has made the matrix symmetric by
    // then. Each entry is divided by the geometric mean of its two diagonal entries, so in a
    // correlation matrix, whose diagonal is exactly one, r is the entry itself.
    for (Eigen::Index i = 0; i < m.rows(); ++i)
        for (Eigen::Index j = 0; j < i; ++j) {
            const double r = m(i, j) / std::sqrt(m(i, i) * m(j, j));
            // A covariance of 5 between two variances of 4 gives r = 5 / 4 = 1.25 and is refused.
            if (std::abs(r) <= 1 + kSymmetryTolerance) continue;
            const std::string at = entry(static_cast<size_t>(i), static_cast<size_t>(j));
            throw TableError(covariance ? "the covariance " + shown(m(i, j)) + " at " + at +
                                              " is larger than the product of the two spreads (a "
                                              "correlation of " +
                                              shown(r) + "): no data give this matrix"
                                        : "the correlation " + shown(r) + " at " + at +
                                              " is beyond -1..1: no data give this matrix");
        }
}

// A matrix with a root clearly below zero gives a variance below zero in
// some direction, which no data have; the note says what was taken as 0.
std::string check_roots(const Matrix &m, bool covariance) {
    // roots[0] is taken as the smallest root.
    const Eigen::VectorXd roots = symmetric_roots(m);
    const double trace = m.trace(), smallest = roots[0];
    if (smallest >= 0) return "";
    const std::string what = covariance ? "covariance" : "correlation";
    // The tolerance scales with the trace: a 10-variable correlation matrix has trace 10, so a
    // root of -5e-8 is taken as 0 while -2e-7 is refused.
    if (smallest < -kRootRounding * trace)
        throw TableError("the smallest latent root is " + shown(smallest) + ", below zero (of " +
                         shown(trace) + " in all): no data give this " + what +
                         " matrix; pairwise-complete or rounded matrices can be like this");
    return "the smallest latent root, " + shown(smallest) +
           ", is below zero only by rounding and taken as 0";
}

} // namespace

Association read_association(FILE *in, const Reading &how, bool covariance) {
    const Table t = read_table(in, how);
    if (t.incomplete_rows)
        throw TableError("the matrix has a missing value in " + std::to_string(t.incomplete_rows) +
                         (t.incomplete_rows == 1 ? " row" : " rows"));
    // One non-numeric column, a first column of names, is let through; a second is refused, and it
    // is the one named.
    if (t.non_numeric.size() > 1)
        throw TableError("the matrix has columns that are not numbers: " + t.non_numeric[1]);
    // The reader leaves out a column of one value, which no matrix of more
    // than one variable can hold: it still counts towards the shape.
    const size_t columns = t.cols + t.constant.size();
    // Three rows of four numbers each fail here.
    if (t.rows != columns)
        throw TableError("the matrix is not square: " + std::to_string(t.rows) + " rows of " +
                         std::to_string(columns) + " numbers");
    if (!t.constant.empty())
        throw TableError("the matrix has a column of one value: " + t.constant.front());
    const auto p = static_cast<Eigen::Index>(t.cols);
    Association a;
    Matrix &m = a.matrix;
    // The table's values come row after row; the map reads them so, and the assignment copies them
    // into the matrix.
    m = Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>(
        t.values.data(), p, p);
    std::vector<double> &spread = a.spread;
    spread.assign(t.cols, 1.0);
    for (Eigen::Index i = 0; i < p; ++i) {
        const double d = m(i, i);
        const auto at = static_cast<size_t>(i);
        // Written as !(d > 0) so that a NaN on the diagonal is refused too.
        if (covariance && !(d > 0))
            throw TableError("a covariance matrix needs positive variances on its diagonal, not " +
                             std::to_string(d) + " at " + entry(at, at));
        if (!covariance && std::abs(d - 1.0) > kSymmetryTolerance)
            throw TableError("a correlation matrix has ones on its diagonal, not " +
                             std::to_string(d) + " at " + entry(at, at) +
                             " (--cov for a covariance matrix)");
        spread[at] = std::sqrt(d);
    }
    for (Eigen::Index i = 0; i < p; ++i)
        for (Eigen::Index j = 0; j < i; ++j) {
            const double scale = std::sqrt(m(i, i) * m(j, j));
            // Negated so that a NaN fails. With variances 100 and 4 the scale is 20, so the two
            // entries may differ by up to 2e-5.
            if (!(std::abs(m(i, j) - m(j, i)) <= kSymmetryTolerance * scale))
                throw TableError("the matrix is not symmetric: " +
                                 entry(static_cast<size_t>(i), static_cast<size_t>(j)) +
                                 " differs from " +
                                 entry(static_cast<size_t>(j), static_cast<size_t>(i)));
            // Both triangles get the mean, so the matrix is exactly symmetric from here on.
            m(i, j) = m(j, i) = (m(i, j) + m(j, i)) / 2;
        }
    // The diagonal passed to within the tolerance; it is made exactly one so that its rounding
    // reaches neither the correlations nor the roots.
    if (!covariance) m.diagonal().setOnes();
    // Runs after the matrix is symmetric and its diagonal set, which both checks rely on.
    check_within_spreads(m, covariance);
    a.note = check_roots(m, covariance);
    a.names = variable_names(t);
    return a;
}

} // namespace pcaeig
