// What a run tells its user about each table: the files, the rows and
// variables used, per component its root in percent, the cumulative
// percent and its noise levels (the mean of the random roots and their
// percentile), and how many leading components stand above the noise.
//
// The component table has a header line and one line per component, its
// fields separated by blanks, so that `awk '$1 ~ /^[0-9]+$/'` picks it out.
#ifndef PCAEIG_SUMMARY_H
#define PCAEIG_SUMMARY_H

#include <string>
#include <vector>

#include "csvtable.h"
#include "parallel.h"

namespace pcaeig {

struct Summary {
    std::string table, output; // as shown to the user
    size_t rows_used = 0, rows_left_out = 0;
    std::vector<std::string> variables;
    // One per variable (empty where it has none), or none.
    std::vector<std::string> labels = {};
    std::vector<double> roots; // percent, largest first
    NoiseLevels noise;
};

std::string summary_text(const Summary &s);

// The leading roots above their noise level, up to the first at or below it.
size_t components_above(const std::vector<double> &roots, const std::vector<double> &noise);

// The names of the table's columns as its header gave them (a repeated
// name told apart, see columnchoice.h); the number of a column that had no
// name.
std::vector<std::string> variable_names(const Table &t);

} // namespace pcaeig

#endif
