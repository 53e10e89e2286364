/*
 * Single pixels and rectangular images. An image is a small header (width
 * and height) and then one GrColor per pixel, row by row, so that it holds
 * any mode's colours; putimage combines it with the screen by one of the
 * five classic operations. Writing clips to the viewport like every drawing
 * call; reading does not, so a program can pick up anything on its active
 * page, and what lies beyond the page reads as colour 0.
 */
#include "bgistate.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct ImageHeader {
    unsigned width, height;
};

struct Rect {
    int64_t left, top, width, height;
};

Rect ordered(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return {left, top, int64_t{right} - left + 1, int64_t{bottom} - top + 1};
}

/* Bytes of an image of the rectangle; 0 when it does not fit an unsigned. */
unsigned image_bytes(const Rect &r) {
    constexpr int64_t limit = UINT_MAX;
    const int64_t pixels_limit = (limit - sizeof(ImageHeader)) / sizeof(GrColor);
    if (r.height > pixels_limit / r.width) return 0;
    return static_cast<unsigned>(sizeof(ImageHeader) + r.width * r.height * sizeof(GrColor));
}

/* While it lives, the whole current context can be read back: scan-line
 * reads are refused outside the clip box. */
class WholeContextReadable {
  public:
    WholeContextReadable() : saved_(GrContextInfo->current) { GrResetClipBox(); }
    ~WholeContextReadable() {
        GrSetClipBox(saved_.gc_xcliplo, saved_.gc_ycliplo, saved_.gc_xcliphi, saved_.gc_ycliphi);
    }
    WholeContextReadable(const WholeContextReadable &) = delete;
    WholeContextReadable &operator=(const WholeContextReadable &) = delete;

  private:
    GrContext saved_;
};

/* Reads `width` pixels of row y from x on (context coordinates) into out;
 * pixels off the active page read as 0. */
void read_row(int64_t x, int64_t y, int64_t width, GrColor *out) {
    std::fill(out, out + width, GrColor{0});
    const GrContext &gc = GrContextInfo->current;
    const int64_t page_top = __gr_Y_page_offs;
    const int64_t page_bottom = std::min<int64_t>(page_top + getmaxy(), gc.gc_ymax);
    if (y < std::max<int64_t>(page_top, 0) || y > page_bottom) return;
    const int64_t lo = std::max<int64_t>(x, 0);
    const int64_t hi = std::min<int64_t>({x + width - 1, getmaxx(), gc.gc_xmax});
    if (lo > hi) return;
    const GrColor *row =
        GrGetScanline(static_cast<int>(lo), static_cast<int>(hi), static_cast<int>(y));
    if (row) std::copy(row, row + (hi - lo + 1), out + (lo - x));
}

constexpr GrColor put_ops[] = {GrWriteOp, GrXorOp, GrOrOp, GrAndOp, GrWriteOp};

} // namespace

extern "C" {

void putpixel(int x, int y, int color) {
    if (!bgi::initialised()) return;
    const int cx = bgi::to_x(x), cy = bgi::to_y(y);
    GrHLine(cx, cx, cy, static_cast<GrColor>(color));
}

unsigned getpixel(int x, int y) {
    if (!bgi::initialised()) return 0;
    WholeContextReadable readable;
    GrColor c;
    read_row(bgi::to_x(x), bgi::to_y(y), 1, &c);
    return c;
}

unsigned imagesize(int left, int top, int right, int bottom) {
    const unsigned bytes = image_bytes(ordered(left, top, right, bottom));
    if (bytes == 0) __gr_Result = grError;
    return bytes;
}

void getimage(int left, int top, int right, int bottom, void *bitmap) {
    bgi::console_sync();
    if (!bgi::initialised() || !bitmap) return;
    const Rect r = ordered(left, top, right, bottom);
    if (image_bytes(r) == 0) {
        __gr_Result = grError;
        return;
    }
    auto *bytes = static_cast<unsigned char *>(bitmap);
    const ImageHeader header = {static_cast<unsigned>(r.width), static_cast<unsigned>(r.height)};
    std::memcpy(bytes, &header, sizeof header);
    // Rows are copied out byte-wise: a program's buffer need not be aligned.
    std::vector<GrColor> row(static_cast<size_t>(r.width));
    const size_t row_bytes = row.size() * sizeof(GrColor);
    unsigned char *out = bytes + sizeof header;
    const int64_t x = int64_t{r.left} + __gr_vpl;
    const int64_t y = int64_t{r.top} + __gr_vpt + __gr_Y_page_offs;
    WholeContextReadable readable;
    for (int64_t i = 0; i < r.height; ++i, out += row_bytes) {
        read_row(x, y + i, r.width, row.data());
        std::memcpy(out, row.data(), row_bytes);
    }
}

void putimage(int left, int top, const void *bitmap, int op) {
    if (!bgi::initialised() || !bitmap) return;
    if (op < COPY_PUT || op > NOT_PUT) {
        __gr_Result = grError;
        return;
    }
    const auto *bytes = static_cast<const unsigned char *>(bitmap);
    ImageHeader header;
    std::memcpy(&header, bytes, sizeof header);
    const GrContext &gc = GrContextInfo->current;
    const int64_t x0 = int64_t{left} + __gr_vpl;
    const int64_t y0 = int64_t{top} + __gr_vpt + __gr_Y_page_offs;
    // The visible columns, the same for every row.
    const int64_t lo = std::max<int64_t>(x0, gc.gc_xcliplo);
    const int64_t hi = std::min<int64_t>(x0 + header.width - 1, gc.gc_xcliphi);
    if (lo > hi) return;
    const size_t visible = static_cast<size_t>(hi - lo + 1);
    const size_t row_bytes = size_t{header.width} * sizeof(GrColor);
    const GrColor value_mask = GrColorInfo->color_count - 1;
    std::vector<GrColor> row(visible);
    const auto put = GrDriverInfo->context_frame_driver.putscanline;
    for (int64_t i = 0; i < header.height; ++i) {
        const int64_t y = y0 + i;
        if (y < gc.gc_ycliplo || y > gc.gc_ycliphi) continue;
        std::memcpy(row.data(), bytes + sizeof header + i * row_bytes + (lo - x0) * sizeof(GrColor),
                    visible * sizeof(GrColor));
        for (GrColor &c : row) c = (op == NOT_PUT ? ~c : c) & value_mask;
        put(static_cast<int>(lo) + gc.gc_xoffset, static_cast<int>(y) + gc.gc_yoffset,
            static_cast<int>(visible), row.data(), put_ops[op]);
    }
}

} // extern "C"
