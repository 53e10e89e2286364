/*
 * The terminal's text screen (textscreen.h). A character written into the
 * window's last column moves the cursor to the start of the next row at
 * once, as conio did; blank cells take the current attribute, as the
 * BIOS's scrolls and clears gave them.
 */
#include "textscreen.h"

#include <algorithm>

namespace dos {

namespace {

struct ModeSize {
    int mode, width, height;
};

/* BW40, C40, BW80, C80, MONO and C4350 (the 50 rows of a VGA). */
constexpr ModeSize mode_sizes[] = {{0, 40, 25}, {1, 40, 25}, {2, 80, 25},
                                   {3, 80, 25}, {7, 80, 25}, {64, 80, 50}};

} // namespace

TextScreen::TextScreen() : cells_(static_cast<size_t>(width_ * height_)) {}

bool TextScreen::on_screen(Area a) const {
    return a.left >= 1 && a.top >= 1 && a.left <= a.right && a.top <= a.bottom &&
           a.right <= width_ && a.bottom <= height_;
}

void TextScreen::blank(Area a) {
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) cells_[index(x, y)] = {' ', attribute_, U' '};
}

// Moves rows up when rows is positive and down when negative; a count that reaches the area's
// height just blanks it. For example, area rows 5 to 10 with rows 2 copy rows 7 to 10 onto rows 5
// to 8 and blank rows 9 and 10.
void TextScreen::scroll(Area a, int rows) {
    const int height = a.bottom - a.top + 1;
    if (rows >= height || -rows >= height) {
        blank(a);
    } else if (rows > 0) {
        // Going top-down is sound here because each source row lies below the row it is copied
        // onto, so it is read before it is overwritten.
        for (int y = a.top; y <= a.bottom - rows; ++y)
            std::copy_n(&cells_[index(a.left, y + rows)], a.right - a.left + 1,
                        &cells_[index(a.left, y)]);
        blank({a.left, a.bottom - rows + 1, a.right, a.bottom});
    } else {
        // Going bottom-up keeps each source row intact until it is copied. With rows -1 on rows 5
        // to 10, row 9 goes to 10, and so on up to row 5 going to 6; then row 5 is blanked.
        for (int y = a.bottom; y >= a.top - rows; --y)
            std::copy_n(&cells_[index(a.left, y + rows)], a.right - a.left + 1,
                        &cells_[index(a.left, y)]);
        blank({a.left, a.top, a.right, a.top - rows - 1});
    }
    if (display_) display_->scrolled(*this, a, rows);
}

void TextScreen::line_feed() {
    // With scrolling off, the cursor stays on the bottom row, and the next text overwrites that
    // row.
    if (y_ < window_.bottom)
        ++y_;
    else if (scrolling_)
        scroll(window_, 1);
}

void TextScreen::put_char(TextChar c) {
    // Codes at 0x20 and above are stored. Writing in the window's last column pushes x_ past
    // right, so the cursor wraps and line-feeds at once. In an 80-column window, column 80 is
    // followed by column 1 of the next row.
    if (c.shown >= 0x20) {
        cells_[index(x_, y_)] = {c.code, attribute_, c.shown};
        if (display_) display_->written(*this, x_, y_);
        if (++x_ > window_.right) {
            x_ = window_.left;
            line_feed();
        }
        return;
    }
    // Any other control code, a bell for one, leaves the cursor where it is, but the display still
    // hears of it.
    switch (c.code) {
    case '\b':
        if (x_ > window_.left) --x_;
        break;
    case '\n':
        line_feed();
        break;
    case '\r':
        x_ = window_.left;
        break;
    }
    if (display_) display_->acted_on(*this, static_cast<char>(c.code));
}

void TextScreen::write(std::string_view bytes) {
    for (TextChar c : decode_text(bytes)) put_char(c);
}

// Takes coordinates inside the window. For a window spanning columns 10 to 20, go_to(1, 1) puts x_
// at 10, and x = 12 is ignored.
void TextScreen::go_to(int x, int y) {
    if (x < 1 || y < 1 || x > window_.right - window_.left + 1 ||
        y > window_.bottom - window_.top + 1)
        return;
    x_ = window_.left + x - 1;
    y_ = window_.top + y - 1;
}

void TextScreen::set_window(int left, int top, int right, int bottom) {
    if (!on_screen({left, top, right, bottom})) return;
    window_ = {left, top, right, bottom};
    x_ = left;
    y_ = top;
}

void TextScreen::clear_window() {
    blank(window_);
    x_ = window_.left;
    y_ = window_.top;
    if (display_) display_->changed(*this, window_);
}

void TextScreen::clear_to_end_of_line() {
    const Area rest{x_, y_, window_.right, y_};
    blank(rest);
    if (display_) display_->changed(*this, rest);
}

// Scrolls the rows from the cursor row to the window's bottom down one, which blanks the cursor
// row; delete_line scrolls them up, which blanks the bottom row.
void TextScreen::insert_line() {
    scroll({window_.left, y_, window_.right, window_.bottom}, -1);
}

void TextScreen::delete_line() {
    scroll({window_.left, y_, window_.right, window_.bottom}, 1);
}

// The buffer needs 2 × width × height bytes; the shown character is not copied.
bool TextScreen::get(Area a, unsigned char *to) const {
    if (!on_screen(a)) return false;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) {
            const Cell &c = cells_[index(x, y)];
            *to++ = c.code;
            *to++ = c.attribute;
        }
    return true;
}

bool TextScreen::put(Area a, const unsigned char *from) {
    if (!on_screen(a)) return false;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) {
            const unsigned char code = *from++, attribute = *from++;
            // The shown character is rebuilt from the code byte, since the buffer carries only
            // code and attribute.
            cells_[index(x, y)] = {code, attribute, shown_of(code)};
        }
    if (display_) display_->changed(*this, a);
    return true;
}

// The destination has the area's size. An area spanning columns 1 to 10 moved to left 5 covers
// columns 5 to 14.
bool TextScreen::move(Area a, int left, int top) {
    const Area to{left, top, left + a.right - a.left, top + a.bottom - a.top};
    if (!on_screen(a) || !on_screen(to)) return false;
    // Through a copy, so that overlapping areas move whole.
    std::vector<Cell> moved;
    for (int y = a.top; y <= a.bottom; ++y)
        moved.insert(moved.end(), &cells_[index(a.left, y)], &cells_[index(a.right, y)] + 1);
    auto from = moved.begin();
    for (int y = to.top; y <= to.bottom; ++y, from += a.right - a.left + 1)
        std::copy_n(from, a.right - a.left + 1, &cells_[index(to.left, y)]);
    if (display_) display_->changed(*this, to);
    return true;
}

bool TextScreen::set_mode(int mode) {
    // Since previous_mode_ takes the mode being left, two calls with -1 in a row switch back and
    // forth. An unknown number changes nothing.
    if (mode == -1) mode = previous_mode_;
    const auto size = std::find_if(std::begin(mode_sizes), std::end(mode_sizes),
                                   [mode](const ModeSize &s) { return s.mode == mode; });
    if (size == std::end(mode_sizes)) return false;
    previous_mode_ = mode_;
    mode_ = mode;
    width_ = size->width;
    height_ = size->height;
    // The attribute is reset before clear_window, so the blanks get 0x07. clear_window also homes
    // the cursor and reports the whole screen as changed.
    cells_.assign(static_cast<size_t>(width_ * height_), Cell{});
    attribute_ = normal_attribute;
    window_ = {1, 1, width_, height_};
    clear_window();
    return true;
}

} // namespace dos
