/*
 * The standard streams of a program in graphics mode, as on the old systems
 * where text written in a graphics mode appeared on the graphics screen.
 *
 * stdout and stderr are replaced by streams whose writes draw the bytes on
 * the teletype and write them, unchanged, to the descriptors the originals
 * wrote to: pipes and logs see what they always saw, and text appears on the
 * screen when the C library flushes it, with the buffering the original had
 * (a terminal's line buffering, a pipe's full buffer, stderr unbuffered).
 * C++'s synchronised cout, cerr and clog are pointed at the replacements
 * too, since they hold the original streams themselves.
 *
 * stdin is replaced only when it is a terminal and a window is open: the
 * keys are then typed into the window, and a line is read there with getch,
 * echoed at the cursor, Backspace editing it and Return ending it; Ctrl+Z
 * at the start of a line is the end of input. Piped or redirected input is
 * left as it is, so getch and the stdio reads keep sharing it in order.
 *
 * Text still buffered in the replaced stdin at closegraph is dropped.
 */
#include "consolestreams.h"

#include "bgistate.h"
#include "conio.h"
#include "teletype.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <stdio_ext.h>
#include <unistd.h>
#include <vector>

#ifdef __GLIBCXX__
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#endif

namespace {

bool wanted = true;
bool active = false;

#ifdef __GLIBCXX__
using SyncBuffer = __gnu_cxx::stdio_sync_filebuf<char>;

/* A synchronised C++ stream over the original FILE follows it to its
 * replacement and back; one with a buffer of its own is left alone. */
class SyncedStream {
  public:
    explicit SyncedStream(std::ostream &s) : stream_(s) {}
    explicit SyncedStream(std::istream &s) : stream_(s) {}

    void follow(FILE *from, FILE *to) {
        auto *current = dynamic_cast<SyncBuffer *>(stream_.rdbuf());
        if (!current || current->file() != from) return;
        buffer_.emplace(to);
        previous_ = stream_.rdbuf(&*buffer_);
    }
    void restore() {
        if (!previous_) return;
        stream_.rdbuf(previous_);
        previous_ = nullptr;
        buffer_.reset();
    }

  private:
    std::ios &stream_;
    std::optional<SyncBuffer> buffer_;
    std::streambuf *previous_ = nullptr;
};
#else
/* Other C++ libraries' synchronised streams keep writing to the originals. */
class SyncedStream {
  public:
    template <typename Stream> explicit SyncedStream(Stream &) {}
    void follow(FILE *, FILE *) {}
    void restore() {}
};
#endif

ssize_t write_through(void *cookie, const char *bytes, size_t size) {
    bgi::teletype_write({bytes, size});
    const int fd = *static_cast<const int *>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool end_of_input = false;
std::string pending;

/* One line typed into the window, as the old console's line input took it. */
void read_line() {
    constexpr int backspace = 8, ctrl_z = 26;
    for (;;) {
        const int c = getch();
        if (c == 0) {
            getch(); // an extended key's code: nothing to type
        } else if (c == '\r' || c == '\n') {
            pending += '\n';
            bgi::teletype_write("\n");
            return;
        } else if (c == backspace) {
            if (!pending.empty()) {
                pending.pop_back();
                bgi::teletype_rub_out();
            }
        } else if (c == ctrl_z && pending.empty()) {
            end_of_input = true;
            return;
        } else if (c >= ' ' || c == '\t') {
            pending += static_cast<char>(c);
            bgi::teletype_write(pending.substr(pending.size() - 1));
        }
    }
}

ssize_t read_typed(void *, char *buffer, size_t size) {
    if (pending.empty() && !end_of_input) read_line();
    if (pending.empty()) {
        end_of_input = false; // as on a terminal, input may go on after it
        return 0;
    }
    const size_t n = std::min(size, pending.size());
    pending.copy(buffer, n);
    pending.erase(0, n);
    return static_cast<ssize_t>(n);
}

/* One replaced standard stream and the C++ streams that follow it. */
class Replaced {
  public:
    Replaced(FILE *&stream, std::initializer_list<SyncedStream *> synced)
        : stream_(stream), synced_(synced) {}

    void replace(const char *mode, cookie_io_functions_t io, int buffering) {
        const size_t size = __fbufsize(stream_);
        std::fflush(stream_);
        fd_ = fileno(stream_);
        FILE *f = fopencookie(&fd_, mode, io);
        if (!f) return;
        if (buffering != -1) std::setvbuf(f, nullptr, buffering, size > 1 ? size : 0);
        original_ = stream_;
        stream_ = f;
        for (SyncedStream *s : synced_) s->follow(original_, f);
    }
    void restore() {
        if (!original_) return;
        for (SyncedStream *s : synced_) s->restore();
        FILE *f = stream_;
        stream_ = original_;
        original_ = nullptr;
        std::fclose(f);
    }

  private:
    FILE *&stream_;
    std::vector<SyncedStream *> synced_;
    FILE *original_ = nullptr;
    int fd_ = -1;
};

/* The buffering the stream has, or will have when the C library sets it up
 * on the first write: a set buffer of one byte is no buffer at all. */
int buffering_of(FILE *f, int unset) {
    if (__flbf(f)) return _IOLBF;
    const size_t size = __fbufsize(f);
    if (size == 0) return unset;
    return size == 1 ? _IONBF : _IOFBF;
}

#ifdef __GLIBCXX__
SyncedStream cout_synced(std::cout), cerr_synced(std::cerr), clog_synced(std::clog),
    cin_synced(std::cin);
#else
SyncedStream cout_synced(0), cerr_synced(0), clog_synced(0), cin_synced(0);
#endif

// clog shares cerr's synchronised buffer over stderr.
Replaced out(stdout, {&cout_synced}), err(stderr, {&cerr_synced, &clog_synced}),
    in(stdin, {&cin_synced});

void end_at_exit() {
    bgi::console_end();
}

} // namespace

namespace bgi {

void console_begin() {
    if (!wanted || active || !__gr_INIT) return;
    static const bool registered = std::atexit(end_at_exit) == 0;
    (void)registered;
    active = true;
    teletype_start();

    const cookie_io_functions_t output = {nullptr, write_through, nullptr, nullptr};
    out.replace("w", output, buffering_of(stdout, isatty(fileno(stdout)) ? _IOLBF : _IOFBF));
    err.replace("w", output, buffering_of(stderr, _IONBF));

    if (isatty(fileno(stdin)) && GrDriverInfo->video_driver == &_GrVideoDriverWIN32) {
        const cookie_io_functions_t input = {read_typed, nullptr, nullptr, nullptr};
        pending.clear();
        end_of_input = false;
        in.replace("r", input, _IOLBF);
    }
}

void console_end() {
    if (!active) return;
    in.restore();
    err.restore();
    out.restore();
    teletype_stop();
    active = false;
}

} // namespace bgi

extern "C" void bgi_console(int on) {
    wanted = on != 0;
    if (wanted)
        bgi::console_begin();
    else
        bgi::console_end();
}
