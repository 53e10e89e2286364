// The scores of the kept components for every row of a table, by the
// regression method: each row's values, less the column means, times
// weights that make the unrotated components' scores (mean 0, variance 1),
// turned into the rotated ones by the rotation's score map. For orthogonal
// components this is also what regressing the components on the variables
// gives; the weights come from the kept roots, so a singular correlation
// matrix needs no inverse.
//
// The scores are written as CSV: a header line (an empty name for the row
// labels when the table has them, then the components' names), and a line
// for every row of data in the table's order, six decimals each. A row left
// out of the analysis for a missing value gets empty fields, so the lines
// stay in step with the table's rows.
//
// The table is read again for this (read_rows), so a stream cannot give
// scores; memory does not grow with the rows.
#ifndef PCAEIG_SCORES_H
#define PCAEIG_SCORES_H

#include <cstdio>
#include <string>
#include <vector>

#include "csvtable.h"
#include "rotation.h"
#include "statistics.h"

namespace pcaeig {

struct ScoreModel {
    std::vector<std::string> columns; // the analysed columns, as Table::names shows them
    Eigen::VectorXd means;            // of those columns over the rows analysed
    Matrix weights;                   // (column, component), applied to the values less the means
    Rotation rotation;                // for the components' names
};

// The weights of the first `score_map.cols()` components: `c` and
// `association` as the analysis made them (the loadings as correlations,
// also with `covariance`), `spread` the columns' standard deviations.
Matrix score_weights(const Components &c, const Matrix &association,
                     const std::vector<double> &spread, bool covariance, const Matrix &score_map);

// Reads the table from `in` as `how` says and writes the scores to `out`;
// throws TableError when the table no longer holds the columns analysed,
// or a kept component has no variance.
void write_scores(FILE *in, const Reading &how, const ScoreModel &model, FILE *out);

// The same from the file `table` to the file `name` (written whole or not
// at all), or to the standard output for "-".
void write_scores_file(const std::string &table, const Reading &how, const ScoreModel &model,
                       const std::string &name);

} // namespace pcaeig

#endif
