// The principal components of a table: its correlation matrix (or its
// covariance matrix), the eigen-decomposition of that matrix by Eigen's
// symmetric solver, the roots in percent of the total variance, and the
// loadings (eigenvector times the square root of its root: correlations of
// the variables with the components in the correlation mode, and made so
// in the covariance mode by dividing by each variable's spread).
//
// A component's sign is arbitrary; it is fixed so that its largest loading
// in absolute value is positive (the first of equal ones), which makes the
// output the same from run to run and machine to machine. In the covariance
// mode that is the largest once divided by the spreads, as written.
#ifndef PCAEIG_STATISTICS_H
#define PCAEIG_STATISTICS_H

#include <vector>

#include <Eigen/Core>

#include "csvtable.h"

namespace pcaeig {

// The correlation (or covariance) matrix of the table's values; `spread`
// receives each column's standard deviation. A constant column, or values
// too large for their squares, throw TableError naming the column.
Matrix association_matrix(Table &t, bool covariance, std::vector<double> &spread);

// The same from the moments of a table whose columns (named `names`) are
// known not to be constant.
Matrix association_matrix(const Moments &m, const std::vector<std::string> &names, bool covariance,
                          std::vector<double> &spread);

struct Components {
    std::vector<double> roots; // percent of the total variance, largest first
    Matrix loadings;           // (variable, component)
};

Components principal_components(const Matrix &association);

// The covariance mode's loadings made correlations of the variables with
// the components, as the correlation mode's are: each variable's row
// divided by its standard deviation (`spread`), so both lie in -1..1.
void loadings_as_correlations(Components &c, const std::vector<double> &spread);

// The roots alone, in percent and largest first, of a symmetric matrix of
// which only the lower triangle is read.
std::vector<double> percent_roots(const Matrix &lower);

} // namespace pcaeig

#endif
