/*
 * The text-screen calls of conio.h: each chooses between the graphics
 * screen (teletype.h), while a graphics mode is set, and the terminal's
 * text screen (textscreen.h, shown by terminaldisplay.h) before initgraph
 * and after closegraph. On the graphics screen, text goes through standard
 * output, which draws it, with ANSI colour sequences when standard output
 * is a terminal (the teletype skips them). On the terminal's text screen,
 * written to a file or a pipe, only the text itself goes out, byte for
 * byte, so that piped output reads as plain lines; the screen copy follows
 * it all the same, for wherex, wherey and gettext.
 */
#include "conio.h"

#include "consolestreams.h"
#include "teletype.h"
#include "terminaldisplay.h"
#include "textscreen.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

extern "C" {
int directvideo = 1;
int _wscroll = 1;
}

namespace {

struct Terminal {
    Terminal() { screen.set_display(&display); }
    dos::TextScreen screen;
    dos::TerminalDisplay display;
};

/* Never destroyed: a program's atexit handler, registered before the first
 * conio call, may still clear the screen or reset the colours at exit. */
Terminal &terminal() {
    static Terminal &t = *new Terminal;
    return t;
}

dos::TextScreen &screen() {
    return terminal().screen;
}

/* One call on the terminal's text screen. A call that places text takes the
 * terminal's screen over (terminaldisplay.h). */
template <typename Call> void on_terminal(bool places, Call &&call) {
    Terminal &t = terminal();
    t.display.begin();
    if (places) t.display.place();
    call(t.screen);
    t.display.finish(t.screen);
}

bool stdout_is_terminal() {
    static const bool is_terminal = isatty(STDOUT_FILENO) != 0;
    return is_terminal;
}

/* On the graphics screen the cursor moves, and the colour changes, after
 * what was written before has been drawn where the cursor was: the buffered
 * text goes out first. */
bool on_graphics_screen() {
    if (!bgi::teletype_on()) return false;
    bgi::console_sync();
    return true;
}

/* Text in the default colours is written without colour sequences, and
 * coloured text is followed by a reset, so that printf output keeps the
 * plain colours as it did on the old console. */
void write_on_graphics_screen(std::string_view text) {
    const unsigned char a = screen().attribute();
    const bool coloured = stdout_is_terminal() && a != dos::TextScreen::normal_attribute;
    if (coloured) std::fputs(dos::attribute_sequence(a).c_str(), stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (coloured) std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
    terminal().display.lose_cursor();
}

void write_text(std::string_view text) {
    if (on_graphics_screen()) {
        write_on_graphics_screen(text);
        return;
    }
    on_terminal(false, [text](dos::TextScreen &s) {
        s.set_scrolling(_wscroll != 0);
        s.write(text);
    });
    if (!terminal().display.active()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

/* The graphics screen's text takes the new foreground from now on. */
void set_attribute(int a) {
    screen().set_attribute(static_cast<unsigned char>(a));
    if (bgi::teletype_on()) bgi::teletype_colour(a & 15);
}

} // namespace

int bgi::text_colour() {
    return screen().attribute() & 15;
}

extern "C" {

void clrscr(void) {
    if (on_graphics_screen()) {
        bgi::teletype_clear();
        return;
    }
    on_terminal(true, [](dos::TextScreen &s) { s.clear_window(); });
}

void gotoxy(int x, int y) {
    if (on_graphics_screen()) {
        bgi::teletype_goto(x, y);
        return;
    }
    on_terminal(true, [x, y](dos::TextScreen &s) { s.go_to(x, y); });
}

int wherex(void) {
    return on_graphics_screen() ? bgi::teletype_column()
                                : screen().cursor_x() - screen().window().left + 1;
}

int wherey(void) {
    return on_graphics_screen() ? bgi::teletype_row()
                                : screen().cursor_y() - screen().window().top + 1;
}

void textcolor(int newcolor) {
    on_graphics_screen();
    set_attribute((screen().attribute() & 0x70) | (newcolor & 0x8F));
}

/* Only the 8 dark colours can be backgrounds: the attribute's top bit is
 * BLINK. */
void textbackground(int newcolor) {
    set_attribute((screen().attribute() & 0x8F) | (newcolor & 7) << 4);
}

void textattr(int newattr) {
    on_graphics_screen();
    set_attribute(newattr);
}

void highvideo(void) {
    on_graphics_screen();
    set_attribute(screen().attribute() | 8);
}

void lowvideo(void) {
    on_graphics_screen();
    set_attribute(screen().attribute() & ~8);
}

void normvideo(void) {
    on_graphics_screen();
    set_attribute(dos::TextScreen::normal_attribute);
}

/* The window is kept while a graphics mode is set, for the text screen
 * after it; the graphics screen's text is not confined by it. */
void window(int left, int top, int right, int bottom) {
    if (on_graphics_screen()) {
        screen().set_window(left, top, right, bottom);
        return;
    }
    on_terminal(true, [=](dos::TextScreen &s) { s.set_window(left, top, right, bottom); });
}

void clreol(void) {
    if (on_graphics_screen()) return;
    on_terminal(true, [](dos::TextScreen &s) { s.clear_to_end_of_line(); });
}

void insline(void) {
    if (on_graphics_screen()) return;
    on_terminal(true, [](dos::TextScreen &s) { s.insert_line(); });
}

void delline(void) {
    if (on_graphics_screen()) return;
    on_terminal(true, [](dos::TextScreen &s) { s.delete_line(); });
}

int conio_gettext(int left, int top, int right, int bottom, void *destin) {
    if (on_graphics_screen() || !destin) return 0;
    return screen().get({left, top, right, bottom}, static_cast<unsigned char *>(destin));
}

int puttext(int left, int top, int right, int bottom, void *source) {
    if (on_graphics_screen() || !source) return 0;
    bool done = false;
    on_terminal(true, [&](dos::TextScreen &s) {
        done = s.put({left, top, right, bottom}, static_cast<const unsigned char *>(source));
    });
    return done;
}

int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
    if (on_graphics_screen()) return 0;
    bool done = false;
    on_terminal(true, [&](dos::TextScreen &s) {
        done = s.move({left, top, right, bottom}, destleft, desttop);
    });
    return done;
}

void gettextinfo(struct text_info *r) {
    const dos::TextScreen &s = screen();
    const dos::Area w = s.window();
    r->winleft = static_cast<unsigned char>(w.left);
    r->wintop = static_cast<unsigned char>(w.top);
    r->winright = static_cast<unsigned char>(w.right);
    r->winbottom = static_cast<unsigned char>(w.bottom);
    r->attribute = s.attribute();
    r->normattr = dos::TextScreen::normal_attribute;
    r->currmode = static_cast<unsigned char>(s.mode());
    r->screenheight = static_cast<unsigned char>(s.height());
    r->screenwidth = static_cast<unsigned char>(s.width());
    r->curx = static_cast<unsigned char>(wherex());
    r->cury = static_cast<unsigned char>(wherey());
}

/* A text mode is the terminal's; while a graphics mode is set it is
 * ignored, as it must not be called then. */
void textmode(int newmode) {
    if (on_graphics_screen()) return;
    on_terminal(true, [newmode](dos::TextScreen &s) { s.set_mode(newmode); });
}

void _setcursortype(int cur_t) {
    if (on_graphics_screen()) return;
    on_terminal(false, [cur_t](dos::TextScreen &) { terminal().display.set_cursor_shape(cur_t); });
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
    if (c != 0 && c != EOF) putch(c);
    return c;
}

} // extern "C"
