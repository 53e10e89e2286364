/*
 * Keys from standard input for runs without a window (see headless_keys.h).
 *
 * Keys are read through the C library's own stdin, byte by byte, so that
 * they and the program's scanf, fgets and getchar take their bytes in order
 * from one stream, as they did from the one keyboard: a getch takes the
 * next byte that no scanf took, and a scanf after it reads on from there.
 * What stdin has buffered counts as typed: a line end that a scanf left is
 * there for the next key read (as Return), and kbhit sees it at once.
 *
 * An Escape byte starts a sequence only when '[' or 'O' follows within a
 * short wait; a terminal sends a whole sequence at once, and a pipe has its
 * bytes (or its end) ready at once, so the wait costs only a lone Escape
 * typed at a terminal. The byte after a lone Escape stays in stdin for
 * whichever read comes next. Sequences with a modifier parameter (ESC [ 1 ;
 * 5 A for Ctrl+Up) go through the same Shift, Ctrl and Alt tables as window
 * keys; a sequence that names no key is skipped, and so is one that runs on
 * longer than any a terminal sends, without keeping its bytes, so the
 * memory a read takes is stdin's buffer whatever arrives.
 *
 * While a read waits on a terminal, the terminal is in non-canonical mode
 * without echo. It is put back after the read and at exit, and before any
 * of the signals that a terminal sends takes effect: a signal the program
 * ignores stays ignored, a handler of the program's own is called with the
 * terminal as the program knows it, and the default action is taken; the
 * read goes on in key mode when the program carries on. A stop from the
 * terminal stops the program with its terminal put back, and key mode
 * returns when it is continued.
 */
#include "headless_keys.h"
#include "w32.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace rir::win;

constexpr int escape_wait_ms = 50;
constexpr GrKeyType key_return = 13, key_escape = 27, line_end = '\n';
constexpr int end_of_input = -1, timed_out = -2;
// Longer than any sequence a terminal sends for a key, introducer included.
constexpr std::size_t longest_sequence = 32;

struct termios saved_mode, key_mode;
volatile std::sig_atomic_t terminal_changed, key_read_active;

void restore_terminal() {
    if (terminal_changed) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
        terminal_changed = 0;
    }
}

// again: also when it should be in key mode already (after a stop, the
// shell may have set the terminal anew).
// The flag is set first: a signal that lands as the mode changes must find
// it set, or its handler would not put the terminal back.
void enter_key_mode(bool again = false) {
    if (!key_read_active || (terminal_changed && !again)) return;
    terminal_changed = 1;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &key_mode) != 0 && !again) terminal_changed = 0;
}

// The signals a terminal sends, and the actions they had before the read.
constexpr int continue_signal = SIGCONT;
constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
constexpr int handled_count = sizeof handled_signals / sizeof handled_signals[0];
struct sigaction previous_actions[handled_count];
bool replaced[handled_count];

const struct sigaction *previous_action(int sig) {
    for (int i = 0; i < handled_count; ++i)
        if (handled_signals[i] == sig) return &previous_actions[i];
    return nullptr;
}

// Takes the default action of sig now, from within its handler.
void take_default_action(int sig, const struct sigaction &ours) {
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, nullptr);
    sigset_t just_sig;
    sigemptyset(&just_sig);
    sigaddset(&just_sig, sig);
    raise(sig);
    // Blocked in its own handler, sig takes effect here: an ending signal
    // ends the program, a stop returns once the program is continued.
    pthread_sigmask(SIG_UNBLOCK, &just_sig, nullptr);
    sigaction(sig, &ours, nullptr);
}

void on_terminal_signal(int sig, siginfo_t *info, void *context) {
    const int saved_errno = errno;
    const struct sigaction *before = previous_action(sig);
    if (sig != continue_signal) restore_terminal();
    if (before->sa_flags & SA_SIGINFO) {
        before->sa_sigaction(sig, info, context);
    } else if (before->sa_handler != SIG_DFL && before->sa_handler != SIG_IGN) {
        before->sa_handler(sig);
    } else if (before->sa_handler == SIG_DFL && sig != continue_signal) {
        struct sigaction ours;
        sigaction(sig, nullptr, &ours);
        take_default_action(sig, ours);
    }
    enter_key_mode(sig == continue_signal);
    errno = saved_errno;
}

void install_signal_handlers() {
    struct sigaction action = {};
    action.sa_sigaction = on_terminal_signal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    for (int i = 0; i < handled_count; ++i) {
        replaced[i] = false;
        if (sigaction(handled_signals[i], nullptr, &previous_actions[i]) != 0) continue;
        // An ignored signal does nothing to the terminal: leave it be.
        if (previous_actions[i].sa_handler == SIG_IGN &&
            !(previous_actions[i].sa_flags & SA_SIGINFO))
            continue;
        sigemptyset(&action.sa_mask);
        // The default action of one must not be taken inside the handler
        // of another, before that one has put the terminal back.
        for (int sig : handled_signals) sigaddset(&action.sa_mask, sig);
        replaced[i] = sigaction(handled_signals[i], &action, nullptr) == 0;
    }
}

void remove_signal_handlers() {
    for (int i = 0; i < handled_count; ++i)
        if (replaced[i]) sigaction(handled_signals[i], &previous_actions[i], nullptr);
}

// Non-canonical, unechoed input for the life of the object, when standard
// input is a terminal.
class RawTerminal {
  public:
    RawTerminal() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_mode) != 0) return;
        // A Ctrl+D that ended a line read before is no end of the keys:
        // in key mode it is a key, and the terminal reads on.
        std::clearerr(stdin);
        static const bool registered = std::atexit(restore_terminal) == 0;
        (void)registered;
        key_mode = saved_mode;
        key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // Enter is Return (13), as in a window, not a new line.
        key_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
        key_mode.c_cc[VMIN] = 1;
        key_mode.c_cc[VTIME] = 0;
        install_signal_handlers();
        key_read_active = 1;
        enter_key_mode();
        active_ = true;
    }
    ~RawTerminal() {
        if (!active_) return;
        key_read_active = 0;
        restore_terminal();
        remove_signal_handlers();
    }
    RawTerminal(const RawTerminal &) = delete;
    RawTerminal &operator=(const RawTerminal &) = delete;

  private:
    bool active_ = false;
};

// Whether a byte (or the end) can be read within ms; ms < 0 waits for ever.
bool readable(int ms) {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int n = poll(&p, 1, ms);
        if (n >= 0) return n > 0;
        if (errno != EINTR) return true; // let the read report it
    }
}

// Whether stdin holds bytes that no read has taken yet, so that a read
// needs no wait. This looks into glibc's FILE: the unread bytes lie between
// _IO_read_ptr and _IO_read_end; while bytes pushed back by ungetc are read
// from its backup area, the rest of the main buffer lies between
// _IO_save_base and _IO_save_end.
bool stdin_buffered() {
    constexpr int in_backup_area = 0x100; // glibc's _IO_IN_BACKUP flag
    if (stdin->_IO_read_ptr < stdin->_IO_read_end) return true;
    return (stdin->_flags & in_backup_area) && stdin->_IO_save_base < stdin->_IO_save_end;
}

// A byte, end_of_input, or timed_out when none came within ms (ms < 0: wait).
int next_byte(int ms = -1) {
    for (;;) {
        if (!stdin_buffered()) {
            if (std::feof(stdin)) return end_of_input;
            // Waiting in poll rather than in read lets a signal that ends
            // the program be handled at once under every runtime,
            // sanitizers included.
            if (!readable(ms)) return timed_out;
        }
        const int c = std::getc(stdin);
        if (c != EOF) return c;
        if (!std::ferror(stdin) || errno != EINTR) return end_of_input;
        std::clearerr(stdin);
    }
}

// Puts bytes taken while looking ahead back into stdin, last first, for
// whichever read comes next. glibc takes back any number of bytes.
void put_back(const std::string &bytes) {
    for (auto c = bytes.rbegin(); c != bytes.rend(); ++c)
        std::ungetc(static_cast<unsigned char>(*c), stdin);
}

struct Sequence {
    char final;
    int number; // the first parameter of a '~' sequence; 0 otherwise
    std::uint32_t vk;
};

constexpr Sequence sequences[] = {
    {'A', 0, VK_UP},       {'B', 0, VK_DOWN},     {'C', 0, VK_RIGHT},   {'D', 0, VK_LEFT},
    {'H', 0, VK_HOME},     {'F', 0, VK_END},      {'P', 0, VK_F1},      {'Q', 0, VK_F1 + 1},
    {'R', 0, VK_F1 + 2},   {'S', 0, VK_F1 + 3},   {'~', 1, VK_HOME},    {'~', 2, VK_INSERT},
    {'~', 3, VK_DELETE},   {'~', 4, VK_END},      {'~', 5, VK_PRIOR},   {'~', 6, VK_NEXT},
    {'~', 7, VK_HOME},     {'~', 8, VK_END},      {'~', 11, VK_F1},     {'~', 12, VK_F1 + 1},
    {'~', 13, VK_F1 + 2},  {'~', 14, VK_F1 + 3},  {'~', 15, VK_F1 + 4}, {'~', 17, VK_F1 + 5},
    {'~', 18, VK_F1 + 6},  {'~', 19, VK_F1 + 7},  {'~', 20, VK_F1 + 8}, {'~', 21, VK_F1 + 9},
    {'~', 23, VK_F1 + 10}, {'~', 24, VK_F1 + 11},
};

// The keyboard state byte of a terminal's modifier parameter (1 + bits of
// Shift 1, Alt 2, Ctrl 4).
int modifier_state(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return (bits & 1 ? KB_SHIFT : 0) | (bits & 2 ? KB_ALT : 0) | (bits & 4 ? KB_CTRL : 0);
}

// The code of a sequence after ESC and its introducer; 0 when it names no key.
GrKeyType sequence_code(char introducer, const std::string &params, char final) {
    int first = 0, second = 0, *field = &first;
    for (char c : params) {
        // A private or intermediate byte marks a sequence that is no key.
        if (c != ';' && (c < '0' || c > '9')) return 0;
        if (c == ';') {
            field = &second;
        } else if (*field < 1000) {
            *field = *field * 10 + (c - '0');
        }
    }
    // The linux console sends ESC [ [ A to ESC [ [ E for F1 to F5.
    if (introducer == '[' && params.empty() && final >= 'a' && final <= 'e')
        return extended_key_code(VK_F1 + (final - 'a'), 0);
    const int number = final == '~' ? first : 0;
    const int state = modifier_state(final == '~' ? second : (second ? second : first));
    for (const Sequence &s : sequences)
        if (s.final == final && s.number == number) return extended_key_code(s.vk, state);
    return 0;
}

// Parameter bytes (digits, ';' and the private markers '?', '>', '=', '<')
// and intermediate bytes: all that may stand before a sequence's final byte.
bool is_parameter(int c) {
    return c >= 0x20 && c <= 0x3F;
}

// Passes over the rest of a sequence that has run on too long, up to its
// final byte, the end of input or a pause.
void skip_sequence() {
    int c;
    do c = next_byte(escape_wait_ms);
    while (is_parameter(c));
}

// After an Escape byte: the code of the sequence that follows, 0 for a
// sequence that names no key, or Escape with what followed left unread.
GrKeyType after_escape() {
    const int introducer = next_byte(escape_wait_ms);
    if (introducer != '[' && introducer != 'O') {
        if (introducer >= 0) std::ungetc(introducer, stdin);
        return key_escape;
    }
    std::string taken(1, static_cast<char>(introducer)), params;
    bool console_function_key = false;
    for (;;) {
        if (taken.size() == longest_sequence) {
            skip_sequence();
            return 0;
        }
        const int c = next_byte(escape_wait_ms);
        if (c < 0) {
            put_back(taken);
            return key_escape;
        }
        taken += static_cast<char>(c);
        if (c == '[' && introducer == '[' && taken.size() == 2) {
            console_function_key = true;
        } else if (is_parameter(c)) {
            params += static_cast<char>(c);
        } else {
            const char final =
                console_function_key ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            return sequence_code(static_cast<char>(introducer), params, final);
        }
    }
}

} // namespace

namespace rir::win {

GrKeyType headless_key_read() {
    if (!_GrDriverInfo.video_driver) return key_return;
    const int key = terminal_key_read();
    return key == end_of_input ? key_return : static_cast<GrKeyType>(key);
}

int headless_key_waiting() {
    if (!_GrDriverInfo.video_driver) return 1;
    return terminal_key_waiting();
}

int terminal_key_read() {
    RawTerminal raw;
    for (;;) {
        const int c = next_byte();
        if (c == end_of_input) return end_of_input;
        // A line end is Enter: a pipe's lines end so, and so does the line
        // that a terminal gave a scanf, which leaves it for the next key. A
        // CR LF pair is one Enter; the LF is taken only if it is there already.
        if (c == line_end) return key_return;
        if (c == key_return) {
            const int next = next_byte(0);
            if (next >= 0 && next != line_end) std::ungetc(next, stdin);
            return key_return;
        }
        if (c != key_escape) return c;
        if (const GrKeyType key = after_escape()) return key;
    }
}

int terminal_key_waiting() {
    if (stdin_buffered()) return 1;
    RawTerminal raw;
    return std::feof(stdin) || readable(0);
}

} // namespace rir::win
