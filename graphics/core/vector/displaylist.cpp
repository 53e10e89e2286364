/*
 * The display list that the drawing operations report to while recording
 * is on (see displaylist.h). Text arrives as whole strings, or as glyph
 * cells kept as a few rectangles per glyph, not one per pixel, so that a
 * page of text stays small in a vector file.
 */
#include "displaylist.h"
#include "rirdriver.h"

#include <algorithm>

namespace rir::vector {

// Read by capturing(); GrVectorRecording sets it, and turning it on also empties the list.
bool recording_on = false;
bool text_as_text = true;

namespace {

// The one list for the run; its width and height are filled in only by recorded().
DisplayList list;
// Count of live Quiet objects, so nested ones stack; capture stays off until the outermost one
// ends.
int quiet_depth = 0;

// The high bits carry the write operation and the low 24 bits the colour value.
constexpr GrColor kOperationMask = 0x0F000000u;
constexpr GrColor kValueMask = 0x00FFFFFFu;
constexpr GrColor kXor = 0x01000000u, kOr = 0x02000000u;

// XOR and OR with 0 change no pixel (GrColorNone is the first of them).
bool paints_nothing(GrColor c) {
    // For example, kXor with value 0 adds nothing, but kXor with value 5 is still recorded.
    const GrColor op = c & kOperationMask;
    return (op == kXor || op == kOr) && (c & kValueMask) == 0;
}

// Corners are inclusive, so a rectangle from (0, 0) to (gc_xmax, gc_ymax) or beyond counts.
bool covers_screen(int x1, int y1, int x2, int y2) {
    const GrContext &screen = _GrContextInfo.screen;
    return x1 <= 0 && y1 <= 0 && x2 >= screen.gc_xmax && y2 >= screen.gc_ymax;
}

// Width and height are left as they are, since recorded() sets them again anyway.
void start_afresh() {
    list.items.clear();
    list.dashes.clear();
    list.text.clear();
}

// Columns are inclusive; top is the row where the run began, set to -1 once a row below carries it
// on.
struct Run {
    int x1, x2, top;
};

} // namespace

// The frames are compared by the base address of their first plane and by their frame driver.
bool capturing_now() {
    const GrFrame &current = _GrContextInfo.current.gc_frame;
    const GrFrame &screen = _GrContextInfo.screen.gc_frame;
    return quiet_depth == 0 && current.gf_baseaddr[0] == screen.gf_baseaddr[0] &&
           current.gf_driver == screen.gf_driver;
}

Quiet::Quiet() {
    ++quiet_depth;
}
Quiet::~Quiet() {
    --quiet_depth;
}

Paint solid(GrColor c) {
    Paint p;
    p.fg = c;
    return p;
}

bool pattern_paint(const GrPatternSpec *p, Paint &out) {
    if (!p || p->ps_ispixmap) return false;
    const GrBitmapPattern &bp = p->bitmap;
    out = Paint{};
    out.fg = bp.ps_fgcolor;
    out.bg = bp.ps_bgcolor;
    // A pattern's rows are limited to 1 through 8, so a ps_height of 12 keeps only 8 rows.
    out.height = static_cast<uint8_t>(std::clamp(bp.ps_height, 1, 8));
    for (int i = 0; i < out.height; ++i) out.bits[i] = static_cast<uint8_t>(bp.ps_bits[i]);
    // A pattern of one colour is that colour.
    const bool all_clear =
        std::all_of(out.bits, out.bits + out.height, [](uint8_t b) { return b == 0; });
    const bool all_set =
        std::all_of(out.bits, out.bits + out.height, [](uint8_t b) { return b == 0xFF; });
    // It still returns true after this, because the pattern has been captured, only as a plain
    // colour.
    if (all_clear || all_set) out = solid(all_set ? bp.ps_fgcolor : bp.ps_bgcolor);
    return true;
}

void add_rect(int x1, int y1, int x2, int y2, const Paint &paint) {
    if (paint.height == 0 && paints_nothing(paint.fg)) return;
    // Only a plain solid fill of the whole screen clears the list, because a write operation would
    // still let earlier drawing show through.
    if (paint.height == 0 && (paint.fg & kOperationMask) == 0 && covers_screen(x1, y1, x2, y2))
        start_afresh();
    list.items.push_back({Item::rect, paint, x1, y1, x2, y2});
}

void add_line(int x1, int y1, int x2, int y2, const Paint &paint, const unsigned char *dashes,
              int dash_count, int64_t position) {
    if (paint.height == 0 && paints_nothing(paint.fg)) return;
    Item item{Item::line, paint, x1, y1, x2, y2};
    // The dash lengths are copied into the list's shared pool; the item keeps only their offset,
    // their count and the phase.
    if (dashes && dash_count > 0) {
        item.dash_first = static_cast<uint32_t>(list.dashes.size());
        item.dash_count = static_cast<uint32_t>(dash_count);
        item.position = position;
        list.dashes.insert(list.dashes.end(), dashes, dashes + dash_count);
    }
    list.items.push_back(item);
}

void add_bitmap(int x, int y, int w, int h, const char *bmp, int pitch, int start, GrColor fg,
                GrColor bg) {
    // The background goes in before the ink so that the ink rectangles are drawn over it.
    if (!paints_nothing(bg)) add_rect(x, y, x + w - 1, y + h - 1, solid(bg));
    if (paints_nothing(fg)) return;
    const Paint ink = solid(fg);
    const auto *bits = reinterpret_cast<const uint8_t *>(bmp);
    auto set = [&](int i, int r) {
        // Bit index start + r * pitch * 8 + i, taken in 64 bits; start 3, pitch 2, r 1, i 4 gives
        // bit 23, so byte 2 with mask 0x01.
        const int64_t bit = int64_t{start} + int64_t{r} * pitch * 8 + i;
        return (bits[bit >> 3] & (0x80u >> (bit & 7))) != 0;
    };
    // Runs still open from the rows above; a run that the current row does
    // not repeat exactly is closed as a rectangle.
    std::vector<Run> open, next;
    // The extra pass at r == h finds no runs, so every run still open is closed.
    for (int r = 0; r <= h; ++r) {
        next.clear();
        for (int i = 0; r < h && i < w;) {
            if (!set(i, r)) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 < w && set(j + 1, r)) ++j;
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Run &o) { return o.x1 == i && o.x2 == j; });
            // A run with exactly the same columns as an open one takes over its top. For columns 2
            // to 4 set in rows 0 and 1 only, the pass at r = 2 closes one rectangle spanning rows
            // 0 to 1.
            next.push_back({i, j, same != open.end() ? same->top : r});
            if (same != open.end()) same->top = -1;
            i = j + 1;
        }
        for (const Run &o : open)
            if (o.top >= 0) add_rect(x + o.x1, y + o.top, x + o.x2, y + r - 1, ink);
        open.swap(next);
    }
}

void add_text(int x, int y, int cell_w, int cell_h, int baseline, const char32_t *chars, int length,
              GrColor fg, GrColor bg) {
    if (!paints_nothing(bg)) add_rect(x, y, x + cell_w * length - 1, y + cell_h - 1, solid(bg));
    if (paints_nothing(fg)) return;
    // The item's rectangle spans all the cells, and its characters are appended to the shared text
    // pool.
    Item item{Item::text, solid(fg), x, y, x + cell_w * length - 1, y + cell_h - 1};
    item.text_first = static_cast<uint32_t>(list.text.size());
    item.text_count = static_cast<uint32_t>(length);
    item.baseline = baseline;
    list.text.insert(list.text.end(), chars, chars + length);
    list.items.push_back(item);
}

const DisplayList &recorded() {
    // gc_xmax is the last column, so a screen 640 pixels wide gives a width of 640.
    list.width = _GrContextInfo.screen.gc_xmax + 1;
    list.height = _GrContextInfo.screen.gc_ymax + 1;
    return list;
}

} // namespace rir::vector

extern "C" void GrSetVectorText(int how) {
    rir::vector::text_as_text = how != GR_VECTOR_TEXT_SHAPES;
}

extern "C" void GrVectorRecording(int on) {
    rir::vector::recording_on = on != 0;
    // Turning recording off keeps the list, so it can still be saved afterwards.
    if (on) rir::vector::start_afresh();
}
