/*
 * The teletype on the graphics screen (see teletype.h). It draws on the
 * screen context, past any viewport and clip box a program has set, on the
 * active page, and puts the program's context back afterwards.
 *
 * A character written into the last column moves the cursor to the start of
 * the next row at once, as the old teletype did: eighty characters and a
 * line end leave an empty row. A row that does not fill the page's height
 * wholly (600 lines of 16) is never drawn in.
 *
 * What is written but not yet drawn is a grid of the screen's cells, each
 * empty or holding a character and its colour, and a count of the rows the
 * screen has scrolled meanwhile. Drawing it scrolls what the screen showed
 * by that count and then paints the held cells: the picture that drawing
 * each byte at once would have left. The grid's rows are a ring, so a
 * scroll costs a row, not the screen.
 */
#include "teletype.h"

#include "bgistate.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace bgi {

namespace {

/* Escape sequences are skipped across writes: ESC, then either '[' with
 * parameters up to a final byte, or one more byte. */
enum class Escape { none, start, parameters };

struct Cell {
    unsigned char character;
    signed char colour; // -1: nothing to draw here
};

constexpr Cell untouched = {0, -1}, blank = {' ', 0};

std::mutex guard;
std::atomic<bool> started{false};
std::atomic<int> colour{7};
// Under the guard:
int columns = 0, rows = 0;
int column = 1, row = 1;
Escape escape = Escape::none;
std::vector<Cell> held;
int top = 0;     // the ring's first row
int scrolls = 0; // at most rows: by then nothing of the old screen is left
bool any_held = false;

Cell &cell(int c, int r) {
    return held[static_cast<size_t>((top + r - 1) % rows) * columns + (c - 1)];
}

void scroll_up() {
    top = (top + 1) % rows;
    std::fill_n(&cell(1, rows), columns, blank);
    scrolls = std::min(scrolls + 1, rows);
    any_held = true;
}

void line_feed() {
    if (row < rows)
        ++row;
    else
        scroll_up();
}

void put(unsigned char c) {
    switch (escape) {
    case Escape::start:
        escape = c == '[' ? Escape::parameters : Escape::none;
        return;
    case Escape::parameters:
        if (c >= 0x40 && c <= 0x7E) escape = Escape::none;
        return;
    case Escape::none:
        break;
    }
    switch (c) {
    case '\x1b':
        escape = Escape::start;
        return;
    case '\a':
        return;
    case '\b':
        if (column > 1) --column;
        return;
    case '\r':
        column = 1;
        return;
    case '\n':
        column = 1;
        line_feed();
        return;
    case '\t':
        column += 8 - (column - 1) % 8;
        break;
    default:
        cell(column, row) = {c, static_cast<signed char>(colour.load())};
        any_held = true;
        ++column;
    }
    if (column > columns) {
        column = 1;
        line_feed();
    }
}

GrFont &font() {
    const int h = mode_height();
    return h == 200 || h == 350 ? GrFont_PC8x8 : GrFont_PC8x16;
}

int cell_height() {
    return font().h.height;
}

int cell_y(int r) {
    return __gr_Y_page_offs + (r - 1) * cell_height();
}

/* Makes the whole screen the current context while it lives. */
class OnScreen {
  public:
    OnScreen() {
        GrSaveContext(&saved_);
        GrSetContext(nullptr);
    }
    ~OnScreen() { GrSetContext(&saved_); }
    OnScreen(const OnScreen &) = delete;
    OnScreen &operator=(const OnScreen &) = delete;

  private:
    GrContext saved_;
};

void scroll_screen(int by) {
    const int h = cell_height(), w = columns * 8;
    if (by >= rows) return; // every cell is held anew
    GrFrame frame = GrContextInfo->screen.gc_frame;
    GrDriverInfo->screen_frame_driver.bitblt(&frame, 0, cell_y(1), &frame, 0, cell_y(1 + by), w,
                                             (rows - by) * h, GrWriteOp);
}

void draw_held() {
    GrTextStyle style = {};
    style.font = &font();
    style.bgcolor.v = 0;
    style.chrtype = GR_BYTE_TEXT;
    style.direction = GR_TEXT_RIGHT;
    style.xalign = GR_ALIGN_LEFT;
    style.yalign = GR_ALIGN_TOP;
    const OnScreen screen;
    if (scrolls > 0) scroll_screen(scrolls);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            Cell &at = cell(c, r);
            if (at.colour < 0) continue;
            style.fgcolor.v = classic_colour(at.colour);
            GrDrawChar(at.character, (c - 1) * 8, cell_y(r), &style);
            at = untouched;
        }
    scrolls = 0;
    any_held = false;
}

} // namespace

bool teletype_on() {
    return started && __gr_INIT && columns > 0 && rows > 0;
}

void teletype_start() {
    const std::lock_guard hold(guard);
    columns = mode_width() / 8;
    rows = mode_height() / cell_height();
    held.assign(static_cast<size_t>(std::max(columns * rows, 0)), untouched);
    top = scrolls = 0;
    any_held = false;
    column = row = 1;
    escape = Escape::none;
    colour = text_colour();
    started = true;
}

void teletype_stop() {
    const std::lock_guard hold(guard);
    started = false;
    held.clear();
    any_held = false;
}

void teletype_write(std::string_view bytes) {
    const std::lock_guard hold(guard);
    if (!started || columns <= 0 || rows <= 0) return;
    for (char c : bytes) put(static_cast<unsigned char>(c));
}

void teletype_show() {
    const std::lock_guard hold(guard);
    if (any_held && teletype_on()) draw_held();
}

void teletype_colour(int c) {
    colour = c & 15;
}

void teletype_goto(int c, int r) {
    teletype_show();
    const std::lock_guard hold(guard);
    if (c < 1 || r < 1 || c > columns || r > rows) return;
    column = c;
    row = r;
}

int teletype_column() {
    const std::lock_guard hold(guard);
    return column;
}

int teletype_row() {
    const std::lock_guard hold(guard);
    return row;
}

void teletype_clear() {
    const std::lock_guard hold(guard);
    if (!teletype_on()) return;
    std::fill(held.begin(), held.end(), untouched);
    scrolls = 0;
    any_held = false;
    {
        const OnScreen screen;
        GrFilledBox(0, __gr_Y_page_offs, mode_width() - 1, __gr_Y_page_offs + mode_height() - 1, 0);
    }
    column = row = 1;
}

void teletype_rub_out() {
    teletype_show();
    const std::lock_guard hold(guard);
    if (!teletype_on()) return;
    if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = columns;
    } else {
        return;
    }
    cell(column, row) = blank;
    draw_held();
}

} // namespace bgi
