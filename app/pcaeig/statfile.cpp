// Reading the data files of statistics packages (see statfile.h).
#include "statfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>

#include <readstat.h>
#include <sys/types.h>

#include "columnchoice.h"
#include "rowsink.h"

namespace pcaeig {

namespace {

// Compares the end of name with extension byte by byte, ignoring the case of the name; extension
// must be lower case. The name must be longer than the extension, so ".sav" on its own does not
// match.
bool has_extension(const std::string &name, const char *extension) {
    const size_t n = std::strlen(extension);
    return name.size() > n &&
           std::equal(
               extension, extension + n, name.end() - static_cast<ptrdiff_t>(n),
               [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

// Used only when the content gives no answer; ".zsav" counts as sav.
std::optional<StatFormat> format_by_name(const std::string &name) {
    if (has_extension(name, ".sav") || has_extension(name, ".zsav")) return StatFormat::sav;
    if (has_extension(name, ".por")) return StatFormat::por;
    if (has_extension(name, ".dta")) return StatFormat::dta;
    if (has_extension(name, ".sas7bdat")) return StatFormat::sas7bdat;
    if (has_extension(name, ".xpt")) return StatFormat::xport;
    return std::nullopt;
}

// A portable file opens with 200 bytes of titles and a 256-byte character
// table, in lines of 80 characters, before its tag.
constexpr size_t kLeadBytes = 600;

// Tries each format's opening in turn. The portable format is looked for anywhere in the lead,
// because its tag comes after the titles and the character table.
std::optional<StatFormat> format_by_content(std::string_view lead) {
    auto starts = [&](std::string_view magic) { return lead.starts_with(magic); };
    if (starts("$FL2") || starts("$FL3")) return StatFormat::sav;
    if (starts("<stata_dta>")) return StatFormat::dta;
    // Stata before version 13: a release number from 102 to 115, the byte
    // order (1 or 2) and the file type 1.
    if (lead.size() >= 4 && lead[0] >= 102 && lead[0] <= 115 && (lead[1] == 1 || lead[1] == 2) &&
        lead[2] == 1 && lead[3] == 0)
        return StatFormat::dta;
    static constexpr unsigned char kSas[] = {0xc2, 0xea, 0x81, 0x60, 0xb3, 0x14, 0x11,
                                             0xcf, 0xbd, 0x92, 0x08, 0x00, 0x09, 0xc7,
                                             0x31, 0x8c, 0x18, 0x1f, 0x10, 0x11};
    // The 32 bytes needed are 12 zero bytes followed by the 20 bytes of kSas.
    if (lead.size() >= 32 &&
        lead.substr(0, 12) == std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0", 12) &&
        std::memcmp(lead.data() + 12, kSas, sizeof kSas) == 0)
        return StatFormat::sas7bdat;
    if (starts("HEADER RECORD*******LIB")) return StatFormat::xport;
    if (lead.find("SPSSPORT") != std::string_view::npos) return StatFormat::por;
    return std::nullopt;
}

const char *format_shown(StatFormat f) {
    switch (f) {
    case StatFormat::sav:
        return "an SPSS file";
    case StatFormat::por:
        return "an SPSS portable file";
    case StatFormat::dta:
        return "a Stata file";
    case StatFormat::sas7bdat:
        return "a SAS file";
    case StatFormat::xport:
        return "a SAS transport file";
    }
    return "";
}

// ReadStat reads the file already open, relative to where it stood, so
// that a file given as the standard input is read too.
struct Source {
    // start is where the stream stood when reading began; every offset ReadStat passes or gets
    // back is relative to it.
    FILE *in;
    off_t start;
};

// The caller opens and closes the stream, so the open and close handlers only report success.
int open_source(const char *, void *) {
    return 0;
}

int close_source(void *) {
    return 0;
}

// Only absolute seeks add start, since relative and end seeks already work in the stream's own
// offsets; the position is returned less start. With start 100, a SEEK_SET to 20 goes to 120 and
// returns 20.
readstat_off_t seek_source(readstat_off_t offset, readstat_io_flags_t whence, void *io) {
    const Source &s = *static_cast<Source *>(io);
    const int from = whence == READSTAT_SEEK_SET   ? SEEK_SET
                     : whence == READSTAT_SEEK_CUR ? SEEK_CUR
                                                   : SEEK_END;
    if (fseeko(s.in, from == SEEK_SET ? s.start + offset : offset, from) != 0) return -1;
    const off_t at = ftello(s.in);
    return at < 0 ? -1 : at - s.start;
}

// A short read without an error is the end of the file; -1 is returned only when nothing was read
// and the stream's error flag is set.
ssize_t read_source(void *buffer, size_t bytes, void *io) {
    FILE *in = static_cast<Source *>(io)->in;
    const size_t got = std::fread(buffer, 1, bytes, in);
    return got == 0 && std::ferror(in) ? -1 : static_cast<ssize_t>(got);
}

// Reports no progress and always lets the parse go on.
readstat_error_t no_progress(long, readstat_progress_handler, void *, void *) {
    return READSTAT_OK;
}

constexpr int kNotAnalysed = -1;

// What the callbacks build. They run inside ReadStat's C code, so a fault
// is kept here and the parse aborted, rather than thrown through it.
struct Reader {
    // how and row_labels are kept as references, so the caller's objects must outlive the Reader.
    Reader(const Reading &reading, const std::string &labelling)
        : how(reading), row_labels(labelling) {}

    const Reading &how;
    const std::string &row_labels;
    std::vector<std::string> names, labels;
    std::vector<bool> numeric;
    // Stays -1 unless the metadata gives a count; a negative count skips the check of rows read
    // against rows declared.
    long rows_declared = -1;
    // Decided at the first value, once every variable is known.
    bool chosen = false;
    std::vector<int> slot;        // by variable: its place in the row, or kNotAnalysed
    std::vector<size_t> analysed; // by place: the variable
    std::vector<bool> strict;     // by place: named one by one in --columns
    std::unique_ptr<RowSink> rows;
    std::vector<double> row;
    bool complete = true;
    // -1 before the first value, which tells end_row that no row is open yet.
    long obs = -1; // the row being read
    long rows_seen = 0;
    Table table;
    std::string said; // by ReadStat's error handler
    std::exception_ptr fault;

    void choose();
    void end_row();
};

// Must run after every variable has been reported and before any value is stored, because slot is
// indexed by variable. It turns --row-labels into a variable index, takes the columns from
// choose_columns, and gives each numeric one a place. A string column is refused when it was named
// one by one; otherwise it is only listed in non_numeric.
void Reader::choose() {
    chosen = true;
    std::optional<size_t> labelling;
    if (!row_labels.empty()) {
        const auto at = std::find(names.begin(), names.end(), row_labels);
        if (at == names.end()) {
            std::string message = "there is no variable \"" + row_labels + "\" for --row-labels";
            // Suggests the closest name, if any, for a misspelt variable.
            const std::vector<std::string> close = close_names(row_labels, names);
            if (!close.empty()) message += "; did you mean \"" + close.front() + "\"?";
            throw TableError(message);
        }
        labelling = static_cast<size_t>(at - names.begin());
    }
    slot.assign(names.size(), kNotAnalysed);
    for (const ChosenColumn &c :
         choose_columns(how.columns, how.exclude, names, names.size(), labelling)) {
        if (!numeric[c.index]) {
            if (c.strict)
                throw TableError("column " + column_label(names, c.index) +
                                 " is not numeric: it is a string variable");
            table.non_numeric.push_back(column_label(names, c.index));
            continue;
        }
        // slot and analysed are inverse maps: with variables a (string), b and c, all chosen, slot
        // becomes {-1, 0, 1} and analysed becomes {1, 2}.
        slot[c.index] = static_cast<int>(analysed.size());
        analysed.push_back(c.index);
        strict.push_back(c.strict);
    }
    if (analysed.size() > max_variables())
        throw TableError("too many columns: " + std::to_string(analysed.size()) +
                         " to analyse, more than the " + std::to_string(max_variables()) +
                         " whose loadings fit on a line of the output; choose fewer with "
                         "--columns or --exclude");
    // Values are not kept, and every block goes into the moments as it fills.
    rows = std::make_unique<RowSink>(analysed.size(), false);
    row.assign(analysed.size(), 0);
}

// Called when a value of a new observation arrives, and once after the parse. A row with a missing
// analysed value is only counted, not added. complete is reset for the next row.
void Reader::end_row() {
    if (obs < 0) return;
    ++rows_seen;
    if (complete)
        rows->add(row);
    else
        ++table.incomplete_rows;
    complete = true;
}

int on_metadata(readstat_metadata_t *metadata, void *ctx) {
    static_cast<Reader *>(ctx)->rows_declared = readstat_get_row_count(metadata);
    return READSTAT_HANDLER_OK;
}

int on_variable(int, readstat_variable_t *variable, const char *, void *ctx) {
    Reader &r = *static_cast<Reader *>(ctx);
    const char *name = readstat_variable_get_name(variable);
    const char *label = readstat_variable_get_label(variable);
    // A null name is kept as an empty one, so that names stays aligned with the variable indexes
    // used below.
    r.names.emplace_back(name ? name : "");
    // A label is shown on one line of the summary and of the output.
    std::string shown = label ? label : "";
    for (char &c : shown)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    r.labels.push_back(std::move(shown));
    // Only numeric variables can be analysed; choose refuses or lists the others.
    r.numeric.push_back(readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_NUMERIC);
    return READSTAT_HANDLER_OK;
}

// Values arrive row by row, and a new obs closes the previous row. Every exception is caught and
// kept in fault, and the parse is aborted, because nothing may be thrown through ReadStat's C
// code.
int on_value(int obs, readstat_variable_t *variable, readstat_value_t value, void *ctx) {
    Reader &r = *static_cast<Reader *>(ctx);
    try {
        if (!r.chosen) r.choose();
        if (obs != r.obs) {
            r.end_row();
            r.obs = obs;
        }
        const int index = readstat_variable_get_index(variable);
        // Values of variables that are not analysed are skipped, but they have already closed the
        // previous row above.
        if (index < 0 || static_cast<size_t>(index) >= r.slot.size() ||
            r.slot[static_cast<size_t>(index)] == kNotAnalysed)
            return READSTAT_HANDLER_OK;
        double &cell = r.row[static_cast<size_t>(r.slot[static_cast<size_t>(index)])];
        // A missing value leaves NaN in the cell and marks the whole row incomplete.
        if (readstat_value_is_missing(value, variable)) {
            cell = std::numeric_limits<double>::quiet_NaN();
            r.complete = false;
            return READSTAT_HANDLER_OK;
        }
        cell = readstat_double_value(value);
        // obs counts from 0, so the message shows obs + 1 as the row number.
        if (!std::isfinite(cell))
            throw TableError("column " + column_label(r.names, static_cast<size_t>(index)) +
                             " holds a value that is not a finite number in row " +
                             std::to_string(obs + 1));
    } catch (...) {
        r.fault = std::current_exception();
        return READSTAT_HANDLER_ABORT;
    }
    return READSTAT_HANDLER_OK;
}

// Trailing line ends and spaces are trimmed, empty messages are dropped, and the rest are joined
// with "; ".
void on_error(const char *message, void *ctx) {
    std::string &said = static_cast<Reader *>(ctx)->said;
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (!text.empty()) said += (said.empty() ? "" : "; ") + text;
}

// The path is empty because all input goes through the handlers set on the parser; an unknown
// format is reported as a parse error.
readstat_error_t parse(readstat_parser_t *parser, StatFormat format, void *ctx) {
    switch (format) {
    case StatFormat::sav:
        return readstat_parse_sav(parser, "", ctx);
    case StatFormat::por:
        return readstat_parse_por(parser, "", ctx);
    case StatFormat::dta:
        return readstat_parse_dta(parser, "", ctx);
    case StatFormat::sas7bdat:
        return readstat_parse_sas7bdat(parser, "", ctx);
    case StatFormat::xport:
        return readstat_parse_xport(parser, "", ctx);
    }
    return READSTAT_ERROR_PARSE;
}

// The checks a text table's columns get once read: enough columns and
// rows, and constant columns left out (or refused when named).
void finish(Reader &r) {
    RowSink &rows = *r.rows;
    // Flushed first, so that the row count and the moments below include the last partial block.
    rows.flush();
    Table &t = r.table;
    if (r.analysed.size() < 2)
        throw TableError("fewer than 2 numeric columns (" + std::to_string(r.analysed.size()) +
                         ")");
    if (rows.moments.rows < 3)
        throw TableError("fewer than 3 complete rows (" + std::to_string(rows.moments.rows) + ")");
    for (size_t a = 0; a < r.analysed.size(); ++a) {
        // A column is constant when its lowest value equals its highest over the complete rows;
        // there are at least 3 such rows here.
        if (rows.low[a] != rows.high[a]) continue;
        const std::string shown = column_label(r.names, r.analysed[a]);
        if (r.strict[a])
            throw TableError("column " + shown + " is constant: it has no variance to analyse");
        t.constant.push_back(shown);
    }
    if (r.analysed.size() - t.constant.size() < 2)
        throw TableError("fewer than 2 numeric columns (" +
                         std::to_string(r.analysed.size() - t.constant.size()) +
                         ") once the constant ones are left out");
    // Dropped from the last place backwards, so that each erase leaves the earlier places where
    // they were. low and high are not shortened, so a still indexes them by the original places
    // while moments and analysed lose the column.
    for (size_t a = r.analysed.size(); a-- > 0;) {
        if (rows.low[a] != rows.high[a]) continue;
        rows.moments.drop(a);
        r.analysed.erase(r.analysed.begin() + static_cast<ptrdiff_t>(a));
    }
    for (size_t j : r.analysed) {
        // names holds the labels shown to the user and variables the variables' own names, in the
        // order of the remaining columns.
        t.names.push_back(column_label(r.names, j));
        t.variables.push_back(r.names[j]);
    }
    t.cols = rows.moments.cols();
    t.rows = rows.moments.rows;
    t.moments = std::move(rows.moments);
}

struct ParserFree {
    void operator()(readstat_parser_t *p) const { readstat_parser_free(p); }
};

} // namespace

// Peeks at up to kLeadBytes and seeks back, so that the caller reads from the same place; a stream
// that cannot tell or seek gives no format. The content decides before the name does.
std::optional<StatFormat> stat_format(FILE *in, const std::string &name) {
    const off_t start = ftello(in);
    if (start < 0) return std::nullopt;
    std::array<char, kLeadBytes> lead;
    const size_t got = std::fread(lead.data(), 1, lead.size(), in);
    if (fseeko(in, start, SEEK_SET) != 0) return std::nullopt;
    if (auto f = format_by_content(std::string_view(lead.data(), got))) return f;
    return format_by_name(name);
}

StatTable read_stat_file(FILE *in, StatFormat format, const Reading &how,
                         const std::string &row_labels) {
    // If the position cannot be told, offsets are taken from 0.
    Source source{in, ftello(in)};
    if (source.start < 0) source.start = 0;
    Reader r(how, row_labels);
    std::unique_ptr<readstat_parser_t, ParserFree> parser(readstat_parser_init());
    // A null parser is treated as a failure to allocate.
    if (!parser) throw std::bad_alloc();
    readstat_set_metadata_handler(parser.get(), on_metadata);
    readstat_set_variable_handler(parser.get(), on_variable);
    readstat_set_value_handler(parser.get(), on_value);
    readstat_set_error_handler(parser.get(), on_error);
    readstat_set_open_handler(parser.get(), open_source);
    readstat_set_close_handler(parser.get(), close_source);
    readstat_set_seek_handler(parser.get(), seek_source);
    readstat_set_read_handler(parser.get(), read_source);
    readstat_set_update_handler(parser.get(), no_progress);
    // The I/O handlers get the Source, while the data handlers get the Reader passed to parse.
    readstat_set_io_ctx(parser.get(), &source);
    const readstat_error_t status = parse(parser.get(), format, &r);
    // A fault kept by a callback is thrown first, so its message replaces ReadStat's abort status.
    if (r.fault) std::rethrow_exception(r.fault);
    const std::string cannot = std::string("cannot read it as ") + format_shown(format) + ": ";
    if (status != READSTAT_OK) {
        std::string message = cannot + readstat_error_message(status);
        // The details of a failed read repeat it, with an errno left over
        // from elsewhere.
        if (!r.said.empty() && r.said.find(readstat_error_message(status)) == std::string::npos)
            message += " (" + r.said + ")";
        throw TableError(message);
    }
    // A transport file does not say how many rows it holds, and its reader
    // takes a record cut short as the end, so only its size shows the cut.
    if (format == StatFormat::xport && fseeko(in, 0, SEEK_END) == 0 &&
        (ftello(in) - source.start) % 80 != 0)
        throw TableError(cannot + "it ends inside one of its 80-byte records: it was cut short");
    // A file with no values never reaches choose from on_value, so it is called here, which lets
    // its refusals and finish's checks still apply; end_row then closes the last row.
    if (!r.chosen) r.choose();
    r.end_row();
    if (r.rows_declared >= 0 && r.rows_seen != r.rows_declared)
        throw TableError(std::string("cannot read it as ") + format_shown(format) +
                         ": it ends after " + std::to_string(r.rows_seen) + " of its " +
                         std::to_string(r.rows_declared) + " rows");
    finish(r);
    StatTable result{.table = std::move(r.table), .labels = {}, .row_labels = row_labels};
    // After finish, analysed holds only the columns kept, so the labels line up with table.names.
    for (size_t j : r.analysed) result.labels.push_back(r.labels[j]);
    return result;
}

} // namespace pcaeig
