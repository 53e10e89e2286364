// Reading a table of numbers from delimited text (see csvtable.h).
#include "csvtable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "columnchoice.h"
#include "eigwriter.h"
#include "rowsink.h"
#include "shortdecimal.h"
#include "tableblocks.h"

namespace pcaeig {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// Occurrences of c outside quotes.
size_t count_outside_quotes(std::string_view raw, char c) {
    size_t count = 0;
    bool quoted = false;
    for (char x : raw) {
        if (x == '"')
            quoted = !quoted;
        else if (x == c && !quoted)
            ++count;
    }
    return count;
}

// Records read ahead after the first.
constexpr size_t kSampleRecords = 50;

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A number written with a decimal comma: [sign] digits , digits [exponent].
bool comma_number(std::string_view f) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < f.size() && is_digit(f[i])) ++i;
        return i > from;
    };
    if (i < f.size() && (f[i] == '-' || f[i] == '+')) ++i;
    if (!digits() || i == f.size() || f[i++] != ',' || !digits()) return false;
    if (i < f.size() && (f[i] == 'e' || f[i] == 'E')) {
        ++i;
        if (i < f.size() && (f[i] == '-' || f[i] == '+')) ++i;
        if (!digits()) return false;
    }
    return i == f.size();
}

// Decimal commas are taken unasked only where they cannot be separators and
// when most of the fields that do not read as numbers look like 1,5; a
// text column or two among them does not hide them.
bool decimal_commas_likely(FieldSplitter &fields, const RecordCopies &ahead, size_t first_column) {
    size_t commas = 0, other = 0;
    double value;
    for (size_t k = 1; k < ahead.size(); ++k) {
        const size_t n = fields.split(ahead.text(k));
        for (size_t j = first_column; j < n; ++j) {
            const Cell c = read_cell(fields[j], value);
            if (c == Cell::number || c == Cell::missing) continue;
            ++(comma_number(fields[j]) ? commas : other);
        }
    }
    return commas > other;
}

// The first value of a column that is not a number, and its line.
struct OddValue {
    size_t line = 0;
    std::string text;
};

// Why most columns may not have read as numbers, from their first odd
// values: a decimal mark or a separator other than the one used.
std::string not_numbers_message(const std::vector<OddValue> &odd, size_t candidates,
                                Separator separator, Decimal decimal) {
    std::string message = "most columns are not numbers (" + std::to_string(odd.size()) + " of " +
                          std::to_string(candidates) + ")";
    message += decimal == Decimal::comma
                   ? "; if the numbers use decimal points, try --decimal point"
                   : "; if the numbers use decimal commas, try --decimal comma";
    const struct {
        char c;
        const char *shown, *option;
    } others[] = {
        {';', "semicolons", "semicolon"}, {'\t', "tabs", "tab"}, {',', "commas", "comma"}};
    for (const auto &o : others) {
        if (o.c == separator_char(separator)) continue;
        const bool held = std::any_of(odd.begin(), odd.end(), [&](const OddValue &v) {
            return v.text.find(o.c) != std::string::npos && !comma_number(v.text);
        });
        if (held) {
            message += std::string("; the fields hold ") + o.shown +
                       ": if they separate the fields, try --sep " + o.option;
            break;
        }
    }
    return message + "; to analyse the numeric columns alone, choose them with --columns";
}

// read_cell for the fields that are not plain numbers.
Cell read_other_cell(std::string_view f, double &value, Decimal decimal) {
    if (f.empty()) return Cell::missing;
    const char *b = f.data(), *e = b + f.size();
    if (f == "." || same_letters(f, "NA") || same_letters(f, "NaN")) return Cell::missing;
    if (decimal == Decimal::comma) {
        if (f.find('.') != std::string_view::npos) return Cell::text;
        const size_t comma = f.find(',');
        if (comma != std::string_view::npos) {
            std::string pointed(f);
            pointed[comma] = '.';
            return read_cell(pointed, value);
        }
    }
    // from_chars takes no plus sign.
    if (*b == '+' && e - b > 1 && b[1] != '-' && b[1] != '+') ++b;
    auto [end, ec] = std::from_chars(b, e, value);
    if (end != e || ec == std::errc::invalid_argument) return Cell::text;
    if (ec == std::errc::result_out_of_range) {
        // Too small a number is read as the nearest that exists; only one
        // too large is refused.
        const std::string copy(b, e);
        value = std::strtod(copy.c_str(), nullptr);
        return std::isinf(value) ? Cell::out_of_range : Cell::number;
    }
    if (std::isnan(value)) return Cell::missing;
    return std::isinf(value) ? Cell::infinite : Cell::number;
}

} // namespace

// Most fields are plain numbers, read here at once; the rest take the
// longer way.
Cell read_cell(std::string_view f, double &value, Decimal decimal) {
    if (decimal != Decimal::comma && read_short_decimal(f, value)) return Cell::number;
    if (!f.empty() && decimal != Decimal::comma && (is_digit(f.front()) || f.front() == '-')) {
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
        if (end == f.data() + f.size() && ec == std::errc() && std::isfinite(value))
            return Cell::number;
    }
    return read_other_cell(f, value, decimal);
}

namespace {

// How a candidate separator splits the first records.
struct SeparatorFit {
    Separator separator = Separator::whitespace;
    size_t count = 0;    // in the first record
    bool agrees = false; // the second record has as many
    size_t fields = 0;   // in the records after the first (a header's)
    size_t numbers = 0;  // of those, the ones that read as numbers
};

SeparatorFit fit(Separator s, const RecordCopies &ahead) {
    SeparatorFit f{.separator = s, .count = count_outside_quotes(ahead.text(0), separator_char(s))};
    f.agrees =
        ahead.size() < 2 || count_outside_quotes(ahead.text(1), separator_char(s)) == f.count;
    FieldSplitter fields(s);
    double value;
    for (size_t k = ahead.size() > 1 ? 1 : 0; k < ahead.size(); ++k) {
        const size_t n = fields.split(ahead.text(k), ahead.may_quote(k));
        f.fields += n;
        for (size_t j = 0; j < n; ++j) {
            const Cell c = read_cell(fields[j], value);
            // A decimal comma is a number unless commas separate the fields.
            if (c == Cell::number || c == Cell::missing ||
                (s != Separator::comma && comma_number(fields[j])))
                ++f.numbers;
        }
    }
    return f;
}

// The separator that the first two records agree on; of several, the one
// whose fields read as numbers the most (1,5;2,5 is two numbers, not three
// fields), then the one used most often in the first; white space when
// none is used.
Separator detect(const RecordCopies &ahead) {
    SeparatorFit best;
    for (Separator s : {Separator::tab, Separator::semicolon, Separator::comma}) {
        const SeparatorFit f = fit(s, ahead);
        if (f.count == 0) continue;
        // Shares of fields that are numbers, compared without dividing.
        const size_t share = f.numbers * std::max<size_t>(best.fields, 1),
                     best_share = best.numbers * std::max<size_t>(f.fields, 1);
        const bool better = best.count == 0 || (f.agrees && !best.agrees) ||
                            (f.agrees == best.agrees &&
                             (share > best_share || (share == best_share && f.count > best.count)));
        if (better) best = f;
    }
    return best.separator;
}

// One reading of the table. `known` holds, by chosen column, the first odd
// value of each column an earlier reading found not numeric (line 0 for
// the others); `odd` receives this reading's.
struct Pass {
    bool keep_values;
    bool can_read_again;
    const std::vector<OddValue> *known;
    std::vector<OddValue> odd = {};
    bool read_again = false;
    const RowVisitor *visit = nullptr; // shown each row in place of keeping its moments
};

Table read_pass(FILE *in, const Reading &how, Pass &pass) {
    RecordReader src(in);
    // The first record and those read ahead with it to find the separator
    // and the decimal mark.
    RecordCopies ahead;
    std::string_view view;
    for (size_t line;
         ahead.size() <= kSampleRecords && ahead.bytes() < kMaxRecordBytes && src.next(view, line);)
        ahead.add(view, line, src.had_quote());
    if (ahead.size() == 0) throw TableError("the file is empty");
    const std::string_view first = ahead.text(0);
    const size_t first_line = ahead.line(0);
    const Separator separator = how.separator != Separator::detect ? how.separator : detect(ahead);
    FieldSplitter fields(separator);

    const size_t ncols = fields.split(first);
    if (ncols > kMaxFields)
        throw TableError(at_line(first_line) + " has more than " + std::to_string(kMaxFields) +
                         " fields, the most a table may have");
    std::vector<std::string> first_fields;
    for (size_t j = 0; j < ncols; ++j) first_fields.emplace_back(fields[j]);
    auto is_header = [&](Decimal d) {
        double value;
        return std::any_of(first_fields.begin(), first_fields.end(), [&](const std::string &f) {
            return read_cell(f, value, d) == Cell::text;
        });
    };
    Table t;
    Decimal decimal = how.decimal;
    if (decimal == Decimal::automatic) {
        const bool labelled = how.header != Header::no &&
                              (how.header == Header::yes || is_header(Decimal::point)) &&
                              first_fields.front().empty();
        t.decimal_commas_found = separator == Separator::semicolon &&
                                 decimal_commas_likely(fields, ahead, labelled ? 1 : 0);
        decimal = t.decimal_commas_found ? Decimal::comma : Decimal::point;
    }
    std::vector<std::string> header;
    const bool has_header =
        how.header == Header::yes || (how.header == Header::automatic && is_header(decimal));
    t.first_line_as_data = how.header == Header::automatic && !has_header;
    if (has_header) header = std::move(first_fields);
    t.row_labels = !header.empty() && header.front().empty();
    t.repeated_names = repeated_names(header);
    const std::vector<std::string> unique = told_apart(header);
    const std::vector<ChosenColumn> chosen =
        choose_columns(how.columns, how.exclude, header, ncols,
                       t.row_labels ? std::optional<size_t>(0) : std::nullopt);
    auto shown = [&](size_t k) { return column_label(unique, chosen[k].index); };
    auto variable = [&](size_t k) {
        const size_t j = chosen[k].index;
        return j < unique.size() && !unique[j].empty() ? unique[j] : std::to_string(j + 1);
    };

    // Only the chosen columns are read, in the order chosen; `active`
    // holds those not yet found to hold text (positions in `chosen`).
    const size_t nchosen = chosen.size();
    std::vector<OddValue> &odd = pass.odd;
    odd.assign(nchosen, {});
    if (pass.known) odd = *pass.known;
    std::vector<size_t> active;
    for (size_t k = 0; k < nchosen; ++k)
        if (odd[k].line == 0) active.push_back(k);
    std::vector<size_t> missing_left_out(nchosen); // rows left out for a gap in each column

    auto split = [&](std::string_view record, size_t at, bool may_quote) {
        const size_t n = fields.split(record, may_quote);
        if (n != ncols)
            throw TableError(
                at_line(at) + " has " +
                (n > kMaxFields ? "more than " + std::to_string(kMaxFields) : std::to_string(n)) +
                (n == 1 ? " field, not " : " fields, not ") + std::to_string(ncols) +
                " like line " + std::to_string(first_line));
    };
    std::vector<size_t> found_text;
    auto find_text = [&](size_t at) {
        found_text.clear();
        for (size_t a = 0; a < active.size(); ++a) {
            const std::string_view f = fields[chosen[active[a]].index];
            double v;
            const Cell c = read_cell(f, v, decimal);
            if (c != Cell::number && c != Cell::missing) {
                odd[active[a]] = {at, std::string(f)};
                found_text.push_back(a);
            }
        }
    };
    // The first records show most columns that hold text before any room
    // is taken for the moments, so a wide table is judged by the columns
    // it will analyse, before any computing.
    const size_t first_data = header.empty() ? 0 : 1;
    for (size_t k = first_data; k < ahead.size(); ++k) {
        if (fields.empty_row(ahead.text(k))) continue;
        split(ahead.text(k), ahead.line(k), ahead.may_quote(k));
        find_text(ahead.line(k));
        for (size_t i = found_text.size(); i-- > 0;)
            active.erase(active.begin() + static_cast<ptrdiff_t>(found_text[i]));
    }
    if (active.size() > max_variables())
        throw TableError("too many columns: " + std::to_string(active.size()) +
                         " to analyse, more than the " + std::to_string(max_variables()) +
                         " whose loadings fit on a line of the output; choose fewer with "
                         "--columns or --exclude");

    RowSink sink(active.size(), pass.keep_values);
    std::vector<double> row;
    // Reads the chosen cells of the record split last into `row`; false
    // when a column was found to hold text, which then leaves the analysis.
    auto read_row = [&](size_t at, bool &complete) {
        row.resize(active.size());
        complete = true;
        for (size_t a = 0; a < active.size(); ++a) {
            const Cell c = read_cell(fields[chosen[active[a]].index], row[a], decimal);
            if (c == Cell::number) continue;
            if (c == Cell::missing) {
                row[a] = kMissing;
                complete = false;
                continue;
            }
            find_text(at);
            for (size_t i = found_text.size(); i-- > 0;) {
                sink.drop(found_text[i]);
                active.erase(active.begin() + static_cast<ptrdiff_t>(found_text[i]));
            }
            return false;
        }
        return true;
    };
    auto keep_row = [&](bool complete) {
        if (complete) {
            sink.add(row);
            return;
        }
        ++t.incomplete_rows;
        for (size_t a = 0; a < active.size(); ++a)
            if (std::isnan(row[a])) ++missing_left_out[active[a]];
    };
    std::vector<std::string> chosen_labels;
    if (pass.visit)
        for (size_t k = 0; k < nchosen; ++k) chosen_labels.push_back(shown(k));
    auto add_row = [&](std::string_view record, size_t at, bool may_quote) {
        if (fields.empty_row(record)) return;
        split(record, at, may_quote);
        bool complete;
        while (!read_row(at, complete)) {
        }
        if (pass.visit)
            (*pass.visit)({.labelled = t.row_labels,
                           .label = t.row_labels ? fields[0] : std::string_view(),
                           .columns = chosen_labels,
                           .active = active,
                           .values = row});
        else
            keep_row(complete);
    };
    for (size_t k = first_data; k < ahead.size(); ++k)
        add_row(ahead.text(k), ahead.line(k), ahead.may_quote(k));
    // A long table is read in blocks, by several threads when there are
    // (see tableblocks.h), once the first rows have shown its columns; the
    // values it keeps must come in order, so it is read row by row then.
    std::string_view record;
    size_t line = 0;
    bool more = true;
    for (size_t cells = 0; (pass.keep_values || pass.visit || cells < how.cells_before_blocks) &&
                           (more = src.next(record, line));
         cells += nchosen)
        add_row(record, line, src.had_quote());
    if (more) {
        BlockLayout layout{
            .separator = separator, .decimal = decimal, .fields = ncols, .asked = {}};
        for (size_t k : active) layout.asked.push_back(chosen[k].index);
        BlockReaders readers(how.threads, layout, how.block_bytes);
        BlockFeed feed(in, src.unread(), how.block_bytes);
        line = src.line();
        // The text from the record where a worker stopped, to be read here.
        std::string rest;
        bool stopped = false;
        auto take = [&](const RowBlock &block) {
            if (stopped) {
                rest += block.text_view();
                return;
            }
            sink.merge(block.moments(), block.low(), block.high());
            t.incomplete_rows += block.incomplete_rows();
            for (size_t a = 0; a < active.size(); ++a)
                missing_left_out[active[a]] += block.missing(a);
            line += block.lines();
            if (block.stopped()) {
                stopped = true;
                rest = block.rest();
            }
        };
        while (!stopped && feed.next(readers.filling().text())) {
            readers.submit();
            if (readers.full()) take(readers.oldest());
        }
        while (!readers.empty()) take(readers.oldest());
        if (stopped || !feed.carried().empty()) {
            rest += feed.carried();
            RecordReader tail(in, rest, line);
            while (tail.next(record, line)) add_row(record, line, tail.had_quote());
        }
    }
    if (pass.visit) return t;
    sink.flush();

    std::vector<OddValue> odd_left_out;
    for (size_t k = 0; k < nchosen; ++k) {
        if (odd[k].line == 0) continue;
        if (chosen[k].strict)
            throw TableError("column " + shown(k) + " is not numeric: " + at_line(odd[k].line) +
                             " holds \"" + odd[k].text + "\"");
        t.non_numeric.push_back(shown(k));
        odd_left_out.push_back(odd[k]);
        if (missing_left_out[k] == 0) continue;
        if (pass.can_read_again) {
            pass.read_again = true;
            return t;
        }
        t.late_text.push_back(shown(k));
    }
    if (odd_left_out.size() >= 2 && odd_left_out.size() > active.size())
        throw TableError(not_numbers_message(odd_left_out, nchosen, separator, decimal));
    if (active.size() < 2) {
        std::string message =
            "fewer than 2 numeric columns (" + std::to_string(active.size()) + ")";
        for (size_t k = 0; k < odd_left_out.size(); ++k)
            message += (k ? ", " : "; not numeric: ") + t.non_numeric[k] + " (" +
                       at_line(odd_left_out[k].line) + ": " + odd_left_out[k].text + ")";
        throw TableError(message);
    }
    if (sink.moments.rows < 3) {
        std::string message =
            "fewer than 3 complete rows (" + std::to_string(sink.moments.rows) + ")";
        // The column whose gaps left out the most rows, such as the empty
        // one that a separator at the end of every line makes.
        const auto most = std::max_element(active.begin(), active.end(), [&](size_t x, size_t y) {
            return missing_left_out[x] < missing_left_out[y];
        });
        if (most != active.end() && missing_left_out[*most] > 0)
            message += "; column " + shown(*most) + " has no value in " +
                       std::to_string(missing_left_out[*most]) + " of the " +
                       std::to_string(sink.moments.rows + t.incomplete_rows) +
                       " rows: leave it out with --exclude " + variable(*most);
        throw TableError(message);
    }

    // Constant columns have no variance to analyse; those not named one by
    // one are left out.
    for (size_t a = 0; a < active.size(); ++a) {
        if (sink.low[a] != sink.high[a]) continue;
        if (chosen[active[a]].strict)
            throw TableError("column " + shown(active[a]) +
                             " is constant: it has no variance to analyse");
        t.constant.push_back(shown(active[a]));
    }
    if (active.size() - t.constant.size() < 2) {
        std::string names;
        for (const std::string &n : t.constant) names += (names.empty() ? "" : ", ") + n;
        throw TableError("fewer than 2 numeric columns (" +
                         std::to_string(active.size() - t.constant.size()) +
                         ") once the constant ones are left out: " + names);
    }
    for (size_t a = active.size(); a-- > 0;) {
        if (sink.low[a] != sink.high[a]) continue;
        sink.drop(a);
        active.erase(active.begin() + static_cast<ptrdiff_t>(a));
    }
    for (size_t k : active) {
        t.names.push_back(shown(k));
        t.variables.push_back(variable(k));
    }
    t.cols = sink.moments.cols();
    t.rows = sink.moments.rows;
    t.values = std::move(sink.values);
    t.moments = std::move(sink.moments);
    return t;
}

Table read(FILE *in, const Reading &how, bool keep_values) {
    const off_t start = ftello(in);
    Pass pass{.keep_values = keep_values, .can_read_again = start >= 0, .known = nullptr};
    Table t = read_pass(in, how, pass);
    if (!pass.read_again) return t;
    if (fseeko(in, start, SEEK_SET) != 0)
        throw TableError(std::string("cannot read it a second time: ") + std::strerror(errno));
    const std::vector<OddValue> known = std::move(pass.odd);
    Pass second{.keep_values = keep_values, .can_read_again = false, .known = &known};
    return read_pass(in, how, second);
}

} // namespace

size_t max_variables() {
    return (eig::kMaxEigLine + 1) / 10;
}

Table read_table(FILE *in, const Reading &how) {
    return read(in, how, true);
}

Table read_table_moments(FILE *in, const Reading &how) {
    return read(in, how, false);
}

void read_rows(FILE *in, const Reading &how, const RowVisitor &visit) {
    Pass pass{.keep_values = false, .can_read_again = false, .known = nullptr, .visit = &visit};
    read_pass(in, how, pass);
}

} // namespace pcaeig
