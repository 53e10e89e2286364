// The run log: one line per run with the local date and time and the
// program's arguments, appended to a text file.
//
// The whole line is built in memory and handed to the file in a single
// write on a descriptor opened for appending, so runs that log at the same
// time never interleave inside a line. The log is best effort: when the file
// cannot be opened the run loses its line and goes on; write errors are not
// reported.
#include "sundry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kOpenAttempts = 11;

bool needs_quotes(const char *arg) {
    return std::strpbrk(arg, " ,*") != nullptr;
}

// Appends s enclosed in double quotes and escaped; when no escaped copy can
// be had, s goes in as it stands rather than not at all.
void append_quoted(std::string &line, const char *s) {
    char *quoted = quote_string(s);
    if (!quoted) {
        line += s;
        return;
    }
    line += '"';
    line += quoted;
    line += '"';
    std::free(quoted);
}

void append_argument(std::string &line, const char *arg) {
    line += ' ';
    if (!needs_quotes(arg)) {
        line += arg;
        return;
    }
    const char *equals = std::strchr(arg, '=');
    if (std::strncmp(arg, "--", 2) == 0 && equals) {
        line.append(arg, equals + 1);
        append_quoted(line, equals + 1);
    } else {
        append_quoted(line, arg);
    }
}

int open_for_append(const char *name) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int fd = open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
    }
    return -1;
}

void write_all(int fd, const std::string &line) {
    const char *next = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = write(fd, next, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        next += n;
        left -= static_cast<size_t>(n);
    }
}

} // namespace

extern "C" void flogfile(const char *logfile, int argc, char **argv) {
    const int fd = open_for_append(logfile);
    if (fd < 0) {
        std::fputs("No logfile entry\n", stderr);
        return;
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[30] = "";
    // The locale's own date and time forms, a two-digit year in the C locale.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k"
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%x %X", &local);
#pragma GCC diagnostic pop

    std::string line = stamp;
    for (int i = 0; i < argc; ++i) append_argument(line, argv[i]);
    line += '\n';

    write_all(fd, line);
    close(fd);
}

extern "C" void logfile(int argc, char **argv) {
    flogfile("logfile", argc, argv);
}

extern "C" char *quote_string(const char *s) {
    if (!s) s = "";
    size_t length = 1;
    for (const char *p = s; *p; ++p) length += (*p == '\\' || *p == '"') ? 2 : 1;

    char *quoted = static_cast<char *>(std::malloc(length));
    if (!quoted) return nullptr;
    char *out = quoted;
    for (const char *p = s; *p; ++p) {
        if (*p == '\\' || *p == '"') *out++ = '\\';
        *out++ = *p;
    }
    *out = '\0';
    return quoted;
}
