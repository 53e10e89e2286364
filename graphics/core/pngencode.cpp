/*
 * pngencode.cpp - encodes the current context as an 8-bit RGB PNG image,
 * whatever the pixel layout of its frame.
 *
 * The context is read one scan line at a time, each pixel turned into red,
 * green and blue as GrQueryColor gives them, and handed to the encoder one
 * row at a time, so the working memory follows the width only.
 *
 * Limits: one encoding at a time per process (the encoder's error return and
 * the core's scan-line buffer are not shared across threads).
 */
#include "pngencode.h"
#include "rirdriver.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace rir {

namespace {

/*
 * Colours of the values a scan line can hold, as GrQueryColor gives them.
 * Palette indices (below 256) are looked up in a table filled once per
 * export; larger packed values remember the last one asked, which is what
 * pictures of long runs of one colour need. The colour table cannot change
 * while an export runs, so both give exactly GrQueryColor's answers.
 *
 * Each pixel is stored as four bytes, the fourth overwritten by the next
 * pixel: one unaligned store instead of three byte stores. The row therefore
 * needs one byte beyond its 3 x width.
 */
class RgbConverter {
  public:
    static constexpr size_t row_slack = 1;

    RgbConverter() {
        for (GrColor c = 0; c < 256; ++c) query(c, indexed_[c]);
    }

    void convert(const GrColor *scan, int width, png_byte *rgb) {
        for (int x = 0; x < width; ++x, rgb += 3) {
            GrColor c = scan[x];
            std::memcpy(rgb, c < 256 ? indexed_[c] : packed(c), 4);
        }
    }

  private:
    static void query(GrColor c, png_byte rgbx[4]) {
        int r, g, b;
        GrQueryColor(c, &r, &g, &b);
        rgbx[0] = static_cast<png_byte>(r);
        rgbx[1] = static_cast<png_byte>(g);
        rgbx[2] = static_cast<png_byte>(b);
        rgbx[3] = 0;
    }

    const png_byte *packed(GrColor c) {
        if (!have_last_ || c != last_) {
            query(c, last_rgbx_);
            last_ = c;
            have_last_ = true;
        }
        return last_rgbx_;
    }

    png_byte indexed_[256][4];
    GrColor last_ = 0;
    bool have_last_ = false;
    png_byte last_rgbx_[4] = {};
};

/*
 * Everything one encoding owns. It lives in the caller of the function that
 * sets the encoder's error return, so its fields keep their values when the
 * encoder jumps back there.
 */
struct PngEncoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep row = nullptr;
    png_bytep rows[1] = {nullptr};
    GrColor *previous_scan = nullptr;
    RgbConverter colors;
};

/*
 * Saved pictures are mostly diagrams: a white page with thin lines, text and
 * bars, that is long runs of one byte along each row. Run-length matching
 * packs those runs well without any row filter, and a filter costs a pass
 * over every byte (the encoder's default tries all five on every row). The
 * Up filter, which zeroes a row repeating the one above, makes a page of
 * tall bars smaller (two thirds of the size without it) but a page of lines
 * and text larger, at a third more time; both stay a few tens of kilobytes
 * at full screen.
 *
 * Run-length matching looks back one byte only and never consults the match
 * search's hash tables, yet the compressor slides them along with its window
 * every window's length of input: a small hash table and a small window keep
 * that work, and the memory the compressor touches, small, for the same
 * matches. A smaller memory level also closes blocks sooner, which costs
 * nothing measurable in size at this level.
 */
constexpr int row_filter = PNG_FILTER_NONE;
constexpr int compression_strategy = Z_RLE;
constexpr int compression_mem_level = 4;
constexpr int compression_window_bits = 13;

// Contains the encoder's error return: no object here may need a destructor.
int encode_rows(PngEncoding &enc, FILE *fp) {
    if (setjmp(png_jmpbuf(enc.png))) return -1;

    png_init_io(enc.png, fp);
    const GrContext &ctx = GrContextInfo->current;
    int width = ctx.gc_xmax + 1;
    int height = ctx.gc_ymax + 1;
    png_set_IHDR(enc.png, enc.info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(enc.png, PNG_FILTER_TYPE_BASE, row_filter);
    png_set_compression_strategy(enc.png, compression_strategy);
    png_set_compression_mem_level(enc.png, compression_mem_level);
    png_set_compression_window_bits(enc.png, compression_window_bits);
    png_write_info(enc.png, enc.info);

    enc.row = static_cast<png_bytep>(
        std::malloc(3 * static_cast<size_t>(width) + RgbConverter::row_slack));
    enc.rows[0] = enc.row;
    size_t scan_bytes = sizeof(GrColor) * static_cast<size_t>(width);
    enc.previous_scan = static_cast<GrColor *>(std::malloc(scan_bytes));
    if (!enc.row || !enc.previous_scan) return -1;

    for (int y = 0; y < height; ++y) {
        const GrColor *scan = GrGetScanlineC(nullptr, 0, width - 1, y);
        if (!scan) return -1;
        // A row like the one above (blank page, bars, vertical lines) keeps
        // the RGB row already built. The core's scan line is reused by its
        // next reader, so the previous one is kept as a copy.
        if (y == 0 || std::memcmp(scan, enc.previous_scan, scan_bytes) != 0) {
            enc.colors.convert(scan, width, enc.row);
            std::memcpy(enc.previous_scan, scan, scan_bytes);
        }
        png_write_rows(enc.png, enc.rows, 1);
    }
    png_write_end(enc.png, nullptr);
    return 0;
}

} // namespace

int encode_current_context(FILE *fp) {
    // Before any mode is set, and in a text mode, the current context has no
    // pixels: its driver would end the program rather than give a row.
    const GrFrameDriver &drv = GrDriverInfo->context_frame_driver;
    if (drv.mode < GR_firstGraphicsFrameMode || !drv.getindexedscanline) return -1;
    PngEncoding enc;
    enc.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!enc.png) return -1;
    enc.info = png_create_info_struct(enc.png);
    if (!enc.info) {
        png_destroy_write_struct(&enc.png, nullptr);
        return -1;
    }
    int result = encode_rows(enc, fp);
    png_destroy_write_struct(&enc.png, &enc.info);
    std::free(enc.row);
    std::free(enc.previous_scan);
    return result;
}

} // namespace rir
