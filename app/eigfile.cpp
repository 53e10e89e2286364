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

#include <cerrno>
#include <cstring>
#include <memory>

#include "scanfloat.h"

namespace {

constexpr int kLineBuffer = 16384;
constexpr int kMaxRoots = 16384;
constexpr size_t kStreamBuffer = 1 << 18;

// Reads up to max numbers from the start of line into out (when given);
// returns how many it read before the end of the line or a token that is
// not a number.
int read_numbers(const char *line, float *out, int max) {
    const char *p = line;
    const char *end = line + std::strlen(line);
    int count = 0;
    float value;
    while (count < max) {
        const char *next = scan_float(p, end, &value);
        if (!next) break;
        if (out) out[count] = value;
        ++count;
        p = next;
    }
    return count;
}

// The next line, or an empty one at the end of the file: a missing line
// reads as a line without numbers.
const char *next_line(char *buffer, FILE *in) {
    if (!std::fgets(buffer, kLineBuffer, in)) buffer[0] = '\0';
    return buffer;
}

bool read_row(char *buffer, FILE *in, float *row) {
    return read_numbers(next_line(buffer, in), row, nr) == nr;
}

// Leading components that stand above their noise level, at most 6.
int components_above_noise() {
    const int limit = nr < 6 ? nr : 6;
    for (int i = 0; i < limit; ++i)
        if (lnoise[i] > lam[i]) return i;
    return limit;
}

} // namespace

eig_status read_eig(FILE *in) {
    const auto buffer = std::make_unique<char[]>(kLineBuffer);
    char *line = buffer.get();
    nr = 0;

    next_line(line, in);
    const int roots = read_numbers(line, nullptr, kMaxRoots);
    if (roots == 0) return eig_no_data;
    nr = roots;
    allocate(nr);
    read_numbers(line, lam, nr);

    if (!read_row(line, in, lnoise)) return eig_short_line;
    nrn = components_above_noise();
    for (int j = 0; j < nr; ++j)
        if (!read_row(line, in, loa[j])) return eig_short_line;
    return eig_ok;
}

void scanfile(char *fname) {
    nr = 0;
    FILE *in = std::fopen(fname, "r");
    if (!in) error("cannot open %s: %s", fname, std::strerror(errno));
    // A large stream buffer: a file of a thousand variables is megabytes.
    const auto stream_buffer = std::make_unique<char[]>(kStreamBuffer);
    std::setvbuf(in, stream_buffer.get(), _IOFBF, kStreamBuffer);

    const eig_status status = read_eig(in);
    const int read_errno = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (read_errno != 0) error("cannot read %s: %s", fname, std::strerror(read_errno));
    if (status == eig_no_data) error("no data in %s", fname);
    if (status == eig_short_line) error("variable nr missmatch");
}
