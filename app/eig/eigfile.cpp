// Reading an eigen-analysis file: line 1 the latent roots (their count is
// nr), line 2 the noise level of each root, then one line of nr loadings per
// variable. Numbers are read as "%f" reads them (scan_float); a line ends at
// its newline, at a NUL byte, or after 16383 characters, the rest of a
// longer line being read as the next line. Extra numbers on a line and
// lines after the last variable are ignored.
//
// Each number is read once from where the last one ended, so reading is
// linear in the size of the file; the matrix is allocated as soon as nr is
// known, before the bulk of the file is read.
#include "pcaview.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "scanfloat.h"

namespace {

constexpr int kLineBuffer = 16384;
constexpr int kMaxRoots = 16384;
constexpr size_t kStreamBuffer = 1 << 18;

// Reads up to max numbers from the start of line into out (when given);
// returns how many it read before the end of the line or a token that is
// not a number, and where it stopped.
struct LineNumbers {
    int count;
    const char *stop;
};
LineNumbers read_numbers(std::string_view line, float *out, int max) {
    const char *p = line.data();
    const char *end = p + line.size();
    int count = 0;
    float value;
    while (count < max) {
        const char *next = scan_float(p, end, &value);
        if (!next) break;
        if (out) out[count] = value;
        ++count;
        p = next;
    }
    return {count, p};
}

// The file's lines as the reader takes them: 16383 characters at most,
// the rest of a longer line being taken as the next; at the end of the
// file an empty one, since a missing line reads as a line without numbers.
// Counts the file's own lines for the messages, so that a piece of a long
// line is reported under the line it belongs to.
class LineReader {
  public:
    explicit LineReader(FILE *in)
        : in_(in), buffer_(std::make_unique_for_overwrite<char[]>(kLineBuffer)) {}

    std::string_view next() {
        const bool starts_line = !continues_;
        if (starts_line) ++number_;
        char *line = buffer_.get();
        ended_ = !std::fgets(line, kLineBuffer, in_);
        if (ended_) line[0] = '\0';
        const size_t length = std::strlen(line);
        continues_ = length == kLineBuffer - 1 && line[length - 1] != '\n';
        overlong_ = !starts_line || continues_;
        return {line, length};
    }

    int number() const { return number_; }
    bool ended() const { return ended_; }
    bool overlong() const { return overlong_; } // part of a line longer than a piece

  private:
    FILE *in_;
    std::unique_ptr<char[]> buffer_;
    int number_ = 0;
    bool continues_ = false, ended_ = false, overlong_ = false;
};

bool has_separators(const char *line) {
    return std::strpbrk(line, ",;") != nullptr;
}

// What the report says of a line whose numbers fell short.
void describe_line(eig_report *report, const LineReader &lines, std::string_view text,
                   LineNumbers numbers) {
    const char *line = text.data();
    if (!report) return;
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    static constexpr size_t kTokenShown = 24;
    report->line = lines.number();
    report->found = numbers.count;
    report->file_ended = lines.ended();
    report->overlong = lines.overlong();
    report->separators = has_separators(line);
    report->byte_order_mark = std::strncmp(line, kByteOrderMark, 3) == 0;
    const char *token = numbers.stop + std::strspn(numbers.stop, " \t\r\n\v\f");
    report->token.assign(token, std::min(std::strcspn(token, " \t\r\n\v\f"), kTokenShown));
}

// Leading components that stand above their noise level, at most 6.
int components_above_noise() {
    const int limit = nr < 6 ? nr : 6;
    for (int i = 0; i < limit; ++i)
        if (lnoise[i] > lam[i]) return i;
    return limit;
}

} // namespace

eig_status read_eig(FILE *in, eig_report *report) {
    LineReader lines(in);
    nr = 0;

    std::string_view line = lines.next();
    const LineNumbers roots = read_numbers(line, nullptr, kMaxRoots);
    if (report) report->roots_separators = has_separators(line.data());
    if (roots.count == 0) {
        describe_line(report, lines, line, roots);
        return eig_no_data;
    }
    nr = roots.count;
    allocate(nr);
    read_numbers(line, lam, nr);

    // Line 2 holds the noise levels, then one line per variable.
    for (int j = -1; j < nr; ++j) {
        float *row = j < 0 ? lnoise : loa[j];
        line = lines.next();
        const LineNumbers numbers = read_numbers(line, row, nr);
        if (numbers.count < nr) {
            describe_line(report, lines, line, numbers);
            return eig_short_line;
        }
        if (j < 0) nrn = components_above_noise();
    }
    return eig_ok;
}

eig_report scanfile(char *fname) {
    nr = 0;
    FILE *in = std::fopen(fname, "r");
    if (!in) error("cannot open %s: %s", fname, std::strerror(errno));
    // A large stream buffer: a file of a thousand variables is megabytes.
    const auto stream_buffer = std::make_unique_for_overwrite<char[]>(kStreamBuffer);
    std::setvbuf(in, stream_buffer.get(), _IOFBF, kStreamBuffer);

    eig_report report;
    report.stamp = stamp_of(in);
    eig_status status;
    {
        // Running out of memory for the matrix names the file too.
        const ErrorDetail reading(std::string("in ") + fname);
        status = read_eig(in, &report);
    }
    const int read_errno = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (read_errno != 0) error("cannot read %s: %s", fname, std::strerror(read_errno));
    if (status == eig_no_data)
        error_about(read_fault(fname, status, report, nr), "no data in %s", fname);
    if (status == eig_short_line)
        error_about(read_fault(fname, status, report, nr), "variable nr missmatch");
    if (const long odd = count_not_finite())
        warning("%s: %ld %s nan or infinite\n", fname, odd, odd == 1 ? "value is" : "values are");
    return report;
}
