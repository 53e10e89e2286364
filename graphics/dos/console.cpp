/*
 * The text-screen calls of conio.h over standard output. On a terminal the
 * cursor moves and the text takes its colours through ANSI sequences; to a
 * file or a pipe only the text itself is written, so that piped output reads
 * as plain lines. The cursor position is followed as text is written rather
 * than asked of the terminal, whose answer would arrive on standard input,
 * where the keys come from; text written by other means (printf) is not
 * counted. Text in the default colours (light grey on black) is written
 * without colour sequences, in the terminal's own colours, and coloured text
 * is followed by a reset, so that printf output keeps the plain colours as
 * it did on the old console.
 */
#include "conio.h"

#include "consolestreams.h"
#include "teletype.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

struct Attribute {
    int foreground = LIGHTGRAY;
    int background = BLACK;
    bool blink = false;

    bool plain() const { return foreground == LIGHTGRAY && background == BLACK && !blink; }
};

Attribute attribute;
int cursor_x = 1, cursor_y = 1;

bool terminal() {
    static const bool is_terminal = isatty(STDOUT_FILENO) != 0;
    return is_terminal;
}

/* The ANSI colour of each of the 8 base colours, in the old order (blue is
 * 1 there, red 4); the upper 8 are their bright forms. */
int ansi_colour(int colour, int normal_base, int bright_base) {
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ((colour & 8) ? bright_base : normal_base) + ansi[colour & 7];
}

std::string attribute_sequence() {
    std::string s = "\x1b[0;" + std::to_string(ansi_colour(attribute.foreground, 30, 90)) + ';' +
                    std::to_string(ansi_colour(attribute.background, 40, 100));
    if (attribute.blink) s += ";5";
    return s + 'm';
}

void follow(char c) {
    switch (c) {
    case '\n':
        cursor_x = 1;
        ++cursor_y;
        break;
    case '\r':
        cursor_x = 1;
        break;
    case '\b':
        if (cursor_x > 1) --cursor_x;
        break;
    case '\t':
        cursor_x += 8 - (cursor_x - 1) % 8;
        break;
    default:
        ++cursor_x;
    }
}

void write_text(std::string_view text) {
    const bool coloured = terminal() && !attribute.plain();
    if (coloured) std::fputs(attribute_sequence().c_str(), stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (coloured) std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
    for (char c : text) follow(c);
}

/* Cursor and colour sequences go to a terminal only. */
void control(const std::string &sequence) {
    if (!terminal()) return;
    std::fputs(sequence.c_str(), stdout);
    std::fflush(stdout);
}

/* On the graphics screen the cursor moves, and the colour changes, after
 * what was written before has been drawn where the cursor was: the buffered
 * text goes out first. */
bool on_graphics_screen() {
    if (!bgi::teletype_on()) return false;
    bgi::console_sync();
    return true;
}

} // namespace

int bgi::text_colour() {
    return attribute.foreground;
}

extern "C" {

void clrscr(void) {
    if (on_graphics_screen()) {
        bgi::teletype_clear();
        return;
    }
    const std::string colour = attribute.plain() ? "" : attribute_sequence();
    control(colour + "\x1b[2J\x1b[H" + (colour.empty() ? "" : "\x1b[0m"));
    cursor_x = cursor_y = 1;
}

void gotoxy(int x, int y) {
    if (on_graphics_screen()) {
        bgi::teletype_goto(x, y);
        return;
    }
    if (x < 1 || y < 1) return;
    control("\x1b[" + std::to_string(y) + ';' + std::to_string(x) + 'H');
    cursor_x = x;
    cursor_y = y;
}

int wherex(void) {
    return on_graphics_screen() ? bgi::teletype_column() : cursor_x;
}

int wherey(void) {
    return on_graphics_screen() ? bgi::teletype_row() : cursor_y;
}

void textcolor(int newcolor) {
    on_graphics_screen();
    bgi::teletype_colour(newcolor);
    attribute.foreground = newcolor & 15;
    attribute.blink = (newcolor & BLINK) != 0;
}

void textbackground(int newcolor) {
    attribute.background = newcolor & 15;
}

int cprintf(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return n;
    }
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.pop_back();
    write_text(text);
    return n;
}

int cputs(const char *str) {
    const std::string_view text(str);
    write_text(text);
    return text.empty() ? 0 : static_cast<unsigned char>(text.back());
}

int putch(int c) {
    const char ch = static_cast<char>(c);
    write_text(std::string_view(&ch, 1));
    return static_cast<unsigned char>(ch);
}

int getche(void) {
    const int c = getch();
    if (c != 0) putch(c);
    return c;
}

} // extern "C"
