/*
 * Descriptors 1 and 2 followed below the C library, so that every way of
 * writing to them (stdio, C++ streams, write, a child process) is seen, and
 * the program's FILE objects stay the C library's own: fileno, freopen,
 * fclose, setvbuf and dup2 behave exactly as without the console.
 *
 * Each real output is followed in the way that keeps it looking as it was:
 *   - a terminal: the descriptors are moved to a pseudo-terminal in raw mode
 *     (isatty stays true, the window size is copied), whose other side is
 *     read and written on to the terminal unchanged;
 *   - a regular file: the descriptors are left alone (fstat, lseek and fsync
 *     still see the file), and what was appended since the last look is read
 *     back from the file;
 *   - anything else (a pipe, a socket, a device): the descriptors are moved
 *     to a pipe, whose other end is read and written on unchanged.
 * Descriptors 1 and 2 that lead to the same output (2>&1) share one capture,
 * so their bytes keep the order in which they were written.
 *
 * A thread of the capture's own reads the pipes and pseudo-terminals as soon
 * as bytes arrive, so that the real output never waits for the program and
 * the program never blocks on a full pipe; it takes no signals. Whoever
 * reads (that thread, or a drain) holds one lock, so the sink sees each
 * output's bytes in order. A write of the program is read in one piece when
 * it fits the capture's buffer.
 *
 * Bytes still in a pipe when the process is killed by a signal are lost,
 * as bytes in a stdio buffer are. A child process forked meanwhile writes
 * through the capture of its parent and leaves it alone.
 */
#include "outputcapture.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Identity {
    dev_t device;
    ino_t inode;
    dev_t special;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identity_of(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino, st.st_rdev};
}

enum class Kind { terminal, pipe, file };

/* One real output and the descriptors that wrote to it. */
struct Route {
    Kind kind;
    Identity original;
    std::vector<int> descriptors;
    Identity ours{}; // what the descriptors lead to while followed
    int real = -1;   // a copy of the real output (terminal, pipe)
    int source = -1; // the side the capture reads; for a file, the file opened to read
    off_t shown = 0; // how far a file has been read back
    bool ended = false;
};

std::mutex reading;
std::vector<Route> routes;
bgi::CaptureSink sink = nullptr;
std::thread reader;
int wake[2] = {-1, -1};
std::atomic<bool> running{false};
std::atomic<bool> in_forked_child{false};

void close_if_open(int &fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

void write_all(int fd, const char *bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // the reader has gone: the bytes go nowhere, as they would
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

char buffer[1 << 16]; // used under the lock only

/* Reads back what was written to a file since the last look. Once the
 * descriptors lead elsewhere (fclose, freopen, dup2) the file is read to
 * its end a last time. */
void pump_file(Route &r) {
    const int fd = r.descriptors.front();
    off_t now;
    if (identity_of(fd) == r.ours) {
        now = lseek(fd, 0, SEEK_CUR);
    } else {
        struct stat st;
        now = fstat(r.source, &st) == 0 ? st.st_size : r.shown;
        r.ended = true;
    }
    if (now < 0) return;
    if (now < r.shown) r.shown = now; // rewound or truncated: follow from there
    while (r.shown < now) {
        const size_t want = static_cast<size_t>(std::min<off_t>(now - r.shown, sizeof buffer));
        const ssize_t n = pread(r.source, buffer, want, r.shown);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (sink) sink({buffer, static_cast<size_t>(n)});
        r.shown += n;
    }
}

/* Reads what is waiting, without waiting for more. */
void pump(Route &r) {
    if (r.ended) return;
    if (r.kind == Kind::file) {
        pump_file(r);
        return;
    }
    for (;;) {
        const ssize_t n = read(r.source, buffer, sizeof buffer);
        if (n > 0) {
            write_all(r.real, buffer, static_cast<size_t>(n));
            if (sink) sink({buffer, static_cast<size_t>(n)});
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // End of a pipe whose writers have all gone, or EIO from a
        // pseudo-terminal whose other side is closed everywhere.
        if (n == 0 || errno != EAGAIN) r.ended = true;
        return;
    }
}

void read_as_bytes_arrive() {
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign(1, pollfd{wake[0], POLLIN, 0});
        {
            const std::lock_guard hold(reading);
            for (const Route &r : routes)
                if (!r.ended && r.source >= 0) watched.push_back({r.source, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[0].revents) return;
        // A file is looked at only by the program's own threads, which may
        // be moving descriptor 1 (freopen) meanwhile.
        const std::lock_guard hold(reading);
        for (Route &r : routes)
            if (r.kind != Kind::file) pump(r);
    }
}

bool open_pseudo_terminal(Route &r, int like) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return false;
    char name[128];
    int slave = -1;
    if (grantpt(master) == 0 && unlockpt(master) == 0 && ptsname_r(master, name, sizeof name) == 0)
        slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        close(master);
        return false;
    }
    struct termios mode;
    if (tcgetattr(slave, &mode) == 0) {
        cfmakeraw(&mode);
        tcsetattr(slave, TCSANOW, &mode);
    }
    struct winsize size;
    if (ioctl(like, TIOCGWINSZ, &size) == 0) ioctl(master, TIOCSWINSZ, &size);
    r.source = master;
    r.real = slave; // swapped below, once the slave is on the descriptors
    return true;
}

bool open_pipe(Route &r) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    r.source = ends[0];
    r.real = ends[1]; // swapped below, as for a pseudo-terminal
    return true;
}

/* Puts the capture's writing side on the route's descriptors and keeps a
 * copy of the real output. */
bool divert(Route &r) {
    const int first = r.descriptors.front();
    const bool opened = r.kind == Kind::terminal ? open_pseudo_terminal(r, first) : open_pipe(r);
    if (!opened) return false;
    const int writing_side = r.real;
    r.real = fcntl(first, F_DUPFD_CLOEXEC, 3);
    bool ok = r.real >= 0;
    for (int fd : r.descriptors) ok = ok && dup2(writing_side, fd) == fd;
    close(writing_side);
    if (ok) {
        fcntl(r.source, F_SETFL, fcntl(r.source, F_GETFL) | O_NONBLOCK);
        if (const auto id = identity_of(first)) r.ours = *id;
        return true;
    }
    if (r.real >= 0)
        for (int fd : r.descriptors) dup2(r.real, fd);
    close_if_open(r.real);
    close_if_open(r.source);
    return false;
}

/* A file written through a write-only descriptor is read through one of
 * its own. A file that cannot be read back goes through a pipe instead. */
bool follow_file(Route &r) {
    const std::string path = "/proc/self/fd/" + std::to_string(r.descriptors.front());
    r.source = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (r.source < 0 || identity_of(r.source) != r.original) {
        close_if_open(r.source);
        return false;
    }
    r.ours = r.original;
    r.shown = std::max<off_t>(lseek(r.descriptors.front(), 0, SEEK_CUR), 0);
    return true;
}

void collect_routes() {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        const auto id = identity_of(fd);
        if (!id) continue;
        bool shared = false;
        for (Route &r : routes)
            if (r.original == *id) {
                r.descriptors.push_back(fd);
                shared = true;
            }
        if (shared) continue;
        struct stat st;
        fstat(fd, &st);
        const Kind kind = isatty(fd) ? Kind::terminal : S_ISREG(st.st_mode) ? Kind::file : Kind::pipe;
        routes.push_back(Route{kind, *id, {fd}});
    }
}

void start_reader() {
    if (pipe2(wake, O_CLOEXEC) != 0) return;
    // The program's signals (its timers, Ctrl+C) go to its own threads.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    reader = std::thread(read_as_bytes_arrive);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void stop_reader() {
    if (!reader.joinable()) return;
    const char byte = 0;
    while (write(wake[1], &byte, 1) < 0 && errno == EINTR) {
    }
    reader.join();
    close_if_open(wake[0]);
    close_if_open(wake[1]);
}

} // namespace

namespace bgi {

void capture_start(CaptureSink to) {
    if (running || in_forked_child) return;
    static const bool registered =
        pthread_atfork(nullptr, nullptr, [] { in_forked_child = true; }) == 0;
    (void)registered;
    routes.clear();
    collect_routes();
    std::erase_if(routes, [](Route &r) {
        if (r.kind == Kind::file && follow_file(r)) return false;
        if (r.kind == Kind::file) r.kind = Kind::pipe;
        return !divert(r);
    });
    sink = to;
    running = true;
    start_reader();
}

void capture_drain() {
    if (!running || in_forked_child) return;
    const std::lock_guard hold(reading);
    for (Route &r : routes) pump(r);
}

void capture_stop(bool to_sink) {
    if (!running || in_forked_child) return;
    stop_reader();
    const std::lock_guard hold(reading);
    if (!to_sink) sink = nullptr;
    for (Route &r : routes) {
        pump(r);
        if (r.kind == Kind::file) {
            close_if_open(r.source);
            continue;
        }
        for (int fd : r.descriptors)
            if (identity_of(fd) == r.ours) dup2(r.real, fd);
        // What other threads or children wrote before the descriptors
        // changed back.
        pump(r);
        close_if_open(r.source);
        close_if_open(r.real);
    }
    routes.clear();
    sink = nullptr;
    running = false;
}

} // namespace bgi
