// Console messages: a fatal error, a warning and a plain message, each on
// the standard error stream after both standard streams have been flushed,
// so that they follow whatever the program printed before.
//
// A fatal message ends in a newline, so that the shell's prompt starts on a
// line of its own. When the error concerns a file, one indented line
// follows it, naming the file and what was wrong there: in a batch over a
// folder, that line tells which file stopped the run. Errors raised where
// the file is not known (the tick scaler's) take that line from the detail
// in force, set by whoever knows the file.
#include "export.h"
#include "pcaview.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::string detail_in_force;

__attribute__((format(printf, 2, 0))) void vreport(const char *lead, const char *fmt,
                                                   va_list args) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fputs(lead, stderr);
    std::vfprintf(stderr, fmt, args);
}

__attribute__((format(printf, 1, 0))) void report_error(const char *fmt, va_list args) {
    vreport("\nError: ", fmt, args);
    std::fputc('\n', stderr);
}

} // namespace

ErrorDetail::ErrorDetail(std::string detail) : saved_(std::move(detail)) {
    detail_in_force.swap(saved_);
}

ErrorDetail::~ErrorDetail() {
    detail_in_force.swap(saved_);
}

void end_run() {
    if (!detail_in_force.empty()) std::fprintf(stderr, "  %s\n", detail_in_force.c_str());
    // A batch run gives up only the file it is drawing.
    if (error_ends_file_only) throw FileFailed{};
    std::exit(1);
}

void error(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    report_error(fmt, args);
    va_end(args);
    end_run();
}

void error_about(std::string detail, const char *fmt, ...) {
    const ErrorDetail in_force(std::move(detail));
    va_list args;
    va_start(args, fmt);
    report_error(fmt, args);
    va_end(args);
    end_run();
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
