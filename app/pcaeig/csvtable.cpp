// Reading a table of numbers from delimited text (see csvtable.h).
//
// A record is read whole first, with the line ends inside quotes kept, and
// then split into fields. While a record is read every quote toggles
// "inside quotes", so a stray quote inside an unquoted field opens a quote
// too; a file that ends inside quotes is refused with the line where the
// record began, which points at such a quote.
#include "csvtable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "columnchoice.h"

namespace pcaeig {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

std::string at_line(size_t line) {
    return "line " + std::to_string(line);
}

// The bytes of a stream with the count of lines begun; a leading UTF-8
// byte-order mark is skipped and a NUL byte is refused as "not text".
class Source {
  public:
    explicit Source(FILE *in) : in_(in) {
        static const char kBom[] = "\xEF\xBB\xBF";
        if (refill() && len_ >= 3 && std::memcmp(buf_, kBom, 3) == 0) pos_ = 3;
    }

    int get() {
        if (pos_ == len_ && !refill()) return EOF;
        const char c = buf_[pos_++];
        if (c == '\0') throw TableError(at_line(line) + ": a NUL byte: this is not a text file");
        return static_cast<unsigned char>(c);
    }
    bool take(char wanted) {
        if (pos_ == len_ && !refill()) return false;
        if (buf_[pos_] != wanted) return false;
        ++pos_;
        return true;
    }

    size_t line = 1;

  private:
    bool refill() {
        len_ = std::fread(buf_, 1, sizeof buf_, in_);
        pos_ = 0;
        if (len_ == 0 && std::ferror(in_))
            throw TableError(std::string("cannot read it: ") + std::strerror(errno));
        return len_ > 0;
    }

    FILE *in_;
    char buf_[1 << 16];
    size_t pos_ = 0, len_ = 0;
};

bool blank(const std::string &s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The next record that is not blank, without its line end; `line` is where
// it begins. False at the end of the input.
bool next_record(Source &src, std::string &raw, size_t &line) {
    raw.clear();
    line = src.line;
    bool quoted = false;
    for (;;) {
        const int c = src.get();
        bool line_end = c == '\n' || c == '\r';
        if (c == '\r') src.take('\n');
        if (line_end) ++src.line;
        if (c == EOF) {
            if (quoted) throw TableError(at_line(line) + ": a quote is not closed");
            if (blank(raw)) return false;
            return true;
        }
        if (line_end && !quoted) {
            if (!blank(raw)) return true;
            raw.clear();
            line = src.line;
            continue;
        }
        if (c == '"') quoted = !quoted;
        raw.push_back(line_end ? '\n' : static_cast<char>(c));
    }
}

char separator_char(Separator s) {
    switch (s) {
    case Separator::comma:
        return ',';
    case Separator::semicolon:
        return ';';
    case Separator::tab:
        return '\t';
    default:
        return ' ';
    }
}

// Splits a record into its fields, unquoted and with the blanks around them
// taken away. In white-space mode any run of blanks separates.
class Splitter {
  public:
    explicit Splitter(Separator s)
        : whitespace_(s == Separator::whitespace), sep_(separator_char(s)) {}

    size_t split(const std::string &raw) {
        count_ = 0;
        size_t i = 0;
        const size_t n = raw.size();
        for (;;) {
            while (i < n && is_blank(raw[i])) ++i;
            if (whitespace_ && i == n) break;
            std::string &field = next_field();
            if (i < n && raw[i] == '"') {
                ++i;
                for (; i < n; ++i) {
                    if (raw[i] != '"') {
                        field.push_back(raw[i]);
                    } else if (i + 1 < n && raw[i + 1] == '"') {
                        field.push_back('"');
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                }
            }
            // Unquoted text, or what follows a closing quote, up to the separator.
            const size_t start = i;
            while (i < n && !ends_field(raw[i])) ++i;
            field.append(raw, start, i - start);
            while (!field.empty() && is_blank(field.back())) field.pop_back();
            size_t lead = 0;
            while (lead < field.size() && is_blank(field[lead])) ++lead;
            field.erase(0, lead);
            if (i == n) break;
            ++i; // the separator
            if (whitespace_) continue;
            if (i == n) next_field(); // a separator at the end leaves an empty last field
            if (i == n) break;
        }
        return count_;
    }
    const std::string &operator[](size_t j) const { return fields_[j]; }

  private:
    bool is_blank(char c) const { return c == ' ' || (c == '\t' && sep_ != '\t'); }
    bool ends_field(char c) const { return whitespace_ ? c == ' ' || c == '\t' : c == sep_; }
    std::string &next_field() {
        if (count_ == fields_.size()) fields_.emplace_back();
        std::string &f = fields_[count_++];
        f.clear();
        return f;
    }

    bool whitespace_;
    char sep_;
    std::vector<std::string> fields_;
    size_t count_ = 0;
};

// Occurrences of c outside quotes.
size_t count_outside_quotes(const std::string &raw, char c) {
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

// The separator that the first two records agree on, the one used most
// often in the first when several do; white space when none is used.
Separator detect(const std::string &first, const std::string *second) {
    Separator best = Separator::whitespace;
    size_t best_count = 0;
    bool best_agrees = false;
    for (Separator s : {Separator::tab, Separator::semicolon, Separator::comma}) {
        const char c = separator_char(s);
        const size_t n = count_outside_quotes(first, c);
        if (n == 0) continue;
        const bool agrees = !second || count_outside_quotes(*second, c) == n;
        if ((agrees && !best_agrees) || (agrees == best_agrees && n > best_count)) {
            best = s;
            best_count = n;
            best_agrees = agrees;
        }
    }
    return best;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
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

struct Record {
    std::string text;
    size_t line = 0;
};

// Records read ahead to find the separator and the decimal mark.
constexpr size_t kSampleRecords = 50;

// Decimal commas are taken unasked only where they cannot be separators and
// when most of the fields that do not read as numbers look like 1,5; a
// text column or two among them does not hide them.
bool decimal_commas_likely(Splitter &fields, const std::vector<Record> &sample,
                           size_t first_column) {
    size_t commas = 0, other = 0;
    double value;
    for (const Record &r : sample) {
        const size_t n = fields.split(r.text);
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

} // namespace

Cell read_cell(std::string_view f, double &value, Decimal decimal) {
    if (f.empty() || f == "." || same_letters(f, "NA") || same_letters(f, "NaN"))
        return Cell::missing;
    if (decimal == Decimal::comma) {
        if (f.find('.') != std::string_view::npos) return Cell::text;
        const size_t comma = f.find(',');
        if (comma != std::string_view::npos) {
            std::string pointed(f);
            pointed[comma] = '.';
            return read_cell(pointed, value);
        }
    }
    const char *b = f.data(), *e = b + f.size();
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

Table read_table(FILE *in, const Reading &how) {
    Source src(in);
    Record first;
    if (!next_record(src, first.text, first.line)) throw TableError("the file is empty");
    std::vector<Record> sample;
    for (Record r; sample.size() < kSampleRecords && next_record(src, r.text, r.line);)
        sample.push_back(std::move(r));
    const Separator separator =
        how.separator != Separator::detect
            ? how.separator
            : detect(first.text, sample.empty() ? nullptr : &sample.front().text);
    Splitter fields(separator);

    const size_t ncols = fields.split(first.text);
    std::vector<std::string> first_fields;
    for (size_t j = 0; j < ncols; ++j) first_fields.push_back(fields[j]);
    auto is_header = [&](Decimal d) {
        double value;
        return std::any_of(first_fields.begin(), first_fields.end(), [&](const std::string &f) {
            return read_cell(f, value, d) == Cell::text;
        });
    };
    Table t;
    Decimal decimal = how.decimal;
    if (decimal == Decimal::automatic) {
        const bool labelled = is_header(Decimal::point) && first_fields.front().empty();
        t.decimal_commas_found = separator == Separator::semicolon &&
                                 decimal_commas_likely(fields, sample, labelled ? 1 : 0);
        decimal = t.decimal_commas_found ? Decimal::comma : Decimal::point;
    }
    std::vector<std::string> header;
    if (is_header(decimal)) header = std::move(first_fields);
    t.row_labels = !header.empty() && header.front().empty();
    const std::vector<ChosenColumn> chosen =
        choose_columns(how.columns, how.exclude, header, ncols,
                       t.row_labels ? std::optional<size_t>(0) : std::nullopt);

    // Only the chosen columns are read and kept, in the order chosen.
    const size_t nchosen = chosen.size();
    std::vector<bool> numeric(nchosen, true);
    std::vector<OddValue> odd(nchosen);
    std::vector<double> values;
    size_t rows = 0;
    auto add_row = [&](const std::string &record, size_t at) {
        const size_t n = fields.split(record);
        if (n != ncols)
            throw TableError(at_line(at) + " has " + std::to_string(n) +
                             (n == 1 ? " field, not " : " fields, not ") + std::to_string(ncols) +
                             " like line " + std::to_string(first.line));
        for (size_t k = 0; k < nchosen; ++k) {
            double v = kMissing;
            if (numeric[k]) {
                const std::string &f = fields[chosen[k].index];
                const Cell c = read_cell(f, v, decimal);
                if (c == Cell::missing) {
                    v = kMissing;
                } else if (c != Cell::number) {
                    numeric[k] = false;
                    odd[k] = {at, f};
                    v = kMissing;
                }
            }
            values.push_back(v);
        }
        ++rows;
    };
    if (header.empty()) add_row(first.text, first.line);
    for (const Record &r : sample) add_row(r.text, r.line);
    Record r;
    while (next_record(src, r.text, r.line)) add_row(r.text, r.line);

    auto shown = [&](size_t k) { return column_label(header, chosen[k].index); };
    std::vector<size_t> kept; // positions in `chosen`
    std::vector<OddValue> odd_left_out;
    for (size_t k = 0; k < nchosen; ++k) {
        if (numeric[k]) {
            kept.push_back(k);
        } else if (chosen[k].strict) {
            throw TableError("column " + shown(k) + " is not numeric: " + at_line(odd[k].line) +
                             " holds \"" + odd[k].text + "\"");
        } else {
            t.non_numeric.push_back(shown(k));
            odd_left_out.push_back(std::move(odd[k]));
        }
    }
    if (odd_left_out.size() >= 2 && odd_left_out.size() > kept.size())
        throw TableError(not_numbers_message(odd_left_out, nchosen, separator, decimal));
    if (kept.size() < 2) {
        std::string message = "fewer than 2 numeric columns (" + std::to_string(kept.size()) + ")";
        for (size_t k = 0; k < odd_left_out.size(); ++k)
            message += (k ? ", " : "; not numeric: ") + t.non_numeric[k] + " (" +
                       at_line(odd_left_out[k].line) + ": " + odd_left_out[k].text + ")";
        throw TableError(message);
    }

    // Keep the complete rows of the numeric columns, in place: a row never
    // moves forward, since it never grows. Each column's range shows
    // whether it is constant over the rows kept.
    size_t out = 0;
    std::vector<double> low(kept.size(), HUGE_VAL), high(kept.size(), -HUGE_VAL);
    std::vector<double> row_kept(kept.size());
    for (size_t i = 0; i < rows; ++i) {
        const double *row = values.data() + i * nchosen;
        bool complete = true;
        for (size_t k = 0; k < kept.size(); ++k) {
            row_kept[k] = row[kept[k]];
            complete = complete && !std::isnan(row_kept[k]);
        }
        if (!complete) {
            ++t.incomplete_rows;
            continue;
        }
        for (size_t k = 0; k < kept.size(); ++k) {
            low[k] = std::min(low[k], row_kept[k]);
            high[k] = std::max(high[k], row_kept[k]);
        }
        std::copy(row_kept.begin(), row_kept.end(), values.begin() + static_cast<ptrdiff_t>(out));
        out += kept.size();
    }
    const size_t complete_rows = out / kept.size();
    if (complete_rows < 3)
        throw TableError("fewer than 3 complete rows (" + std::to_string(complete_rows) + ")");

    // Constant columns have no variance to analyse; those not named one by
    // one are left out, gathering the rest of each row forward again.
    std::vector<size_t> varying; // positions in `kept`
    for (size_t k = 0; k < kept.size(); ++k) {
        if (low[k] != high[k]) {
            varying.push_back(k);
        } else if (chosen[kept[k]].strict) {
            throw TableError("column " + shown(kept[k]) +
                             " is constant: it has no variance to analyse");
        } else {
            t.constant.push_back(shown(kept[k]));
        }
    }
    if (varying.size() < 2) {
        std::string names;
        for (const std::string &n : t.constant) names += (names.empty() ? "" : ", ") + n;
        throw TableError("fewer than 2 numeric columns (" + std::to_string(varying.size()) +
                         ") once the constant ones are left out: " + names);
    }
    if (varying.size() < kept.size()) {
        for (size_t i = 0; i < complete_rows; ++i)
            for (size_t v = 0; v < varying.size(); ++v)
                values[i * varying.size() + v] = values[i * kept.size() + varying[v]];
    }
    for (size_t v : varying) t.names.push_back(shown(kept[v]));
    t.cols = varying.size();
    t.rows = complete_rows;
    values.resize(t.rows * t.cols);
    t.values = std::move(values);
    return t;
}

} // namespace pcaeig
