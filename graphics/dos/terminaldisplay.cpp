/*
 * The text screen on a terminal (terminaldisplay.h). Scrolling a window as
 * wide as the screen uses the terminal's scrolling region, so that a
 * program writing line after line sends a line, not a screen, for each;
 * the rows it uncovers are painted, since not every terminal blanks them in
 * the current background. Other scrolls repaint their area.
 */
#include "terminaldisplay.h"

#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

namespace dos {

namespace {

/* The ANSI colour of each of the 8 base colours, in the old order (blue is
 * 1 there, red 4). */
constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool cursor_shape_changed = false;

void restore_cursor_shape() {
    if (isatty(fileno(stdout))) {
        std::fputs("\x1b[0 q\x1b[?25h", stdout);
        std::fflush(stdout);
    }
}

} // namespace

std::string attribute_sequence(unsigned char a) {
    if (a == TextScreen::normal_attribute) return "\x1b[0m";
    const int foreground = a & 15, background = a >> 4 & 7;
    std::string s = "\x1b[0;" + std::to_string((foreground & 8 ? 90 : 30) + ansi[foreground & 7]) +
                    ';' + std::to_string(40 + ansi[background]);
    if (a & 0x80) s += ";5";
    return s + 'm';
}

void TerminalDisplay::begin() {
    active_ = isatty(fileno(stdout)) != 0;
    columns_ = rows_ = 0;
    winsize size{};
    if (active_ && ioctl(fileno(stdout), TIOCGWINSZ, &size) == 0) {
        columns_ = size.ws_col;
        rows_ = size.ws_row;
    }
}

void TerminalDisplay::place() {
    if (!placed_) lose_cursor();
    placed_ = true;
}

void TerminalDisplay::lose_cursor() {
    at_x_ = at_y_ = 0;
}

bool TerminalDisplay::visible(int x, int y) const {
    return (columns_ == 0 || x <= columns_) && (rows_ == 0 || y <= rows_);
}

void TerminalDisplay::move_to(int x, int y) {
    if (x == at_x_ && y == at_y_) return;
    out_ += "\x1b[" + std::to_string(y) + ';' + std::to_string(x) + 'H';
    at_x_ = x;
    at_y_ = y;
}

void TerminalDisplay::use_attribute(unsigned char attribute) {
    if (attribute == shown_attribute_) return;
    out_ += attribute_sequence(attribute);
    shown_attribute_ = attribute;
}

void TerminalDisplay::put(const TextScreen &screen, int x, int y) {
    const Cell &c = screen.cell(x, y);
    use_attribute(c.attribute);
    append_utf8(out_, c.shown);
    // A character from outside the code page may be shown two columns wide.
    if (at_x_ != 0 && c.shown == shown_of(c.code) && (columns_ == 0 || x < columns_))
        ++at_x_;
    else
        lose_cursor();
}

void TerminalDisplay::written(const TextScreen &screen, int x, int y) {
    if (!active_) return;
    if (placed_) {
        if (!visible(x, y)) return;
        move_to(x, y);
    }
    put(screen, x, y);
}

void TerminalDisplay::acted_on(const TextScreen &, char control) {
    if (!active_) return;
    if (control == '\a') {
        out_ += control;
    } else if (!placed_) {
        // A line feed goes down a row and keeps the column.
        out_ += control == '\n' ? std::string("\x1b"
                                              "D")
                                : std::string(1, control);
    }
}

void TerminalDisplay::paint(const TextScreen &screen, Area a) {
    for (int y = a.top; y <= a.bottom && visible(1, y); ++y) {
        move_to(a.left, y);
        for (int x = a.left; x <= a.right && visible(x, y); ++x) put(screen, x, y);
    }
}

void TerminalDisplay::changed(const TextScreen &screen, Area a) {
    if (!active_ || !placed_) return;
    const bool whole =
        a.left == 1 && a.top == 1 && a.right == screen.width() && a.bottom == screen.height();
    bool blank = whole;
    for (int y = a.top; blank && y <= a.bottom; ++y)
        for (int x = a.left; blank && x <= a.right; ++x) {
            const Cell &c = screen.cell(x, y);
            blank = c.code == ' ' && c.attribute == screen.cell(1, 1).attribute;
        }
    if (blank) {
        // The rest of a larger terminal is cleared too, as the whole screen was.
        use_attribute(TextScreen::normal_attribute);
        out_ += "\x1b[2J";
        lose_cursor();
        if (screen.cell(1, 1).attribute == TextScreen::normal_attribute) return;
    }
    paint(screen, a);
}

void TerminalDisplay::scrolled(const TextScreen &screen, Area a, int rows) {
    if (!active_ || !placed_) return;
    const int height = a.bottom - a.top + 1;
    const bool region = a.left == 1 && a.right == screen.width() && columns_ >= screen.width() &&
                        rows_ >= a.bottom && rows < height && -rows < height;
    if (!region) {
        paint(screen, a);
        return;
    }
    use_attribute(TextScreen::normal_attribute);
    out_ += "\x1b[" + std::to_string(a.top) + ';' + std::to_string(a.bottom) + 'r';
    lose_cursor();
    move_to(1, rows > 0 ? a.bottom : a.top);
    for (int i = 0; i < (rows > 0 ? rows : -rows); ++i)
        out_ += rows > 0 ? "\x1b"
                           "D"
                         : "\x1b"
                           "M";
    out_ += "\x1b[r";
    lose_cursor();
    paint(screen, rows > 0 ? Area{a.left, a.bottom - rows + 1, a.right, a.bottom}
                           : Area{a.left, a.top, a.right, a.top - rows - 1});
}

void TerminalDisplay::finish(const TextScreen &screen) {
    if (!active_) return;
    if (placed_ && visible(screen.cursor_x(), screen.cursor_y()))
        move_to(screen.cursor_x(), screen.cursor_y());
    use_attribute(TextScreen::normal_attribute);
    flush();
}

void TerminalDisplay::flush() {
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    std::fflush(stdout);
    out_.clear();
}

void TerminalDisplay::set_cursor_shape(int shape) {
    if (!active_) return;
    static constexpr const char *shapes[] = {"\x1b[?25l", "\x1b[2 q\x1b[?25h", "\x1b[0 q\x1b[?25h"};
    if (shape < 0 || shape > 2) return;
    if (!cursor_shape_changed) cursor_shape_changed = std::atexit(restore_cursor_shape) == 0;
    out_ += shapes[shape];
}

} // namespace dos
