/*
 * The console's line and field input of conio.h: cgets, cscanf and
 * getpass, on getch's keys and putch's echo, so that they read the window's
 * keys in graphics mode and standard input without one, as getch does.
 * Extended keys (0 and a code) are passed over. The end of standard input
 * (EOF from getch, or Return with stdin at its end) ends a line, and cscanf
 * takes it as the end of input, since it would otherwise skip Returns for
 * ever looking for a field.
 */
#include "conio.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int backspace = 8;

/* The next key with a character, or 0 for Return and the end of input. */
int next_character() {
    for (;;) {
        const int c = getch();
        if (c == '\r' || c == '\n' || c == EOF) return 0;
        if (c != 0) return c;
        getch();
    }
}

/* The keys as a stream for vfscanf. While peeking it gives no more keys,
 * so that only a character vfscanf pushed back is read. */
struct KeyStream {
    bool peeking = false;
};

ssize_t read_key(void *cookie, char *buffer, size_t size) {
    if (static_cast<KeyStream *>(cookie)->peeking || size == 0) return 0;
    int c = getch();
    while (c == 0) {
        getch();
        c = getch();
    }
    if (c == EOF || (c == '\r' && std::feof(stdin))) return 0;
    putch(c);
    buffer[0] = static_cast<char>(c);
    return 1;
}

} // namespace

extern "C" {

char *cgets(char *str) {
    const int room = static_cast<unsigned char>(str[0]);
    char *text = str + 2;
    int n = 0;
    for (int c; (c = next_character()) != 0;) {
        if (c == backspace) {
            if (n > 0) {
                --n;
                cputs("\b \b");
            }
        } else if (n + 1 < room && (c >= ' ' || c == '\t')) {
            text[n++] = static_cast<char>(c);
            putch(c);
        }
    }
    text[n] = '\0';
    str[1] = static_cast<char>(n);
    putch('\r');
    return text;
}

int cscanf(const char *format, ...) {
    KeyStream keys;
    FILE *f = fopencookie(&keys, "r", {read_key, nullptr, nullptr, nullptr});
    if (!f) return EOF;
    std::setvbuf(f, nullptr, _IONBF, 0);
    va_list args;
    va_start(args, format);
    const int n = std::vfscanf(f, format, args);
    va_end(args);
    keys.peeking = true;
    const int left = std::fgetc(f);
    if (left != EOF) ungetch(static_cast<unsigned char>(left));
    std::fclose(f);
    return n;
}

char *conio_getpass(const char *prompt) {
    constexpr int longest = 8;
    static char password[longest + 1];
    cputs(prompt);
    int n = 0;
    for (int c; (c = next_character()) != 0;) {
        if (c == backspace) {
            if (n > 0) --n;
        } else if (n < longest && c >= ' ') {
            password[n++] = static_cast<char>(c);
        }
    }
    password[n] = '\0';
    cputs("\r\n");
    return password;
}

} // extern "C"
