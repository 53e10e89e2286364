// Console messages: a fatal error, a warning and a plain message, each on
// the standard error stream after both standard streams have been flushed,
// so that they follow whatever the program printed before.
#include "export.h"
#include "pcaview.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((format(printf, 2, 0))) void vreport(const char *lead, const char *fmt,
                                                   va_list args) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fputs(lead, stderr);
    std::vfprintf(stderr, fmt, args);
}

} // namespace

void error(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vreport("\nError: ", fmt, args);
    va_end(args);
    // A batch run gives up only the file it is drawing.
    if (error_ends_file_only) throw FileFailed{};
    std::exit(1);
}

void warning(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vreport("\nWarning: ", fmt, args);
    va_end(args);
}

void message(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vreport("\nMessage: ", fmt, args);
    va_end(args);
    std::fputc('\n', stderr);
}
