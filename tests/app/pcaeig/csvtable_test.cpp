// The table reader: how fields, headers, quotes, line ends and missing
// values are read, and which faults it refuses with which line or column.
#include "csvtable.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using pcaeig::Separator;
using pcaeig::Table;
using pcaeig::TableError;

Table read(const std::string &text, Separator sep = Separator::detect,
           const std::vector<std::string> &columns = {}) {
    FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
    if (!in) throw std::runtime_error("fmemopen");
    try {
        Table t = pcaeig::read_table(in, sep, columns);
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
    Separator sep;
    std::vector<std::string> columns;
    std::vector<std::string> names;
    std::vector<double> values; // row after row
    size_t cols;
    size_t incomplete;
    std::vector<std::string> non_numeric;
};

TEST(CsvTable, ReadsTheFormsOfATable) {
    const auto d = Separator::detect;
    const std::vector<ParseCase> cases = {
        {"commas, header",
         "a,b\n1,2\n3,4\n5,7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"no header: columns by number",
         "1,2\n3,4\n5,7\n",
         d,
         {},
         {"1", "2"},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"semicolons; commas inside are not separators",
         "a;b\n1;2\n3;4\n5;7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"tabs, blanks around fields",
         "a\tb\n 1\t2 \n3\t4\n5\t7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"runs of white space, leading and trailing",
         "  a   b\n 1  2  \n3 4\n5\t 7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"CRLF, byte-order mark, blank lines",
         "\xEF\xBB\xBF"
         "a,b\r\n\r\n1,2\r\n3,4\r\n  \r\n5,7\r\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"no final line end",
         "a,b\n1,2\n3,4\n5,7",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"quoted names with separators, quotes and a line end",
         "\"x, \"\"y\"\"\",\"two\nlines\"\n1,\"2\"\n3,4\n5,7\n",
         d,
         {},
         {"\"x, \"y\"\"", "\"two\nlines\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"number forms; hexadecimal is text",
         "a,b,c\n+1.5,-2e1,0x1\n.5,1E-2,2\n3,4,5\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1.5, -20, 0.5, 0.01, 3, 4},
         2,
         0,
         {"\"c\""}},
        {"missing values leave their rows out",
         "a,b,c\n1,2,3\n,5,6\nNA,8,9\n7,nan,9\n4,.,1\n2,3,4\n5,6,8\n",
         d,
         {},
         {"\"a\"", "\"b\"", "\"c\""},
         {1, 2, 3, 2, 3, 4, 5, 6, 8},
         3,
         4,
         {}},
        {"text columns are left out, their gaps too",
         "id,a,class,b\nx1,1,,2\nx2,3,B,4\n,5,A,7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {"\"id\"", "\"class\""}},
        {"a tiny number is kept, not refused",
         "a,b\n1e-400,2\n3,4\n5,7\n",
         d,
         {},
         {"\"a\"", "\"b\""},
         {0, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
        {"columns by name and number, in the order given",
         "a,b,c\n1,2,3\n4,5,6\n7,8,9\n",
         d,
         {"c", "1"},
         {"\"c\"", "\"a\""},
         {3, 1, 6, 4, 9, 7},
         2,
         0,
         {}},
        {"the separator used most that all lines agree on",
         "a,b;c,d\n1,2;3,4\n5,6;7,8\n9,1;2,3\n",
         d,
         {},
         {"\"a\"", "\"d\""},
         {1, 4, 5, 8, 9, 3},
         2,
         0,
         {"\"b;c\""}},
        {"a separator given",
         "a;b\n1;2\n3;4\n5;7\n",
         Separator::semicolon,
         {},
         {"\"a\"", "\"b\""},
         {1, 2, 3, 4, 5, 7},
         2,
         0,
         {}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        ASSERT_NO_THROW(t = read(c.text, c.sep, c.columns));
        EXPECT_EQ(t.names, c.names);
        EXPECT_EQ(t.cols, c.cols);
        EXPECT_EQ(t.rows * t.cols, t.values.size());
        EXPECT_EQ(t.values, c.values);
        EXPECT_EQ(t.incomplete_rows, c.incomplete);
        EXPECT_EQ(t.non_numeric, c.non_numeric);
    }
}

TEST(CsvTable, RefusesFaultsNamingTheLineOrColumn) {
    const struct {
        std::string text;
        std::vector<std::string> columns;
        std::string message;
    } cases[] = {
        {"", {}, "the file is empty"},
        {"\xEF\xBB\xBF\n \n", {}, "the file is empty"},
        {"a,b\n1,2\n3\0,4\n"s, {}, "line 3: a NUL byte: this is not a text file"},
        {"a,b\n1,2\n3,4,5\n6,7\n", {}, "line 3 has 3 fields, not 2 like line 1"},
        {"a,b\n1,2\n3,4\n5,6,\n", {}, "line 4 has 3 fields, not 2 like line 1"},
        {"a,b\n1,2\n3,1e999\n5,6\n", {}, "line 3, column \"b\": 1e999 is too large a number"},
        {"1,2\n-inf,4\n5,6\n", {}, "line 2, column 1: -inf is not a finite number"},
        {"a,b\n1,\"2\n3,4\n", {}, "line 2: a quote is not closed"},
        {"a,b\n1,x\n3,y\n5,z\n", {}, "fewer than 2 numeric columns (1)"},
        {"a,b\n1,2\n3,4\n", {}, "fewer than 3 complete rows (2)"},
        {"a,b\n1,2\nNA,4\n5,6\n", {}, "fewer than 3 complete rows (2)"},
        {"a,b\n1,2\n3,4\n5,6\n", {"a", "z"}, "there is no column \"z\""},
        {"a,b\n1,2\n3,4\n5,6\n", {"a", "3"}, "there is no column \"3\""},
        {"a,b\n1,2\n3,4\n5,6\n", {"a", "1"}, "column \"a\" is chosen twice"},
        {"a,b\n1,x\n3,4\n5,6\n", {"a", "b"}, "column \"b\" is not numeric"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            read(c.text, Separator::detect, c.columns);
            ADD_FAILURE() << "read";
        } catch (const TableError &e) {
            EXPECT_EQ(e.what(), c.message);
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
}

} // namespace
