// The records and fields of delimited text (see records.h).
#include "records.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pcaeig {

namespace {

// Bytes that stop the scan of a record: line ends, quotes and NUL.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {'\n', '\r', '"', '\0'}) stops[c] = true;
    return stops;
}();

} // namespace

// Sixteen bytes are compared at a time where the processor can.
const char *find_record_stop(const char *p, const char *end) {
#if defined(__SSE2__)
    const __m128i line_feed = _mm_set1_epi8('\n'), carriage_return = _mm_set1_epi8('\r'),
                  quote = _mm_set1_epi8('"'), nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(x, line_feed), _mm_cmpeq_epi8(x, carriage_return)),
            _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, nul)));
        if (const int mask = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (p < end && !kStops[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

namespace {

// A bit for each byte of the 16 from `chunk` (fewer before `end`) that is
// the separator.
unsigned separators(const char *chunk, const char *end, char sep) {
#if defined(__SSE2__)
    if (end - chunk >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chunk));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(sep))));
    }
#endif
    unsigned mask = 0;
    for (int k = 0; k < 16 && chunk + k < end; ++k)
        if (chunk[k] == sep) mask |= 1u << k;
    return mask;
}

// The stream is read in blocks of up to 128 KiB, which stay in the
// processor's cache while they are scanned; a small input takes only a
// small buffer. A longer record grows the buffer as far as it needs.
constexpr size_t kFirstBlock = size_t{16} << 10, kReadBlock = size_t{128} << 10;

} // namespace

bool blank_record(std::string_view record) {
    return record.find_first_not_of(" \t") == std::string_view::npos;
}

std::string at_line(size_t line) {
    return "line " + std::to_string(line);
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

RecordReader::RecordReader(FILE *in) : in_(in), buf_(new char[kFirstBlock]), size_(kFirstBlock) {
    static const char kBom[] = "\xEF\xBB\xBF";
    while (len_ < 3 && refill()) {
    }
    if (len_ >= 3 && std::memcmp(buf_.get(), kBom, 3) == 0) pos_ = 3;
}

RecordReader::RecordReader(FILE *in, std::string_view held, size_t line)
    : in_(in), buf_(new char[std::max(held.size(), kReadBlock)]),
      size_(std::max(held.size(), kReadBlock)), len_(held.size()), line_(line) {
    if (!held.empty()) std::memcpy(buf_.get(), held.data(), held.size());
}

// Appends what the stream has next to the buffer; false at its end.
bool RecordReader::refill() {
    if (eof_) return false;
    const size_t got = std::fread(buf_.get() + len_, 1, size_ - len_, in_);
    if (got == 0) {
        if (std::ferror(in_))
            throw TableError(std::string("cannot read it: ") + std::strerror(errno));
        eof_ = true;
    }
    len_ += got;
    return got > 0;
}

std::string_view RecordReader::finish(size_t start, size_t end, bool cr_inside) {
    const std::string_view raw(buf_.get() + start, end - start);
    if (!cr_inside) return raw;
    normalized_.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            normalized_.push_back(raw[i]);
            continue;
        }
        normalized_.push_back('\n');
        if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    }
    return normalized_;
}

bool RecordReader::next(std::string_view &record, size_t &line) {
    size_t start = pos_, i = pos_;
    line = line_;
    bool quoted = false, cr_inside = false;
    had_quote_ = false;
    // Moves the record begun to the front of the buffer and reads more
    // behind it, growing the buffer up to the longest record allowed.
    auto more = [&] {
        if (eof_) return false;
        std::memmove(buf_.get(), buf_.get() + start, len_ - start);
        len_ -= start;
        i -= start;
        start = 0;
        if (len_ == size_ && size_ >= kMaxRecordBytes)
            throw TableError(at_line(line) + ": a record of more than " +
                             std::to_string(kMaxRecordBytes >> 20) + " MiB" +
                             (had_quote_ ? " (is a quote not closed?)" : ""));
        if (len_ == size_ || size_ < kReadBlock) {
            std::unique_ptr<char[]> larger(new char[size_ * 2]);
            std::memcpy(larger.get(), buf_.get(), len_);
            buf_ = std::move(larger);
            size_ *= 2;
        }
        return refill();
    };
    for (;;) {
        i = static_cast<size_t>(find_record_stop(buf_.get() + i, buf_.get() + len_) - buf_.get());
        if (i == len_) {
            if (more()) continue;
            pos_ = i;
            if (quoted) throw TableError(at_line(line) + ": a quote is not closed");
            if (blank_record(std::string_view(buf_.get() + start, i - start))) return false;
            record = finish(start, i, cr_inside);
            return true;
        }
        const char c = buf_[i];
        if (c == '\0') throw TableError(at_line(line_) + ": a NUL byte: this is not a text file");
        if (c == '"') {
            had_quote_ = true;
            quoted = !quoted;
            ++i;
            continue;
        }
        // A CR at the end of what was read may be the first half of a CRLF.
        if (c == '\r' && i + 1 == len_ && more()) continue;
        size_t after = i + 1;
        if (c == '\r' && after < len_ && buf_[after] == '\n') ++after;
        ++line_;
        if (quoted) {
            cr_inside = cr_inside || c == '\r';
            i = after;
            continue;
        }
        pos_ = after;
        if (!blank_record(std::string_view(buf_.get() + start, i - start))) {
            record = finish(start, i, cr_inside);
            return true;
        }
        start = i = after;
        line = line_;
        cr_inside = false;
    }
}

std::string_view FieldSplitter::trimmed(const char *b, const char *e) const {
    while (b < e && is_blank(*b)) ++b;
    while (e > b && is_blank(e[-1])) --e;
    return {b, static_cast<size_t>(e - b)};
}

size_t FieldSplitter::split(std::string_view record, bool may_quote) {
    fields_.clear();
    if (!may_quote && !whitespace_) {
        // Each separator ends a field; the last field runs to the end, empty
        // after a separator at the end.
        const char *start = record.data(), *const n = start + record.size();
        for (const char *chunk = start; chunk < n; chunk += 16) {
            for (unsigned mask = separators(chunk, n, sep_); mask != 0; mask &= mask - 1) {
                const char *end = chunk + __builtin_ctz(mask);
                fields_.push_back(trimmed(start, end));
                if (fields_.size() > kMaxFields) return fields_.size();
                start = end + 1;
            }
        }
        fields_.push_back(trimmed(start, n));
        return fields_.size();
    }
    unquoted_.clear();
    // Unquoting never lengthens a field, so this room is never outgrown
    // and the views into it stay valid.
    unquoted_.reserve(record.size());
    const char *p = record.data(), *const n = p + record.size();
    for (;;) {
        while (p < n && is_blank(*p)) ++p;
        if (whitespace_ && p == n) break;
        if (p < n && *p == '"') {
            const size_t from = unquoted_.size();
            for (++p; p < n; ++p) {
                if (*p != '"') {
                    unquoted_.push_back(*p);
                } else if (p + 1 < n && p[1] == '"') {
                    unquoted_.push_back('"');
                    ++p;
                } else {
                    ++p;
                    break;
                }
            }
            // What follows a closing quote, up to the separator, belongs to the field.
            const char *rest = p;
            while (p < n && !ends_field(*p)) ++p;
            unquoted_.append(rest, p);
            fields_.push_back(
                trimmed(unquoted_.data() + from, unquoted_.data() + unquoted_.size()));
        } else {
            const char *start = p;
            while (p < n && !ends_field(*p)) ++p;
            fields_.push_back(trimmed(start, p));
        }
        if (fields_.size() > kMaxFields || p == n) break;
        ++p; // the separator
        if (whitespace_) continue;
        if (p == n) {
            fields_.emplace_back(); // a separator at the end leaves an empty last field
            break;
        }
    }
    return fields_.size();
}

} // namespace pcaeig
