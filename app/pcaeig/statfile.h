// Reading the data files of statistics packages: SPSS (.sav, its
// compressed .zsav, the portable .por), Stata (.dta) and SAS (.sas7bdat,
// the transport .xpt), through ReadStat. A file is known by its first
// bytes, so a renamed file is still read as what it is; its name decides
// only when those bytes match no format.
//
// The numeric variables are the columns; string variables are left out as
// a text table's non-numeric columns are. A value is missing, and leaves
// its row out, when it is system-missing, one of SPSS's user-missing values
// (the discrete values and the range the file declares), or one of Stata's
// .a-.z and SAS's special missing values. Value labels are not read: the
// numbers are analysed.
//
// The rows are read once, in order, into the same running moments a text
// table feeds (moments.h), so memory does not grow with the rows. Column
// choices, and the checks on what remains, are those of a text table
// (csvtable.h); a damaged or truncated file throws TableError with what
// ReadStat said.
#ifndef PCAEIG_STATFILE_H
#define PCAEIG_STATFILE_H

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "csvtable.h"

namespace pcaeig {

enum class StatFormat { sav, por, dta, sas7bdat, xport };

// The format of the file `in` (named `name`) from its first bytes, read
// from where it stands and then sought back; from its name's extension
// when they match none. Nothing for a text table, or for a stream that
// cannot be sought, which is read as text.
std::optional<StatFormat> stat_format(FILE *in, const std::string &name);

struct StatTable {
    Table table;                     // as read_table_moments gives it
    std::vector<std::string> labels; // of the columns kept; empty where a variable has none
    std::string row_labels;          // the variable that labels the rows, or empty
};

// Reads the file's moments. `row_labels` names a variable that labels the
// rows and is left out of the analysis (empty: none).
StatTable read_stat_file(FILE *in, StatFormat format, const Reading &how,
                         const std::string &row_labels);

} // namespace pcaeig

#endif
