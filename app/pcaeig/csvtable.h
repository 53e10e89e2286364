// Reading a table of numbers from delimited text: fields separated by
// commas, semicolons, tabs or white space (detected from the first lines,
// or given), a header line of names when the first line is not all
// numbers (or as told), quoted fields (which may hold separators, doubled
// quotes and line ends), blanks around fields and just inside their quotes,
// CRLF line ends and a UTF-8 byte-order mark. Blank lines are skipped.
//
// A header whose first name is empty marks the first column as row labels
// (what R's write.csv and a pandas index write); it is never analysed.
// Decimal commas are read when asked for, and taken unasked when semicolons
// separate fields that are mostly written like 1,5 (R's write.csv2).
//
// Missing values (an empty field, NA, NaN, ".") leave their row out;
// columns that hold anything else that is not a finite number, and columns
// with one value in all the rows kept, are left out whole. The caller is
// told each of these so it can report them.
//
// The table is read in one pass, keeping per column only running means,
// centred cross products and ranges (moments.h), so memory does not grow
// with the rows. A column found not to be numeric only after rows were
// left out for a missing value in it is the one case a single pass cannot
// settle: those rows should have counted. A file is then read a second
// time with the column known to be out; a stream that cannot be read again
// keeps them left out, and the column is named in `late_text` so that the
// caller says so.
//
// Faults (an empty input, a NUL byte, a row of the wrong length, a record
// too long, too little data, more columns to analyse than the output file
// can hold, a file whose columns are mostly not numbers, a chosen column
// that does not exist, is not numeric or is constant) throw TableError,
// whose message names the line or column.
#ifndef PCAEIG_CSVTABLE_H
#define PCAEIG_CSVTABLE_H

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "moments.h"
#include "records.h"

namespace pcaeig {

// The most columns whose loadings surely fit on one line of the output
// file: a loading takes at most 9 characters (-1.000000) and a blank.
size_t max_variables();

enum class Decimal { automatic, point, comma };
enum class Header { automatic, yes, no };

// How to read a table and which of its columns to analyse (see
// columnchoice.h for the lists).
struct Reading {
    Separator separator = Separator::detect;
    Decimal decimal = Decimal::automatic;
    // automatic: the first line names the columns when it is not all numbers.
    Header header = Header::automatic;
    std::vector<std::string> columns = {}, exclude = {};
    // A long table is read in blocks of about block_bytes, once this many
    // cells have been read one row at a time: for fewer, cutting blocks and
    // starting threads costs more than it saves. The blocks are read by
    // this many threads besides the one that cuts them; with 1, by that one.
    // How they are cut does not depend on the threads, so neither does the
    // result. Values kept are always read row by row.
    unsigned threads = 1;
    size_t cells_before_blocks = size_t{1} << 20;
    size_t block_bytes = size_t{1} << 18;
};

struct Table {
    std::vector<std::string> names; // of the columns kept, as the messages show them
    // The same as the output file names them (see variable_names).
    std::vector<std::string> variables;
    size_t rows = 0, cols = 0;
    std::vector<double> values;           // rows x cols, row after row, when kept
    Moments moments;                      // of the columns kept
    size_t incomplete_rows = 0;           // left out for a missing value
    std::vector<std::string> non_numeric; // columns left out, as shown
    std::vector<std::string> constant;    // columns left out for holding one value
    bool row_labels = false;              // the first column was taken as row labels
    bool decimal_commas_found = false;    // decimal commas taken without being asked
    std::vector<std::string> late_text;   // see above
    // For each name the header repeats, how its columns are told apart.
    std::vector<std::string> repeated_names;
    // A first line of numbers was taken as data without being told so.
    bool first_line_as_data = false;
};

// Reads the table from `in`, keeping its values. At least 2 columns and 3
// complete rows must remain.
Table read_table(FILE *in, const Reading &how);

// Reads the table as read_table does, keeping only its moments.
Table read_table_moments(FILE *in, const Reading &how);

// A row of a table as read_rows gives it: its label when the table has row
// labels, and the values of the chosen columns still read as numbers
// (`active`, positions in `columns`, which holds every chosen column's
// label as Table::names shows it), NaN where one is missing.
struct RowView {
    bool labelled;
    std::string_view label;
    std::span<const std::string> columns;
    std::span<const size_t> active;
    std::span<const double> values;
};
using RowVisitor = std::function<void(const RowView &)>;

// Reads a table once more, row by row, in memory that does not grow with
// the rows, and shows `visit` every row of data in order, those with
// missing values too. The faults are those of read_table; the table is
// taken to have been read whole before, so none of its checks of what
// remains to analyse are made again.
void read_rows(FILE *in, const Reading &how, const RowVisitor &visit);

// What a field holds, and the number when it is one. With decimal commas a
// point is not read as a decimal mark, since it may group thousands.
enum class Cell { number, missing, text, out_of_range, infinite };
Cell read_cell(std::string_view field, double &value, Decimal decimal = Decimal::point);

} // namespace pcaeig

#endif
