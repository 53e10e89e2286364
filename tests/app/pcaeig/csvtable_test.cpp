// The table reader: how fields, headers, quotes, line ends and missing
// values are read, and which faults it refuses with which line or column.
#include "csvtable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using pcaeig::Decimal;
using pcaeig::Reading;
using pcaeig::Separator;
using pcaeig::Table;
using pcaeig::TableError;

Table read(const std::string &text, const Reading &how = {}, bool moments_only = false) {
    FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
    if (!in) throw std::runtime_error("fmemopen");
    try {
        Table t = moments_only ? pcaeig::read_table_moments(in, how) : pcaeig::read_table(in, how);
        std::fclose(in);
        return t;
    } catch (...) {
        std::fclose(in);
        throw;
    }
}

struct ParseCase {
    const char *what;
    std::string text;
    Reading how;
    std::vector<std::string> names;
    std::vector<double> values; // row after row
    size_t cols;
    size_t incomplete;
    std::vector<std::string> non_numeric;
    std::vector<std::string> constant = {};
    bool row_labels = false;
    bool decimal_commas_found = false;
};

TEST(CsvTable, ReadsTheFormsOfATable) {
    const std::vector<ParseCase> cases = {
        {"commas, header",
         "a,b\n1,2\n3,4\n5,7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"no header: columns by number",
         "1,2\n3,4\n5,7\n",
         {},
         {"1", "2"},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"semicolons; commas inside are not separators",
         "a;b\n1;2\n3;4\n5;7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"tabs, blanks around fields",
         "a\tb\n 1\t2 \n3\t4\n5\t7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"runs of white space, leading and trailing",
         "  a   b\n 1  2  \n3 4\n5\t 7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"CRLF, byte-order mark, blank lines",
         "\xEF\xBB\xBF"
         "a,b\r\n\r\n1,2\r\n3,4\r\n  \r\n5,7\r\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"a row of separators alone is no row, as a blank line is not",
         "a,b\n1,2\n,\n3,4\n , \n5,7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"the same with tabs",
         "a\tb\n1\t2\n\t\n3\t4\n \t \n5\t7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"no final line end",
         "a,b\n1,2\n3,4\n5,7",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"quoted names with separators, quotes and a line end",
         "\"x, \"\"y\"\"\",\"two\nlines\"\n1,\"2\"\n3,4\n5,7\n",
         {},
         {"\"x, \"y\"\"", "\"two\nlines\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"number forms; hexadecimal is text",
         "a,b,c\n+1.5,-2e1,0x1\n.5,1E-2,2\n3,4,5\n",
         {},
         {"\"a\"", "\"b\""},
         {1.5, -20, 0.5, 0.01, 3, 4},
         2,
         0,
         {"\"c\""}},
        {"missing values leave their rows out",
         "a,b,c\n1,2,3\n,5,6\nNA,8,9\n7,nan,9\n4,.,1\n2,3,4\n5,6,8\n",
         {},
         {"\"a\"", "\"b\"", "\"c\""},
         {1, 2, 3, 2, 3, 4, 5, 6, 8},
         3,
         4,
         {}},
        {"text columns are left out, their gaps too",
         "id,a,class,b\nx1,1,,2\nx2,3,B,4\n,5,A,7\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {"\"id\"", "\"class\""}},
        {"a tiny number is kept, not refused",
         "a,b\n1e-400,2\n3,4\n5,7\n",
         {},
         {"\"a\"", "\"b\""},
         {0, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"columns by name and number, in the order given",
         "a,b,c\n1,2,3\n4,5,6\n7,8,9\n",
         {.columns = {"c", "1"}},
         {"\"c\"", "\"a\""},
         {3, 1, 6, 4, 9, 7},
         2,
         0,
         {}},
        {"of the separators all lines agree on, the one whose fields are numbers",
         "a,b;c,d\n1,x;y,4\n5,x;y,8\n9,x;y,3\n",
         {},
         {"\"a\"", "\"d\""},
         {1, 4, 5, 8, 9, 3},
         2,
         0,
         {"\"b;c\""}},
        {"no header, decimal commas in every field: semicolons separate",
         "1,034;0,401;-1,271\n2,5;0,75;1,125\n-0,5;1,5;2,25\n",
         {},
         {"1", "2", "3"},
         {1.034, 0.401, -1.271, 2.5, 0.75, 1.125, -0.5, 1.5, 2.25},
         3,
         0,
         {},
         {},
         false,
         true},
        {"no header, two columns of decimal commas",
         "1,5;2,5\n3,25;0,5\n2,75;1,5\n",
         {},
         {"1", "2"},
         {1.5, 2.5, 3.25, 0.5, 2.75, 1.5},
         2,
         0,
         {},
         {},
         false,
         true},
        {"a header of numbers, when told so",
         "1990,1991\n1,2\n3,4\n5,7\n",
         {.header = pcaeig::Header::yes},
         {"\"1990\"", "\"1991\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"no header, when told so: a first line with text is a row",
         "1,2,x\n3,4,y\n5,7,z\n",
         {.header = pcaeig::Header::no},
         {"1", "2"},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {"3"}},
        {"a repeated name is told apart; its new name chooses it",
         "x,y,x,z\n1,2,3,4\n2,1,5,3\n3,5,4,9\n",
         {.columns = {"x.2", "y"}},
         {"\"x.2\"", "\"y\""},
         {3, 2, 5, 1, 4, 5},
         2,
         0,
         {}},
        {"a separator given",
         "a;b\n1;2\n3;4\n5;7\n",
         {.separator = Separator::semicolon},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"blanks just inside quotes are trimmed",
         "a,b\n\"  1.5\",\" 2 \"\n3,4\n5,7\n",
         {},
         {"\"a\"", "\"b\""},
         {1.5, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"a value that is not a finite number leaves its column out, whatever comes first",
         "a,b,c,d\n1,inf,abc,2\n2,abc,7E400,3\n3,4,5,5\n",
         {},
         {"\"a\"", "\"d\""},
         {1, 2, 2, 3, 3, 5},
         2,
         0,
         {"\"b\"", "\"c\""}},
        {"an empty first name marks row labels, even quoted numbers",
         "\"\",\"x\",\"y\"\n\"61617\",2,4\n\"61618\",3,1\n\"61619\",5,7\n",
         {},
         {"\"x\"", "\"y\""},
         {2, 4, 3, 1, 5, 7},
         2,
         0,
         {},
         {},
         true},
        {"decimal commas taken where semicolons separate, despite row labels",
         "\"\";\"x\";\"y\"\n\"r1\";1,5;2\n\"r2\";-2,25;3e1\n\"r3\";3;4,5\n",
         {},
         {"\"x\"", "\"y\""},
         {1.5, 2, -2.25, 30, 3, 4.5},
         2,
         0,
         {},
         {},
         true,
         true},
        {"decimal commas asked for: a point is no decimal mark",
         "a;b;c\n1,5;2;1.000\n2;3;2.000\n4;1,25;3.000\n",
         {.decimal = Decimal::comma},
         {"\"a\"", "\"b\""},
         {1.5, 2, 2, 3, 4, 1.25},
         2,
         0,
         {"\"c\""}},
        {"constant over the rows kept: left out, all at once",
         "a,b,c,d\n1,2,5,1\n2,NA,5,9\n3,4,5,1\n4,1,5,1\n",
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 4, 1},
         2,
         1,
         {},
         {"\"c\"", "\"d\""}},
        {"ranges by name, numbers and exclusions mixed",
         "id,a1,a2,a3,b1,b2\nx,1,2,3,4,5\ny,2,1,4,4,6\nz,3,3,3,1,7\n",
         {.columns = {"a2-b1", "2"}, .exclude = {"a3"}},
         {"\"a2\"", "\"b1\"", "\"a1\""},
         {2, 4, 1, 1, 4, 2, 3, 1, 3},
         3,
         0,
         {}},
        {"exclusions by name and range; row labels are never analysed",
         ",a,t,b,c,d\n1,2,x,3,4,5\n2,3,y,1,5,4\n3,4,z,2,9,1\n",
         {.exclude = {"t", "4-5"}},
         {"\"a\"", "\"d\""},
         {2, 5, 3, 4, 4, 1},
         2,
         0,
         {},
         {},
         true},
        {"a range passes over row labels and leaves text out",
         ",a,t,b\n1,2,x,3\n2,3,y,1\n3,4,z,2\n",
         {.columns = {"1-4"}},
         {"\"a\"", "\"b\""},
         {2, 3, 3, 1, 4, 2},
         2,
         0,
         {"\"t\""},
         {},
         true},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        ASSERT_NO_THROW(t = read(c.text, c.how));
        EXPECT_EQ(t.names, c.names);
        EXPECT_EQ(t.cols, c.cols);
        EXPECT_EQ(t.rows * t.cols, t.values.size());
        EXPECT_EQ(t.values, c.values);
        EXPECT_EQ(t.incomplete_rows, c.incomplete);
        EXPECT_EQ(t.non_numeric, c.non_numeric);
        EXPECT_EQ(t.constant, c.constant);
        EXPECT_EQ(t.row_labels, c.row_labels);
        EXPECT_EQ(t.decimal_commas_found, c.decimal_commas_found);
    }
}

TEST(CsvTable, RefusesFaultsNamingTheLineOrColumn) {
    const struct {
        std::string text;
        Reading how;
        std::string message;
    } cases[] = {
        {"", {}, "the file is empty"},
        {"\xEF\xBB\xBF\n \n", {}, "the file is empty"},
        {"a,b\n1,2\n3\0,4\n"s, {}, "line 3: a NUL byte: this is not a text file"},
        {"a,b\n1,2\n3,4,5\n6,7\n", {}, "line 3 has 3 fields, not 2 like line 1"},
        {"a,b\n1,2\n3,4\n5,6,\n", {}, "line 4 has 3 fields, not 2 like line 1"},
        {"a,b\n1,2\n3,1e999\n5,6\n",
         {},
         "fewer than 2 numeric columns (1); not numeric: \"b\" (line 3: 1e999)"},
        {"a,b\n1,\"2\n3,4\n", {}, "line 2: a quote is not closed"},
        {"a,b\n1,x\n3,y\n5,z\n",
         {},
         "fewer than 2 numeric columns (1); not numeric: \"b\" (line 2: x)"},
        {"a,b\n1,2\n3,4\n", {}, "fewer than 3 complete rows (2)"},
        {"a,b\n1,2\nNA,4\n5,6\n",
         {},
         "fewer than 3 complete rows (2); column \"a\" has no value in 1 of the 3 rows: leave it "
         "out with --exclude a"},
        {"a,b,\n1,2,\n3,4,\n5,6,\n",
         {},
         "fewer than 3 complete rows (0); column 3 has no value in 3 of the 3 rows: leave it out "
         "with --exclude 3"},
        {"a,b\n1,2\n3,4\n5,6\n", {.columns = {"a", "z"}}, "there is no column \"z\""},
        {"a,b\n1,2\n3,4\n5,6\n",
         {.columns = {"a", "3"}},
         "there is no column 3: the table has 2 columns"},
        {"x,y,x,z\n1,2,3,4\n2,1,5,3\n3,5,4,9\n",
         {.columns = {"x", "y"}},
         "the header names columns 1 and 3 \"x\": choose them by number, or as \"x\" and \"x.2\""},
        {"x,y,x,z\n1,2,3,4\n2,1,5,3\n3,5,4,9\n",
         {.exclude = {"x"}},
         "the header names columns 1 and 3 \"x\": choose them by number, or as \"x\" and \"x.2\""},
        {"x,y,x,z\n1,2,3,4\n2,1,5,3\n3,5,4,9\n",
         {.columns = {"x-z"}},
         "the header names columns 1 and 3 \"x\": choose them by number, or as \"x\" and \"x.2\""},
        {"a,b\n1,2\n3,4\n5,6\n", {.columns = {"a", "1"}}, "column \"a\" is chosen twice"},
        {"a,b\n1,x\n3,4\n5,6\n",
         {.columns = {"a", "b"}},
         "column \"b\" is not numeric: line 2 holds \"x\""},
        {"Alpha,beta,Beta2\n1,2,3\n4,5,6\n7,8,8\n",
         {.columns = {"alpha"}},
         "there is no column \"alpha\"; did you mean \"Alpha\"?"},
        {"Alpha,beta,Beta2\n1,2,3\n4,5,6\n7,8,8\n",
         {.exclude = {"bet"}},
         "there is no column \"bet\"; did you mean \"beta\" or \"Beta2\"?"},
        {"a,b\n1,2\n3,4\n5,6\n",
         {.columns = {"b-a"}},
         "the range \"b-a\" runs backwards, from column 2 to 1"},
        {",a,b\n1,2,3\n2,3,1\n3,4,7\n", {.columns = {"1", "a"}}, "column 1 holds the row labels"},
        {"a,b,c\n1,2,5\n3,1,5\n5,6,5\n",
         {.columns = {"a", "c"}},
         "column \"c\" is constant: it has no variance to analyse"},
        {"a,b,c\n1,2,2\n3,2,2\n5,2,2\n",
         {},
         "fewer than 2 numeric columns (1) once the constant ones are left out: \"b\", \"c\""},
        {"a;b;c\n1,5;2,5;3\n2,5;1,5;4\n3,5;0,5;1\n",
         {.decimal = Decimal::point},
         "most columns are not numbers (2 of 3); if the numbers use decimal commas, try "
         "--decimal comma; to analyse the numeric columns alone, choose them with --columns"},
        {"id;a;b,c;d,e\n1;2;3,4;5,6\n7;8;9,1;2,3\n4;5;6,7;8,9\n",
         {.separator = Separator::comma},
         "most columns are not numbers (2 of 3); if the numbers use decimal commas, try "
         "--decimal comma; the fields hold semicolons: if they separate the fields, try --sep "
         "semicolon; to analyse the numeric columns alone, choose them with --columns"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            read(c.text, c.how);
            ADD_FAILURE() << "read";
        } catch (const TableError &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// The names the output file gives the variables: the header's as written,
// a repeated one told apart (passing over a suffix the header already
// uses), the number of a column without a name; and the notes on them.
TEST(CsvTable, NamesTheVariablesForTheOutput) {
    const Table named = read("x,\"say \"\"hi\"\"\",x,x.2,x,\"\"\"\"\n"
                             "1,2,3,4,5,6\n2,1,5,3,4,4\n3,5,4,9,1,2\n");
    EXPECT_EQ(named.variables,
              (std::vector<std::string>{"x", "say \"hi\"", "x.3", "x.2", "x.4", "\""}));
    EXPECT_EQ(named.repeated_names,
              (std::vector<std::string>{"the header names columns 1, 3 and 5 \"x\": they are "
                                        "told apart as \"x\", \"x.3\" and \"x.4\""}));
    EXPECT_FALSE(named.first_line_as_data);
    const Table unnamed = read("1990,1991,1992\n1,2,3\n2,1,5\n3,5,4\n");
    EXPECT_EQ(unnamed.variables, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(unnamed.rows, 4u);
    EXPECT_TRUE(unnamed.first_line_as_data);
    EXPECT_FALSE(read("1990,1991,1992\n1,2,3\n2,1,5\n3,5,4\n", {.header = pcaeig::Header::no})
                     .first_line_as_data);
}

std::string repeated(const std::string &piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

void append_field(std::string &line, const std::string &field) {
    if (!line.empty()) line.push_back(',');
    line.append(field);
}

// A stray quote or a file without line ends must not be held whole, and a
// table too wide for the output is refused before anything is computed.
TEST(CsvTable, BoundsWhatARecordAndATableMayHold) {
    const std::string wide = repeated("1,", 70000) + "1\n";
    std::string numbered_columns, numbered_row;
    for (int j = 0; j < 1700; ++j) {
        append_field(numbered_columns, std::string("c").append(std::to_string(j)));
        append_field(numbered_row, std::to_string(j));
    }
    const struct {
        std::string what, text, message;
    } cases[] = {
        {"a stray quote", "a,b\n1,2\n\"3,4\n" + repeated("5,6\n", 5 << 20),
         "line 3: a record of more than 16 MiB (is a quote not closed?)"},
        {"no line ends and no quote", "a,b\n1,2\n" + repeated("3 4 ", 5 << 20),
         "line 3: a record of more than 16 MiB"},
        {"a wide first line", wide + wide,
         "line 1 has more than 65536 fields, the most a table may have"},
        {"a wide later line", "a,b\n1,2\n" + wide,
         "line 3 has more than 65536 fields, not 2 like line 1"},
        {"too many columns to analyse",
         numbered_columns + "\n" + repeated(numbered_row + "\n" + numbered_row + "0\n", 2),
         "too many columns: 1700 to analyse, more than the 1638 whose loadings fit on a line of "
         "the output; choose fewer with --columns or --exclude"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read(c.text);
            ADD_FAILURE() << "read";
        } catch (const TableError &e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(CsvTable, AWideTableIsJudgedByTheColumnsItAnalyses) {
    // Columns 0, 1, 17, 18, 34, ... hold text in the first row.
    std::string text, first_row;
    for (int j = 0; j < 1700; ++j) {
        append_field(text, std::string("c").append(std::to_string(j)));
        append_field(first_row, j % 17 < 2 ? "x" : std::to_string(j));
    }
    text += "\n" + first_row + "\n";
    for (int i = 1; i < 4; ++i) {
        std::string row;
        for (int j = 0; j < 1700; ++j) append_field(row, std::to_string(j * i % 7));
        text += row + "\n";
    }
    const Table t = read(text);
    EXPECT_EQ(t.cols, 1500u);
    EXPECT_EQ(t.non_numeric.size(), 200u);
}

// Whether a column holds text may show only after its gaps left rows out:
// those rows count all the same, while gaps in the columns analysed still
// leave theirs out.
TEST(CsvTable, AColumnFoundTextLateStillCountsTheRowsOfItsGaps) {
    std::string text = "a,t,b\n";
    std::vector<double> values;
    for (int i = 0; i < 90; ++i) {
        const std::string t = i < 5 ? "" : i == 80 ? "late" : std::to_string(i);
        const std::string b = i == 40 ? "NA" : std::to_string(i % 7);
        text += std::to_string(i) + "," + t + "," + b + "\n";
        if (i != 40) values.insert(values.end(), {double(i), double(i % 7)});
    }
    for (bool moments_only : {false, true}) {
        SCOPED_TRACE(moments_only ? "moments only" : "values kept");
        FILE *in = fmemopen(text.data(), text.size(), "rb");
        ASSERT_NE(in, nullptr);
        const Table t =
            moments_only ? pcaeig::read_table_moments(in, {}) : pcaeig::read_table(in, {});
        std::fclose(in);
        EXPECT_EQ(t.rows, 89u);
        EXPECT_EQ(t.incomplete_rows, 1u);
        EXPECT_EQ(t.non_numeric, std::vector<std::string>{"\"t\""});
        EXPECT_TRUE(t.late_text.empty());
        EXPECT_EQ(t.moments.rows, 89u);
        EXPECT_NEAR(t.moments.mean()[0], (89 * 90 / 2 - 40) / 89.0, 1e-12);
        if (!moments_only) {
            EXPECT_EQ(t.values, values);
        }
    }
}

// Records that straddle the blocks the stream is read in, a CRLF split
// between two of them among them, are read once each, on the right line.
// Rows of 6 bytes, after headers of 6 lengths in turn, put a CR at every
// offset of the file in one of the tables, wherever the blocks end.
TEST(CsvTable, RecordsAcrossTheBlocksOfTheStreamAreReadWhole) {
    const size_t rows = 100000;
    std::string body;
    double sum = 0;
    for (size_t i = 0; i < rows; ++i) {
        body += std::to_string(10 + i % 90) + "," + std::to_string(i % 7) + "\r\n";
        sum += static_cast<double>(10 + i % 90);
    }
    for (size_t pad = 0; pad < 6; ++pad) {
        SCOPED_TRACE("header of " + std::to_string(5 + pad) + " bytes");
        const std::string text = "a" + std::string(pad, ' ') + ",b\r\n" + body;
        const Table t = read(text);
        EXPECT_EQ(t.rows, rows);
        EXPECT_EQ(t.incomplete_rows, 0u);
        EXPECT_NEAR(t.moments.mean()[0], sum / rows, 1e-9);
        try {
            read(text + "1,2,3\r\n");
            ADD_FAILURE() << "read";
        } catch (const TableError &e) {
            EXPECT_EQ(e.what(),
                      "line " + std::to_string(rows + 2) + " has 3 fields, not 2 like line 1");
        }
    }
}

// A long table read in blocks, on any number of threads, gives what
// reading it row by row gives: the same columns, rows, gaps and faults on
// the same lines, and moments equal but for rounding (they are summed in
// another order); and bit for bit the same whatever the threads. The cases
// go through both ways of reading a block (plain numbers, and every other
// form), blocks cut inside quotes, and the stream read row by row from the
// record where a block could not be read alone.
TEST(CsvTable, BlocksReadOnThreadsGiveWhatRowByRowGives) {
    // A header, then `rows` rows made by `row`, each ended by `eol`.
    auto table = [](const std::string &header, int rows, auto row, const char *eol = "\n") {
        std::string text = header + eol;
        for (int i = 0; i < rows; ++i) text += row(i) + eol;
        return text;
    };
    auto number = [](int i, int column) {
        return std::to_string((i + 3LL) * (7919 + 104729 * column) % 10007 * 1e-3 - column);
    };
    auto plain = [&](int i) {
        return "r" + std::to_string(i) + "," + number(i, 1) + "," +
               (i % 97 == 3 ? "NA" : number(i, 2)) + "," + (i % 501 == 0 ? "" : number(i, 3));
    };
    // Cycles through forms of numbers that the plain reading leaves alone.
    auto other_forms = [&](int i) {
        const std::string n = number(i, 0);
        const std::string forms[] = {n + "e0",     "+" + n,      " " + n + " ", "\"" + n + "\"",
                                     "12345678.5", "0.12345678", "-0",          n};
        return forms[i % 8] + "," + number(i, 2) + "," + forms[(i / 8) % 8];
    };
    auto quoted_line_ends = [&](int i) {
        return (i % 1000 == 7 ? "\"row\n" + std::to_string(i) + "\"" : "\"r\"") +
               plain(i).substr(1);
    };
    auto late_text = [&](int i) { return i == 25000 ? "r,1,2,n/a?" : plain(i); };
    // The part before the quoted line end has the fields of a whole row.
    auto quoted_last = [&](int i) { return i == 20000 ? "r,1,2,\"3\n4\""s : plain(i); };
    auto blank_lines = [&](int i) { return plain(i) + (i % 300 == 0 ? "\r\n  \t" : ""); };
    auto spaced = [&](int i) { return number(i, 1) + "  " + number(i, 2) + "\t" + number(i, 3); };
    auto semicolons = [&](int i) {
        std::string row = number(i, 1) + ";" + number(i, 2);
        std::replace(row.begin(), row.end(), '.', ',');
        return row;
    };
    Reading chosen;
    chosen.columns = {"z", "x"};
    const struct {
        const char *what;
        std::string text;
        Reading how;
    } cases[] = {
        {"plain numbers, row labels, gaps", table("id,x,y,z", 30000, plain), {}},
        {"every other form of number", table("x,y,z", 20000, other_forms), {}},
        {"CRLF, blank lines, no line end at the end",
         table(",x,y,z", 30000, blank_lines, "\r\n") + "r,1,2,3",
         {}},
        {"quoted row labels holding line ends", table(",x,y,z", 30000, quoted_line_ends), {}},
        {"a column found to be text late", table("id,x,y,z", 30000, late_text), {}},
        {"a quoted line end in the last field", table("id,x,y,z", 30000, quoted_last), {}},
        {"columns chosen in another order", table("id,x,y,z", 30000, plain), chosen},
        {"white space between the fields", table("x y z", 20000, spaced), {}},
        {"decimal commas", table("x;y", 20000, semicolons), {}},
    };
    auto read_in = [](const std::string &text, Reading how, unsigned threads) {
        how.threads = threads;
        how.cells_before_blocks = threads == 0 ? SIZE_MAX : 4000;
        how.block_bytes = 4096;
        return read(text, how, true);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Table by_rows = read_in(c.text, c.how, 0);
        EXPECT_GT(by_rows.rows, 15000u);
        const Table one = read_in(c.text, c.how, 1);
        EXPECT_EQ(one.names, by_rows.names);
        EXPECT_EQ(one.rows, by_rows.rows);
        EXPECT_EQ(one.incomplete_rows, by_rows.incomplete_rows);
        EXPECT_EQ(one.non_numeric, by_rows.non_numeric);
        EXPECT_EQ(one.late_text, by_rows.late_text);
        EXPECT_EQ(one.decimal_commas_found, by_rows.decimal_commas_found);
        const double scale = by_rows.moments.cross.cwiseAbs().maxCoeff();
        EXPECT_LE((one.moments.cross - by_rows.moments.cross).cwiseAbs().maxCoeff(), 1e-12 * scale);
        const double size = 1 + by_rows.moments.mean().cwiseAbs().maxCoeff();
        EXPECT_LE((one.moments.mean() - by_rows.moments.mean()).cwiseAbs().maxCoeff(),
                  1e-12 * size);
        for (unsigned threads : {2u, 5u}) {
            const Table many = read_in(c.text, c.how, threads);
            EXPECT_EQ(many.rows, one.rows);
            EXPECT_EQ(many.incomplete_rows, one.incomplete_rows);
            EXPECT_EQ(many.non_numeric, one.non_numeric);
            EXPECT_TRUE(many.moments.cross == one.moments.cross);
            EXPECT_TRUE(many.moments.mean() == one.moments.mean());
        }
    }

    const struct {
        const char *what;
        std::string text;
    } faults[] = {
        {"a row of the wrong length",
         table("id,x,y,z", 30000, [&](int i) { return plain(i) + (i == 22222 ? ",9" : ""); })},
        {"a row too short, with a number the plain reading stops in",
         table("id,x,y,z", 30000, [&](int i) { return i == 22222 ? "r,1e5,2"s : plain(i); })},
        {"a row of the wrong length after a CR in a quoted label",
         table("id,x,y,z", 30000,
               [&](int i) {
                   return i == 5000    ? "\"a\rb\",1,2,3"s
                          : i == 22222 ? plain(i) + ",9"
                                       : "\"r\"" + plain(i).substr(1);
               })},
        {"a NUL byte",
         table("id,x,y,z", 30000, [&](int i) { return i == 22222 ? "r,1\0,2,3"s : plain(i); })},
        {"a quote not closed", table("id,x,y,z", 30000, plain) + "\"r,1,2,3\n4,5,6,7\n"},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.what);
        std::string message;
        try {
            read_in(f.text, {}, 0);
            ADD_FAILURE() << "read row by row";
        } catch (const TableError &e) {
            message = e.what();
        }
        EXPECT_NE(message.find("line "), std::string::npos) << message;
        for (unsigned threads : {1u, 2u, 5u}) {
            try {
                read_in(f.text, {}, threads);
                ADD_FAILURE() << "read in blocks on " << threads << " threads";
            } catch (const TableError &e) {
                EXPECT_EQ(e.what(), message);
            }
        }
    }
}

TEST(CsvTable, ReadsACell) {
    double v = 0;
    EXPECT_EQ(pcaeig::read_cell("+2.5", v), pcaeig::Cell::number);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(pcaeig::read_cell("na", v), pcaeig::Cell::missing);
    EXPECT_EQ(pcaeig::read_cell("NaN", v), pcaeig::Cell::missing);
    EXPECT_EQ(pcaeig::read_cell("+-1", v), pcaeig::Cell::text);
    EXPECT_EQ(pcaeig::read_cell("1.5x", v), pcaeig::Cell::text);
    EXPECT_EQ(pcaeig::read_cell("-1e400", v), pcaeig::Cell::out_of_range);
    EXPECT_EQ(pcaeig::read_cell("Infinity", v), pcaeig::Cell::infinite);
    EXPECT_EQ(pcaeig::read_cell("1,5", v), pcaeig::Cell::text);
    EXPECT_EQ(pcaeig::read_cell("-2,5e1", v, Decimal::comma), pcaeig::Cell::number);
    EXPECT_EQ(v, -25);
    EXPECT_EQ(pcaeig::read_cell("1.5", v, Decimal::comma), pcaeig::Cell::text);
    EXPECT_EQ(pcaeig::read_cell("1,2,3", v, Decimal::comma), pcaeig::Cell::text);
    EXPECT_EQ(pcaeig::read_cell(".", v, Decimal::comma), pcaeig::Cell::missing);
}

} // namespace
