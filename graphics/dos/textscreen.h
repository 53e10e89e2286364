/*
 * The text screen that conio keeps for a terminal: a copy of the old video
 * memory (a code page 437 byte and an attribute byte for each cell, 80 x 25
 * in the default mode), the text window that confines output, the cursor
 * and the current attribute. Text written wraps at the window's right edge
 * and scrolls the window at its bottom, as conio did. Line feed moves down
 * a row and keeps the column; carriage return goes to the window's left
 * edge.
 *
 * The screen knows nothing of terminals: it tells a TextDisplay what
 * changed, and the display shows it. Coordinates are 1-based; windows,
 * gettext, puttext and movetext take screen coordinates, gotoxy and the
 * cursor getters coordinates inside the window. Internal to the library.
 */
#ifndef DOS_TEXTSCREEN_H
#define DOS_TEXTSCREEN_H

#include "cp437text.h"

#include <string_view>
#include <vector>

namespace dos {

struct Cell {
    unsigned char code = ' ';
    unsigned char attribute = 0x07;
    char32_t shown = U' ';
};

/* A rectangle of cells, inclusive, in screen coordinates. */
struct Area {
    int left, top, right, bottom;
};

class TextScreen;

/* What a display hears from the screen; the cells are read from it. */
class TextDisplay {
  public:
    virtual ~TextDisplay() = default;
    /* The character at column x, row y was written, in the order text is
     * written. */
    virtual void written(const TextScreen &screen, int x, int y) = 0;
    /* A bell, backspace, line feed or carriage return came with the text
     * (the screen has already moved its cursor). */
    virtual void acted_on(const TextScreen &screen, char control) = 0;
    /* The cells of the area changed. */
    virtual void changed(const TextScreen &screen, Area area) = 0;
    /* The area's rows moved up by rows (down when negative) and the rows
     * they left are blank. */
    virtual void scrolled(const TextScreen &screen, Area area, int rows) = 0;
};

class TextScreen {
  public:
    static constexpr unsigned char normal_attribute = 0x07;

    TextScreen();

    void set_display(TextDisplay *display) { display_ = display; }

    int width() const { return width_; }
    int height() const { return height_; }
    int mode() const { return mode_; }
    const Cell &cell(int x, int y) const { return cells_[index(x, y)]; }
    Area window() const { return window_; }
    /* The cursor in screen coordinates. */
    int cursor_x() const { return x_; }
    int cursor_y() const { return y_; }
    unsigned char attribute() const { return attribute_; }
    void set_attribute(unsigned char a) { attribute_ = a; }
    /* Nonzero (the default) scrolls the window when text passes its bottom;
     * zero keeps the cursor on the bottom row. */
    void set_scrolling(bool on) { scrolling_ = on; }

    void write(std::string_view bytes);
    /* Inside the window; a place outside it is ignored. */
    void go_to(int x, int y);
    /* Ignored unless it fits the screen; the cursor goes to its corner. */
    void set_window(int left, int top, int right, int bottom);
    void clear_window();
    void clear_to_end_of_line();
    void insert_line();
    void delete_line();
    /* Two bytes a cell, character and attribute, row by row; false (and
     * nothing copied) when the area does not lie on the screen. */
    bool get(Area area, unsigned char *to) const;
    bool put(Area area, const unsigned char *from);
    bool move(Area area, int left, int top);
    /* A mode number of conio.h, or -1 for the one before; the screen is
     * cleared, the window is the whole of it and the attribute normal.
     * False for a number that is no mode. */
    bool set_mode(int mode);

  private:
    size_t index(int x, int y) const { return static_cast<size_t>((y - 1) * width_ + (x - 1)); }
    bool on_screen(Area a) const;
    void put_char(TextChar c);
    void line_feed();
    /* Moves the rows of area up by rows (down when negative), blanking the
     * rows left. */
    void scroll(Area area, int rows);
    void blank(Area area);

    int width_ = 80, height_ = 25, mode_ = 3, previous_mode_ = 3;
    std::vector<Cell> cells_;
    Area window_{1, 1, 80, 25};
    int x_ = 1, y_ = 1;
    unsigned char attribute_ = normal_attribute;
    bool scrolling_ = true;
    TextDisplay *display_ = nullptr;
};

} // namespace dos

#endif
