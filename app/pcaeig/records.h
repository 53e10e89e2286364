// The records and fields of delimited text, read from a stream in large
// blocks and scanned where they lie, so that reading a table costs no
// allocation per record or per field.
//
// A record ends at a line end outside quotes; every quote toggles "inside
// quotes", so a stray quote inside an unquoted field opens a quote too. A
// file that ends inside quotes is refused with the line where the record
// began, which points at such a quote. What one record may hold is bounded
// (kMaxRecordBytes, kMaxFields), so a stray quote or a file without line
// ends is refused instead of being held whole in memory.
#ifndef PCAEIG_RECORDS_H
#define PCAEIG_RECORDS_H

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pcaeig {

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Separator { detect, comma, semicolon, tab, whitespace };

constexpr size_t kMaxRecordBytes = size_t{16} << 20;
constexpr size_t kMaxFields = size_t{1} << 16;

std::string at_line(size_t line);

// Whether a record holds only blanks, which are not rows.
bool blank_record(std::string_view record);

// The records of a stream that are not blank, without their line ends. A
// leading UTF-8 byte-order mark is skipped; a NUL byte is refused as "not
// text". Line ends inside quotes are kept, each as one '\n'.
class RecordReader {
  public:
    explicit RecordReader(FILE *in);
    // Goes on with a stream of which `held` was read already; its first
    // record begins on line `line`.
    RecordReader(FILE *in, std::string_view held, size_t line);

    // The next record and the line where it begins; false at the end of
    // the input. The record stays valid until the next call.
    bool next(std::string_view &record, size_t &line);
    // Whether the record read last holds a quote.
    bool had_quote() const { return had_quote_; }
    // What was read from the stream beyond the records returned, and the
    // line where it begins.
    std::string_view unread() const { return {buf_.get() + pos_, len_ - pos_}; }
    size_t line() const { return line_; }

  private:
    bool refill();
    std::string_view finish(size_t start, size_t end, bool cr_inside);

    FILE *in_;
    std::unique_ptr<char[]> buf_; // not cleared: only what was read is looked at
    size_t size_, pos_ = 0, len_ = 0, line_ = 1;
    bool eof_ = false, had_quote_ = false;
    std::string normalized_; // a record whose quoted line ends held a CR
};

// Records copied out of a reader, one after another in one buffer, each
// with the line where it began and whether it may hold a quote: keeping
// records costs no allocation for each.
class RecordCopies {
  public:
    void add(std::string_view record, size_t line, bool may_quote) {
        spans_.push_back({text_.size(), record.size(), line, may_quote});
        text_ += record;
    }
    size_t size() const { return spans_.size(); }
    size_t bytes() const { return text_.size(); }
    std::string_view text(size_t r) const {
        return {text_.data() + spans_[r].begin, spans_[r].size};
    }
    size_t line(size_t r) const { return spans_[r].line; }
    bool may_quote(size_t r) const { return spans_[r].may_quote; }

  private:
    struct Span {
        size_t begin, size, line;
        bool may_quote;
    };
    std::string text_;
    std::vector<Span> spans_;
};

char separator_char(Separator s);

// The first line end, quote or NUL byte in [p, end), or end.
const char *find_record_stop(const char *p, const char *end);

// Splits a record into its fields, unquoted and with the blanks around them
// taken away. In white-space mode any run of blanks separates. Unquoted
// fields are views into the record; quoted ones into a buffer of the
// splitter. Both stay valid until the next split.
class FieldSplitter {
  public:
    explicit FieldSplitter(Separator s)
        : whitespace_(s == Separator::whitespace), sep_(separator_char(s)) {}

    // The number of fields, or kMaxFields + 1 when there are more. A
    // record known to hold no quote is split the faster way.
    size_t split(std::string_view record, bool may_quote = true);
    // Whether a record holds nothing but separators and blanks: an empty
    // row of a spreadsheet, which is no row, as a blank line is not.
    bool empty_row(std::string_view record) const {
        for (char c : record)
            if (c != sep_ && c != ' ' && c != '\t') return false;
        return true;
    }
    std::string_view operator[](size_t j) const { return fields_[j]; }

  private:
    bool is_blank(char c) const { return c == ' ' || (c == '\t' && sep_ != '\t'); }
    bool ends_field(char c) const { return whitespace_ ? c == ' ' || c == '\t' : c == sep_; }
    std::string_view trimmed(const char *b, const char *e) const;

    bool whitespace_;
    char sep_;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
};

} // namespace pcaeig

#endif
