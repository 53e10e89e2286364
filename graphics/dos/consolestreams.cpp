/*
 * The standard streams of a program in graphics mode, as on the old systems
 * where text written in a graphics mode appeared on the graphics screen.
 *
 * Output is followed at the descriptors (outputcapture.h): the program's
 * stdout and stderr stay the C library's own streams on descriptors 1 and 2,
 * with the buffering they have, and whatever reaches those descriptors is
 * written on unchanged and handed to the teletype. The teletype draws it on
 * the thread that draws, at the next drawing call or wait: a wait (delay, a
 * key read, a mouse service, getimage, saving the screen, closegraph) first
 * flushes stdout and stderr, as a terminal shows a prompt before it reads.
 *
 * stdin is replaced only when it is a terminal and a window is open: the
 * keys are then typed into the window, and a line is read there with getch,
 * echoed at the cursor, Backspace editing it and Return ending it; Ctrl+Z
 * at the start of a line is the end of input. Piped or redirected input is
 * left as it is, so getch and the stdio reads keep sharing it in order.
 * C++'s synchronised cin is pointed at the replacement too, since it holds
 * the original stream itself. Text still buffered in the replaced stdin at
 * closegraph is dropped.
 */
#include "consolestreams.h"

#include "bgistate.h"
#include "conio.h"
#include "outputcapture.h"
#include "rirdriver.h"
#include "teletype.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#ifdef __GLIBCXX__
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#endif

namespace {

bool wanted = true;
bool active = false;

#ifdef __GLIBCXX__
using SyncBuffer = __gnu_cxx::stdio_sync_filebuf<char>;

/* A synchronised C++ stream over the original stdin follows it to its
 * replacement and back; one with a buffer of its own is left alone. */
class SyncedStream {
  public:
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
/* Other C++ libraries' synchronised cin keeps reading the original. */
class SyncedStream {
  public:
    template <typename Stream> explicit SyncedStream(Stream &) {}
    void follow(FILE *, FILE *) {}
    void restore() {}
};
#endif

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
            bgi::teletype_show();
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
            bgi::teletype_show();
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

#ifdef __GLIBCXX__
SyncedStream cin_synced(std::cin);
#else
SyncedStream cin_synced(0);
#endif

/* stdin while it reads from the window, and the stdin it replaced. */
class TypedInput {
  public:
    void replace() {
        const cookie_io_functions_t io = {read_typed, nullptr, nullptr, nullptr};
        FILE *f = fopencookie(nullptr, "r", io);
        if (!f) return;
        std::setvbuf(f, nullptr, _IOLBF, 0);
        original_ = stdin;
        stdin = f;
        cin_synced.follow(original_, f);
    }
    void restore() {
        if (!original_) return;
        cin_synced.restore();
        FILE *f = stdin;
        stdin = original_;
        original_ = nullptr;
        std::fclose(f);
    }

  private:
    FILE *original_ = nullptr;
};

TypedInput typed_input;

void flush_standard_streams() {
    std::fflush(stdout);
    std::fflush(stderr);
}

void sync_hook() {
    bgi::console_sync();
}

void stop(bool draw_the_rest) {
    if (!active) return;
    bgi::console_drawing = false;
    _GrScreenSyncHook = nullptr;
    typed_input.restore();
    flush_standard_streams();
    bgi::capture_stop(draw_the_rest);
    if (draw_the_rest) bgi::teletype_show();
    bgi::teletype_stop();
    active = false;
}

/* At exit the window may be gone already: the last bytes are only written. */
void end_at_exit() {
    stop(false);
}

} // namespace

namespace bgi {

std::atomic<bool> console_drawing{false};

void console_begin() {
    if (!wanted || active || !__gr_INIT) return;
    static const bool registered = std::atexit(end_at_exit) == 0;
    (void)registered;
    active = true;
    flush_standard_streams();
    teletype_start();
    capture_start(teletype_write);
    _GrScreenSyncHook = sync_hook;
    console_drawing = true;

    if (isatty(fileno(stdin)) && GrDriverInfo->video_driver == &_GrVideoDriverWIN32) {
        pending.clear();
        end_of_input = false;
        typed_input.replace();
    }
}

void console_end() {
    stop(true);
}

void console_sync() {
    if (!console_drawing) return;
    flush_standard_streams();
    console_catch_up_now();
}

void console_catch_up_now() {
    capture_drain();
    teletype_show();
}

} // namespace bgi

extern "C" void bgi_console(int on) {
    wanted = on != 0;
    if (wanted)
        bgi::console_begin();
    else
        bgi::console_end();
}
