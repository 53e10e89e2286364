// Reading a table of numbers from delimited text: fields separated by
// commas, semicolons, tabs or white space (detected from the first lines,
// or given), a header line of names when the first line is not all
// numbers, quoted fields (which may hold separators, doubled quotes and
// line ends), CRLF line ends and a UTF-8 byte-order mark. Blank lines are
// skipped.
//
// Missing values (an empty field, NA, NaN, ".") leave their row out, and
// columns that hold anything else that is not a number are left out whole;
// the caller is told both so it can report them. The text is read as a
// stream, so only the numbers are held in memory, never the text.
//
// Faults (an empty input, a NUL byte, a row of the wrong length, a number
// out of range, too little data, a chosen column that does not exist or is
// not numeric) throw TableError, whose message names the line or column.
#ifndef PCAEIG_CSVTABLE_H
#define PCAEIG_CSVTABLE_H

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace pcaeig {

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Separator { detect, comma, semicolon, tab, whitespace };

struct Table {
    std::vector<std::string> names; // of the columns kept, as the messages show them
    size_t rows = 0, cols = 0;
    std::vector<double> values;           // rows x cols, row after row
    size_t incomplete_rows = 0;           // left out for a missing value
    std::vector<std::string> non_numeric; // columns left out, as shown
};

// Reads the table from `in`. `columns` chooses columns by header name or
// one-based number (empty: every numeric column). At least 2 columns and
// 3 complete rows must remain.
Table read_table(FILE *in, Separator separator, const std::vector<std::string> &columns);

// What a field holds, and the number when it is one.
enum class Cell { number, missing, text, out_of_range, infinite };
Cell read_cell(std::string_view field, double &value);

} // namespace pcaeig

#endif
