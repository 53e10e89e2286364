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

// The matrix read from `in`; `spread` receives each variable's standard
// deviation (ones for a correlation matrix), `names` the header's names of
// the variables (their numbers without a header).
Matrix read_association(FILE *in, const Reading &how, bool covariance, std::vector<double> &spread,
                        std::vector<std::string> &names);

} // namespace pcaeig

#endif
