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

std::string label(const std::vector<std::string> &header, size_t j) {
    if (j < header.size() && !header[j].empty()) return "\"" + header[j] + "\"";
    return std::to_string(j + 1);
}

// The columns chosen by name or one-based number, in the order given.
std::vector<size_t> choose(const std::vector<std::string> &wanted,
                           const std::vector<std::string> &header, size_t ncols) {
    std::vector<size_t> chosen;
    for (const std::string &w : wanted) {
        auto named = std::find(header.begin(), header.end(), w);
        size_t j = static_cast<size_t>(named - header.begin());
        if (named == header.end()) {
            size_t number = 0;
            auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), number);
            if (ec != std::errc() || end != w.data() + w.size() || number < 1 || number > ncols)
                throw TableError("there is no column \"" + w + "\"");
            j = number - 1;
        }
        if (std::find(chosen.begin(), chosen.end(), j) != chosen.end())
            throw TableError("column " + label(header, j) + " is chosen twice");
        chosen.push_back(j);
    }
    return chosen;
}

} // namespace

Cell read_cell(std::string_view f, double &value) {
    if (f.empty() || f == "." || same_letters(f, "NA") || same_letters(f, "NaN"))
        return Cell::missing;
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

Table read_table(FILE *in, Separator separator, const std::vector<std::string> &columns) {
    Source src(in);
    std::string first, second, raw;
    size_t first_line, second_line, line;
    if (!next_record(src, first, first_line)) throw TableError("the file is empty");
    const bool has_second = next_record(src, second, second_line);
    if (separator == Separator::detect) separator = detect(first, has_second ? &second : nullptr);
    Splitter fields(separator);

    const size_t ncols = fields.split(first);
    std::vector<std::string> header;
    double value;
    for (size_t j = 0; j < ncols; ++j)
        if (read_cell(fields[j], value) == Cell::text) {
            for (size_t k = 0; k < ncols; ++k) header.push_back(fields[k]);
            break;
        }

    std::vector<bool> numeric(ncols, true);
    std::vector<double> values;
    size_t rows = 0;
    auto add_row = [&](const std::string &record, size_t at) {
        const size_t n = fields.split(record);
        if (n != ncols)
            throw TableError(at_line(at) + " has " + std::to_string(n) +
                             (n == 1 ? " field, not " : " fields, not ") + std::to_string(ncols) +
                             " like line " + std::to_string(first_line));
        for (size_t j = 0; j < ncols; ++j) {
            double v = kMissing;
            if (numeric[j]) switch (read_cell(fields[j], v)) {
                case Cell::number:
                    break;
                case Cell::missing:
                    v = kMissing;
                    break;
                case Cell::text:
                    numeric[j] = false;
                    v = kMissing;
                    break;
                case Cell::out_of_range:
                    throw TableError(at_line(at) + ", column " + label(header, j) + ": " +
                                     fields[j] + " is too large a number");
                case Cell::infinite:
                    throw TableError(at_line(at) + ", column " + label(header, j) + ": " +
                                     fields[j] + " is not a finite number");
                }
            values.push_back(v);
        }
        ++rows;
    };
    if (header.empty()) add_row(first, first_line);
    if (has_second) add_row(second, second_line);
    while (next_record(src, raw, line)) add_row(raw, line);

    Table t;
    std::vector<size_t> kept;
    if (!columns.empty()) {
        kept = choose(columns, header, ncols);
        for (size_t j : kept)
            if (!numeric[j]) throw TableError("column " + label(header, j) + " is not numeric");
    } else {
        for (size_t j = 0; j < ncols; ++j)
            if (numeric[j])
                kept.push_back(j);
            else
                t.non_numeric.push_back(label(header, j));
    }
    for (size_t j : kept) t.names.push_back(label(header, j));
    t.cols = kept.size();
    if (t.cols < 2)
        throw TableError("fewer than 2 numeric columns (" + std::to_string(t.cols) + ")");

    // Keep the complete rows of the chosen columns, in place: a row never
    // moves forward, since it never grows. The chosen values of a row are
    // gathered first, as they may be chosen in another order.
    size_t out = 0;
    std::vector<double> row_kept(kept.size());
    for (size_t r = 0; r < rows; ++r) {
        const double *row = values.data() + r * ncols;
        for (size_t k = 0; k < kept.size(); ++k) row_kept[k] = row[kept[k]];
        if (std::any_of(row_kept.begin(), row_kept.end(), [](double v) { return std::isnan(v); })) {
            ++t.incomplete_rows;
            continue;
        }
        std::copy(row_kept.begin(), row_kept.end(), values.begin() + static_cast<ptrdiff_t>(out));
        out += kept.size();
    }
    t.rows = out / t.cols;
    if (t.rows < 3) throw TableError("fewer than 3 complete rows (" + std::to_string(t.rows) + ")");
    values.resize(out);
    t.values = std::move(values);
    return t;
}

} // namespace pcaeig
