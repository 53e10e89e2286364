// Opening and reading the file named on the command line, and what the
// program does with a file it cannot use: an error that names the file and
// the place where reading stopped, which ends the run (or, in a batch, the
// file). Values that are not numbers or are infinite, and a names block
// that cannot be used, only draw a warning.
#include "pcaview.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kStreamBuffer = 1 << 18;

} // namespace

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
        try {
            status = read_eig(in, &report);
        } catch (const eig_alloc_failure &failure) {
            std::fclose(in);
            error("Memory allocation error (%s)", failure.array);
        }
    }
    const int read_errno = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (read_errno != 0) error("cannot read %s: %s", fname, std::strerror(read_errno));
    if (status == eig_no_data)
        error_about(read_fault(fname, status, report, nr), "no data in %s", fname);
    if (status == eig_short_line)
        error_about(read_fault(fname, status, report, nr), "variable nr missmatch");
    if (!report.names_fault.empty())
        warning("%s: the variables' names are ignored: %s\n", fname, report.names_fault.c_str());
    if (const long odd = count_not_finite())
        warning("%s: %ld %s nan or infinite\n", fname, odd, odd == 1 ? "value is" : "values are");
    return report;
}
