// Reading an eigen-analysis file: line 1 the latent roots (their count is
// nr), line 2 the noise level of each root, then one line of nr loadings per
// variable. Numbers are read as "%f" reads them (scan_float); a line ends at
// its newline, at a NUL byte, or after 16383 characters, the rest of a
// longer line being read as the next line. Extra numbers on a line are
// ignored.
//
// After the last variable a block of names may follow: a line
// "# variables", then one name a line, read whole. A block that is cut
// short, or a comment line where it would start, is passed over with the
// reason in the report; any other text there is ignored, as it always was.
// A line "# rotation METHOD K" may follow the names (or stand in their
// place); one that does not name K from 1 to nr components is ignored.
//
// Each number is read once from where the last one ended, so reading is
// linear in the size of the file; the matrix is allocated as soon as nr is
// known, before the bulk of the file is read.
#include "eigfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "scanfloat.h"

namespace {

constexpr int kLineBuffer = 16384;
constexpr int kMaxRoots = 16384;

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

    // The next line whole, however long: a name is not cut into pieces.
    std::string next_whole() {
        std::string line(next());
        while (continues_) line += next();
        return line;
    }

    // Passes over what is left of a line read in part.
    void finish_line() {
        while (continues_) next();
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

std::string without_line_end(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// The rotation line, when `line` is one.
bool read_rotation(const std::string &line) {
    const std::string_view heading = kRotationHeading;
    if (!line.starts_with(heading) || line.size() == heading.size() || line[heading.size()] != ' ')
        return false;
    char method[32];
    int components = 0, used = 0;
    if (std::sscanf(line.c_str() + heading.size(), " %31[a-z] %d %n", method, &components, &used) !=
            2 ||
        line[heading.size() + static_cast<size_t>(used)] != '\0' || components < 1 ||
        components > nr)
        return true;
    loadings_rotation = {method, components};
    return true;
}

// The names block after the loadings, and the rotation line, when there
// are.
void read_names(LineReader &lines, eig_report *report) {
    lines.finish_line();
    const std::string heading = without_line_end(lines.next_whole());
    if (read_rotation(heading)) return;
    if (heading != kNamesHeading) {
        if (report && heading.starts_with('#'))
            report->names_fault =
                "line " + std::to_string(lines.number()) + " is not \"" + kNamesHeading + "\"";
        return;
    }
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(nr));
    for (int j = 0; j < nr; ++j) {
        std::string name = lines.next_whole();
        if (lines.ended()) {
            if (report)
                report->names_fault = "the names end after " + std::to_string(j) + ", " +
                                      std::to_string(nr) + " expected";
            return;
        }
        names.push_back(without_line_end(std::move(name)));
    }
    variable_names = std::move(names);
    read_rotation(without_line_end(lines.next_whole()));
}

} // namespace

eig_status read_eig(FILE *in, eig_report *report) {
    LineReader lines(in);
    nr = 0;
    variable_names.clear();
    loadings_rotation = {};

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
    read_names(lines, report);
    return eig_ok;
}
