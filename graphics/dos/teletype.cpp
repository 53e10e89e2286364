/*
 * The teletype on the graphics screen (see teletype.h). It draws on the
 * screen context, past any viewport and clip box a program has set, on the
 * active page, and puts the program's context back afterwards.
 *
 * A character written into the last column moves the cursor to the start of
 * the next row at once, as the old teletype did: eighty characters and a
 * line end leave an empty row. A row that does not fill the page's height
 * wholly (600 lines of 16) is never drawn in.
 */
#include "teletype.h"

#include "bgistate.h"

namespace bgi {

namespace {

bool started = false;
int column = 1, row = 1;

/* Escape sequences are skipped across writes: ESC, then either '[' with
 * parameters up to a final byte, or one more byte. */
enum class Escape { none, start, parameters };
Escape escape = Escape::none;

GrFont &font() {
    const int h = mode_height();
    return h == 200 || h == 350 ? GrFont_PC8x8 : GrFont_PC8x16;
}

int cell_height() {
    return font().h.height;
}

int columns() {
    return mode_width() / 8;
}

int rows() {
    return mode_height() / cell_height();
}

/* Makes the whole screen the current context for one drawing step. */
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

int cell_x(int c) {
    return (c - 1) * 8;
}

int cell_y(int r) {
    return __gr_Y_page_offs + (r - 1) * cell_height();
}

void draw_cell(int c, int r, unsigned char chr, GrColor colour) {
    GrTextStyle style = {};
    style.font = &font();
    style.fgcolor.v = colour;
    style.bgcolor.v = 0;
    style.chrtype = GR_BYTE_TEXT;
    style.direction = GR_TEXT_RIGHT;
    style.xalign = GR_ALIGN_LEFT;
    style.yalign = GR_ALIGN_TOP;
    const OnScreen screen;
    GrDrawChar(chr, cell_x(c), cell_y(r), &style);
}

void scroll_up() {
    const int h = cell_height(), w = columns() * 8, text_rows = rows();
    const OnScreen screen;
    if (text_rows > 1) {
        GrFrame frame = GrContextInfo->screen.gc_frame;
        GrDriverInfo->screen_frame_driver.bitblt(&frame, 0, cell_y(1), &frame, 0, cell_y(2), w,
                                                 (text_rows - 1) * h, GrWriteOp);
    }
    GrFilledBox(0, cell_y(text_rows), w - 1, cell_y(text_rows) + h - 1, 0);
}

void line_feed() {
    if (row < rows())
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
        draw_cell(column, row, c, classic_colour(text_colour()));
        ++column;
    }
    if (column > columns()) {
        column = 1;
        line_feed();
    }
}

} // namespace

bool teletype_on() {
    return started && __gr_INIT && columns() > 0 && rows() > 0;
}

void teletype_start() {
    started = true;
    column = row = 1;
    escape = Escape::none;
}

void teletype_stop() {
    started = false;
}

void teletype_write(std::string_view bytes) {
    if (!teletype_on()) return;
    for (char c : bytes) put(static_cast<unsigned char>(c));
}

void teletype_goto(int c, int r) {
    if (c < 1 || r < 1 || c > columns() || r > rows()) return;
    column = c;
    row = r;
}

int teletype_column() {
    return column;
}

int teletype_row() {
    return row;
}

void teletype_clear() {
    if (!teletype_on()) return;
    {
        const OnScreen screen;
        GrFilledBox(0, __gr_Y_page_offs, mode_width() - 1, __gr_Y_page_offs + mode_height() - 1, 0);
    }
    column = row = 1;
}

void teletype_rub_out() {
    if (!teletype_on()) return;
    if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = columns();
    } else {
        return;
    }
    draw_cell(column, row, ' ', 0);
}

} // namespace bgi
