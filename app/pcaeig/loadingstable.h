// The loadings table of the summary: which variables make each kept
// component. One row per variable, grouped by the component on which it
// loads most (in absolute value) and, within a group, largest loading
// first; loadings below the cutoff in absolute value are left blank. Each
// row ends with the variable's communality over the kept components (the
// sum of its squared loadings, or for oblique components the diagonal of
// pattern x correlations x pattern transposed). Under the table, the
// variance each component explains (sum of squared loadings, or for
// oblique components the diagonal of correlations x the pattern's cross
// products) and its percent of the variables' total, then for oblique
// components their correlations, and last the variables with no loading at
// or above the cutoff.
//
// Names are never cut: the first column is as wide as the longest name,
// counted in UTF-8 characters.
#ifndef PCAEIG_LOADINGSTABLE_H
#define PCAEIG_LOADINGSTABLE_H

#include <string>
#include <vector>

#include "rotation.h"

namespace pcaeig {

struct LoadingsTable {
    const Matrix &loadings;     // (variable, component), the kept components
    const Matrix &correlations; // of the components
    const std::vector<std::string> &names;
    Rotation rotation;
    double cutoff;
};

std::string loadings_table(const LoadingsTable &t);

// The name of kept component k (from 0) as R's psych names those of its
// principal components: PC1, PC2, ... unrotated, RC1, ... rotated. (psych
// numbers rotated components before ordering them; here they are numbered
// in their order.)
std::string component_name(Rotation r, size_t k);

// Each variable's communality over the kept components.
std::vector<double> communalities(const Matrix &loadings, const Matrix &correlations);

// The variance that each kept component explains.
std::vector<double> explained_variances(const Matrix &loadings, const Matrix &correlations);

// The rows of the table in their order: variable numbers, grouped and
// sorted as the table shows them.
std::vector<size_t> sorted_variables(const Matrix &loadings);

} // namespace pcaeig

#endif
