// The principal components of a table (see statistics.h).
#include "statistics.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Eigenvalues>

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

} // namespace

Matrix association_matrix(Table &t, bool covariance, std::vector<double> &spread) {
    const auto n = static_cast<Eigen::Index>(t.rows), p = static_cast<Eigen::Index>(t.cols);
    Eigen::Map<Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> x(
        t.values.data(), n, p);
    spread.assign(t.cols, 0.0);
    for (Eigen::Index j = 0; j < p; ++j) {
        auto column = x.col(j);
        if (column.minCoeff() == column.maxCoeff())
            throw TableError("column " + t.names[static_cast<size_t>(j)] +
                             " is constant: it has no variance to analyse");
        column.array() -= column.sum() / static_cast<double>(n);
        const double sd = std::sqrt(column.squaredNorm() / static_cast<double>(n - 1));
        if (!std::isfinite(sd) || !std::isfinite(column.sum()))
            throw TableError("column " + t.names[static_cast<size_t>(j)] +
                             " holds numbers too large to compute with");
        spread[static_cast<size_t>(j)] = sd;
        if (!covariance) column /= sd;
    }
    Matrix m = Matrix::Zero(p, p);
    m.selfadjointView<Eigen::Lower>().rankUpdate(x.transpose(), 1.0 / static_cast<double>(n - 1));
    m = m.selfadjointView<Eigen::Lower>();
    if (!covariance) m.diagonal().setOnes();
    if (!m.allFinite()) throw TableError("the covariances are too large to compute with");
    return m;
}

Components principal_components(const Matrix &association) {
    Eigen::SelfAdjointEigenSolver<Matrix> solver(association, Eigen::ComputeEigenvectors);
    if (solver.info() != Eigen::Success) throw TableError("the eigen-decomposition failed");
    const Eigen::VectorXd &values = solver.eigenvalues();
    const Eigen::Index p = values.size();
    Components c;
    c.roots = to_percent(values);
    c.loadings.resize(p, p);
    for (Eigen::Index k = 0; k < p; ++k) {
        const Eigen::Index from = p - 1 - k;
        Eigen::VectorXd v = solver.eigenvectors().col(from);
        Eigen::Index largest;
        v.cwiseAbs().maxCoeff(&largest);
        if (v[largest] < 0) v = -v;
        c.loadings.col(k) = v * std::sqrt(std::max(values[from], 0.0));
    }
    return c;
}

void loadings_as_correlations(Components &c, const std::vector<double> &spread) {
    for (Eigen::Index j = 0; j < c.loadings.rows(); ++j)
        c.loadings.row(j) /= spread[static_cast<size_t>(j)];
}

std::vector<double> percent_roots(const Matrix &lower) {
    Eigen::SelfAdjointEigenSolver<Matrix> solver(lower, Eigen::EigenvaluesOnly);
    return to_percent(solver.eigenvalues());
}

} // namespace pcaeig
