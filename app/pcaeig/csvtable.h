// Reading a table of numbers from delimited text: fields separated by
// commas, semicolons, tabs or white space (detected from the first lines,
// or given), a header line of names when the first line is not all
// numbers, quoted fields (which may hold separators, doubled quotes and
// line ends), blanks around fields and just inside their quotes, CRLF line
// ends and a UTF-8 byte-order mark. Blank lines are skipped.
//
// A header whose first name is empty marks the first column as row labels
// (what R's write.csv and a pandas index write); it is never analysed.
// Decimal commas are read when asked for, and taken unasked when semicolons
// separate fields that are mostly written like 1,5 (R's write.csv2).
//
// Missing values (an empty field, NA, NaN, ".") leave their row out;
// columns that hold anything else that is not a finite number, and columns
// with one value in all the rows kept, are left out whole. The caller is
// told each of these so it can report them. The text is read as a stream,
// so only the numbers are held in memory, never the text.
//
// Faults (an empty input, a NUL byte, a row of the wrong length, too little
// data, a file whose columns are mostly not numbers, a chosen column that
// does not exist, is not numeric or is constant) throw TableError, whose
// message names the line or column.
#ifndef PCAEIG_CSVTABLE_H
#define PCAEIG_CSVTABLE_H

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pcaeig {

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Separator { detect, comma, semicolon, tab, whitespace };
enum class Decimal { automatic, point, comma };

// How to read a table and which of its columns to analyse (see
// columnchoice.h for the lists).
struct Reading {
    Separator separator = Separator::detect;
    Decimal decimal = Decimal::automatic;
    std::vector<std::string> columns = {}, exclude = {};
};

struct Table {
    std::vector<std::string> names; // of the columns kept, as the messages show them
    size_t rows = 0, cols = 0;
    std::vector<double> values;           // rows x cols, row after row
    size_t incomplete_rows = 0;           // left out for a missing value
    std::vector<std::string> non_numeric; // columns left out, as shown
    std::vector<std::string> constant;    // columns left out for holding one value
    bool row_labels = false;              // the first column was taken as row labels
    bool decimal_commas_found = false;    // decimal commas taken without being asked
};

// Reads the table from `in`. At least 2 columns and 3 complete rows must
// remain.
Table read_table(FILE *in, const Reading &how);

// What a field holds, and the number when it is one. With decimal commas a
// point is not read as a decimal mark, since it may group thousands.
enum class Cell { number, missing, text, out_of_range, infinite };
Cell read_cell(std::string_view field, double &value, Decimal decimal = Decimal::point);

} // namespace pcaeig

#endif
