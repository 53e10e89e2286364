// A correlation or covariance matrix as pcaeig's input, in place of a
// table: a square table of numbers (read by read_table, so with the same
// separators and quoting), with or without a header row; a first column of
// names is left out when the header row names the columns (as the usual
// tools write a matrix). At least 3 variables, since a table needs 3 rows.
//
// The matrix must be symmetric: each pair of entries may differ by at most
// kSymmetryTolerance times the geometric mean of their two diagonal
// entries (a matrix written with six significant digits passes, a
// transposed or shifted one does not); the analysis uses the mean of the
// two. A correlation matrix has ones on its diagonal (to the same
// tolerance); a covariance matrix, which --cov says the input is, has
// positive ones, and its square roots are the spreads of the variables.
//
// It must also be a matrix that data can give: no correlation beyond -1..1
// (an off-diagonal covariance no larger than the product of its two
// spreads), and no latent root below zero. Pairwise-complete and rounded
// matrices often break this and give percents above 100 and loadings above
// 1, so they are refused, naming the entry or the root; a root below zero
// by no more than kRootRounding times the trace is rounding, and taken as 0
// with a note.
//
// Faults throw TableError, whose message says what is wrong and where.
#ifndef PCAEIG_MATRIXINPUT_H
#define PCAEIG_MATRIXINPUT_H

#include <cstdio>
#include <string>
#include <vector>

#include "csvtable.h"
#include "statistics.h"

namespace pcaeig {

constexpr double kSymmetryTolerance = 1e-6;
constexpr double kRootRounding = 1e-8;

struct Association {
    Matrix matrix;
    std::vector<double> spread;     // each variable's standard deviation (ones for correlations)
    std::vector<std::string> names; // the header's names (their numbers without a header)
    std::string note;               // what was taken as rounding, when anything was
};

Association read_association(FILE *in, const Reading &how, bool covariance);

} // namespace pcaeig

#endif
