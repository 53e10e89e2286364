/*
 * Drawing strings with a bitmap font in the current context: the string's
 * box is aligned to (x, y), then each character's cell is clipped to the
 * clip box and handed, with a bit offset into its image for a cut left or
 * top edge, to a glyph drawing function - by default the frame driver's
 * drawbitmap. Directions: 0 left to right, 1 downwards, 2 right to left,
 * 3 upwards; cells outside the clip box are skipped, never wrapped.
 * Positions are worked out in 64 bits, so long strings far off the context
 * cannot overflow.
 *
 * The common case - bytes left to right in a font of eight-pixel cells,
 * colours written plainly, drawn by drawbitmap - hands the cells that lie
 * wholly inside the clip box to the frame driver's whole-string path where
 * it has one; the cells cut by the clip box still go one by one.
 */
#include "cp437_unicode.h"
#include "fdrivers/textrun.h"
#include "fontutil.h"
#include "mouseguard.h"
#include "rirdriver.h"
#include "vector/displaylist.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

int _GR_textattrintensevideo = 0;

namespace {

constexpr unsigned kAttrUnderline = 0x80;

struct CharStyle {
    GrColor fg, bg;
    bool underline;
};

GrColor table_color(const GrColor *table, unsigned index) {
    return table && index < table[0] ? table[1 + index] : GrColorNone;
}

CharStyle attribute_style(const GrTextStyle &opt, unsigned attr) {
    const bool intense = _GR_textattrintensevideo != 0;
    const unsigned bg_index = intense ? attr >> 4 : (attr >> 4) & 7;
    return {table_color(opt.fgcolor.p, attr & 15), table_color(opt.bgcolor.p, bg_index),
            !intense && (attr & kAttrUnderline) != 0};
}

int64_t string_length(const GrFont &f, const void *text, int length, int chrtype) {
    if (f.h.proportional) return GrProportionalTextWidth(&f, text, length, chrtype);
    return int64_t{f.h.width} * length;
}

constexpr int64_t kRunCellWidth = 8;

// Cells first ... end - 1 of a string, whose box starts at (left, top),
// that the whole-string path may draw; end is 0 when it may draw none.
struct RunCells {
    int first = 0, end = 0;
    rir::fdrv::TextRunFunction draw = nullptr;
};

RunCells run_cells(const GrTextStyle &opt, int length, int64_t left, int64_t top,
                   const GrContext &gc, const GrFrameDriver &drv) {
    const GrFont &f = *opt.font;
    const bool eight_wide = !f.h.proportional && f.h.width == kRunCellWidth &&
                            f.minwidth == kRunCellWidth && f.maxwidth == kRunCellWidth;
    if (!eight_wide || f.h.height == 0 || (opt.direction & 3) != GR_TEXT_RIGHT ||
        opt.chrtype != GR_BYTE_TEXT || (opt.fgcolor.v & GR_UNDERLINE_TEXT) || top < gc.gc_ycliplo ||
        top + f.h.height - 1 > gc.gc_ycliphi)
        return {};
    // A recorded screen keeps every cell for the vector picture, which the
    // cell-by-cell path reports.
    if (rir::vector::capturing()) return {};
    RunCells run;
    run.draw = rir::fdrv::text_run_function(drv, opt.fgcolor.v, opt.bgcolor.v);
    if (!run.draw) return {};
    // Cell i spans left + 8 i ... left + 8 i + 7.
    const int64_t before = gc.gc_xcliplo - left, room = gc.gc_xcliphi - left + 1;
    const int64_t first = before > 0 ? (before + kRunCellWidth - 1) / kRunCellWidth : 0;
    const int64_t end = room > 0 ? std::min<int64_t>(room / kRunCellWidth, length) : 0;
    if (first >= end) return {};
    run.first = static_cast<int>(first);
    run.end = static_cast<int>(end);
    return run;
}

// A string that a vector picture can keep as text: bytes of a font whose
// glyphs all have the cell's width, drawn left to right in plain colours,
// its whole box inside the clip box. Anything else keeps its glyph shapes.
bool recordable_as_text(const GrTextStyle &opt, const GrPatternSpec *p, GrGlyphDrawFn draw,
                        int64_t left, int64_t top, int64_t box_w, const GrContext &gc) {
    const GrFont &f = *opt.font;
    const bool fixed =
        !f.h.proportional && f.h.width > 0 && f.minwidth == f.h.width && f.maxwidth == f.h.width;
    return rir::vector::text_as_text && rir::vector::capturing() && fixed && f.h.height > 0 &&
           draw == FdrvDrawBitmap && !p && (opt.direction & 3) == GR_TEXT_RIGHT &&
           opt.chrtype == GR_BYTE_TEXT && !(opt.fgcolor.v & GR_UNDERLINE_TEXT) &&
           left >= gc.gc_xcliplo && top >= gc.gc_ycliplo && left + box_w - 1 <= gc.gc_xcliphi &&
           top + f.h.height - 1 <= gc.gc_ycliphi;
}

void record_text(const GrTextStyle &opt, const unsigned char *s, int length, int64_t left,
                 int64_t top, const GrContext &gc) {
    const GrFont &f = *opt.font;
    std::vector<char32_t> chars(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        chars[i] = rir::fonts::in_font(f, s[i]) ? rir::fonts::cp437_unicode[s[i]] : U' ';
    rir::vector::add_text(static_cast<int>(left + gc.gc_xoffset),
                          static_cast<int>(top + gc.gc_yoffset), static_cast<int>(f.h.width),
                          static_cast<int>(f.h.height), static_cast<int>(f.h.baseline),
                          chars.data(), length, opt.fgcolor.v, opt.bgcolor.v);
}

} // namespace

extern "C" void _GrDrawString(const void *text, int length, int x, int y, const GrTextStyle *opt,
                              GrPatternSpec *p, GrGlyphDrawFn draw) {
    if (!opt || !opt->font || !text || length <= 0) return;
    GrFont &font = *opt->font;
    const int dir = opt->direction & 3;
    const bool vertical = dir & 1;
    const int64_t len = string_length(font, text, length, opt->chrtype);
    if (len <= 0) return;

    const int64_t height = font.h.height;
    const int64_t box_w = vertical ? height : len, box_h = vertical ? len : height;
    int64_t left = x, top = y;
    if (opt->xalign == GR_ALIGN_CENTER)
        left -= box_w >> 1;
    else if (opt->xalign == GR_ALIGN_RIGHT)
        left -= box_w - 1;
    if (opt->yalign == GR_ALIGN_BOTTOM)
        top -= box_h - 1;
    else if (opt->yalign == GR_ALIGN_MIDDLE)
        top -= box_h >> 1;
    else if (opt->yalign == GR_ALIGN_BASELINE && dir == GR_TEXT_RIGHT)
        top -= font.h.baseline;

    const GrContext &gc = _GrContextInfo.current;
    const int64_t xlo = gc.gc_xcliplo, ylo = gc.gc_ycliplo, xhi = gc.gc_xcliphi,
                  yhi = gc.gc_ycliphi;
    if (left > xhi || top > yhi || left + box_w - 1 < xlo || top + box_h - 1 < ylo) return;
    rir::MouseCursorGuard guard(gc, static_cast<int>(std::max(left, xlo)),
                                static_cast<int>(std::max(top, ylo)),
                                static_cast<int>(std::min(left + box_w - 1, xhi)),
                                static_cast<int>(std::min(top + box_h - 1, yhi)));

    int64_t px = dir == GR_TEXT_LEFT ? left + box_w : left;
    int64_t py = dir == GR_TEXT_UP ? top + box_h : top;
    const auto *s = static_cast<const unsigned char *>(text);
    // Kept as one text item, so the glyphs below go unreported.
    std::optional<rir::vector::Quiet> as_text;
    if (recordable_as_text(*opt, p, draw, left, top, box_w, gc)) {
        record_text(*opt, s, length, left, top, gc);
        as_text.emplace();
    }
    const GrFrameDriver &drv = _GrDriverInfo.context_frame_driver;
    const RunCells run =
        draw == FdrvDrawBitmap ? run_cells(*opt, length, left, top, gc, drv) : RunCells{};

    for (int i = 0; i < length; ++i) {
        if (i == run.first && run.first < run.end) {
            const int cells = run.end - run.first;
            run.draw({static_cast<int>(px + gc.gc_xoffset), static_cast<int>(py + gc.gc_yoffset),
                      cells, s, &font, opt->fgcolor.v, opt->bgcolor.v});
            s += cells;
            px += kRunCellWidth * cells;
            i = run.end - 1;
            continue;
        }
        const unsigned code = rir::fonts::char_code(s, opt->chrtype);
        CharStyle style{opt->fgcolor.v & ~GR_UNDERLINE_TEXT, opt->bgcolor.v,
                        (opt->fgcolor.v & GR_UNDERLINE_TEXT) != 0};
        if (opt->chrtype == GR_ATTR_TEXT) style = attribute_style(*opt, s[1]);
        s += rir::fonts::char_step(opt->chrtype);

        const int64_t cw = rir::fonts::glyph_width(font, code);
        const int64_t cell_w = vertical ? height : cw, cell_h = vertical ? cw : height;
        if (dir == GR_TEXT_LEFT) px -= cw;
        if (dir == GR_TEXT_UP) py -= cw;
        const int64_t cx = px, cy = py;
        if (dir == GR_TEXT_RIGHT) px += cw;
        if (dir == GR_TEXT_DOWN) py += cw;

        const int64_t x1 = std::max(cx, xlo), y1 = std::max(cy, ylo);
        const int64_t x2 = std::min(cx + cell_w - 1, xhi), y2 = std::min(cy + cell_h - 1, yhi);
        if (x1 > x2 || y1 > y2) continue;
        const int fx = static_cast<int>(x1 + gc.gc_xoffset),
                  fy = static_cast<int>(y1 + gc.gc_yoffset);
        const int w = static_cast<int>(x2 - x1 + 1), h = static_cast<int>(y2 - y1 + 1);

        char *image = nullptr;
        if (dir == GR_TEXT_RIGHT && !style.underline) {
            if (rir::fonts::in_font(font, code))
                image = font.bitmap + font.chrinfo[code - font.h.minchar].offset;
        } else {
            image = GrBuildAuxiliaryBitmap(&font, static_cast<int>(code), dir, style.underline);
        }
        const bool record = rir::vector::capturing();
        if (!image) {
            if (record)
                rir::vector::add_rect(fx, fy, fx + w - 1, fy + h - 1, rir::vector::solid(style.bg));
            drv.drawblock(fx, fy, w, h, style.bg);
            continue;
        }
        const int64_t row_bits = (cell_w + 7) & ~int64_t{7};
        const int64_t start = (x1 - cx) + (y1 - cy) * row_bits;
        // Text drawn with a pattern is not recorded.
        if (record && !p)
            rir::vector::add_bitmap(fx, fy, w, h, image, static_cast<int>((cell_w + 7) / 8),
                                    static_cast<int>(start), style.fg, style.bg);
        draw(fx, fy, w, h, x, y, image, static_cast<int>((cell_w + 7) / 8), static_cast<int>(start),
             style.fg, style.bg, p);
    }
}

extern "C" void FdrvDrawBitmap(int x, int y, int w, int h, int, int, char *bmp, int pitch,
                               int start, GrColor fg, GrColor bg, GrPatternSpec *) {
    _GrDriverInfo.context_frame_driver.drawbitmap(x, y, w, h, bmp, pitch, start, fg, bg);
}

extern "C" void GrDrawString(const void *text, int length, int x, int y, const GrTextStyle *opt) {
    _GrDrawString(text, length, x, y, opt, nullptr, FdrvDrawBitmap);
}

extern "C" void GrDrawChar(int chr, int x, int y, const GrTextStyle *opt) {
    if (!opt) return;
    if (opt->chrtype == GR_WORD_TEXT || opt->chrtype == GR_ATTR_TEXT) {
        const auto code = static_cast<uint16_t>(chr);
        GrDrawString(&code, 1, x, y, opt);
    } else {
        const auto code = static_cast<unsigned char>(chr);
        GrDrawString(&code, 1, x, y, opt);
    }
}
