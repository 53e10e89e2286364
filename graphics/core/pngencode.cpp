/*
 * pngencode.cpp - encodes the current context as an 8-bit RGB PNG image,
 * whatever the pixel layout of its frame.
 *
 * The context is read one scan line at a time, each pixel turned into red,
 * green and blue as GrQueryColor gives them, and each row filtered and
 * deflated in turn, so the working memory follows the width only.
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
#include <utility>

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
 * Saved pictures are mostly diagrams: a white page with thin lines, text and
 * bars, that is long runs of one byte along each row, and many rows like the
 * one above. Run-length matching, which codes a run in a few bits, packs
 * them well and fast. Each row goes out unfiltered or with the Up filter
 * (each byte less the one above), whichever has fewer places where a byte
 * differs from the one before it, that is fewer runs: lines and text pack
 * best unfiltered, a row that only a few pixels tell from the one above
 * (bars beside a curve, a dotted grid) with Up, and a row like the one above
 * is all zeros with Up. That choice costs two counting passes over a row
 * that changed; trying all five filters on every row, as the PNG library
 * does by default, takes longer than the compression itself.
 *
 * The rows are deflated here rather than by the PNG library, for two more
 * costs that its row writer cannot avoid:
 * - Run-length matching looks back one byte only and never consults the
 *   match search's hash tables, yet the compressor slides them along with
 *   its window whenever its position passes two windows less the longest
 *   look-ahead: a third of the compression time. A full flush before that
 *   point starts the window afresh instead, for a few bytes per 64 KB of
 *   rows, so the tables never slide.
 * - The stream's checksum would read every byte again. A row like the one
 *   above is the same row of zeros each time, whose sum is combined in one
 *   step; only rows that changed are summed.
 * The stream is therefore raw deflate between the zlib header and checksum
 * written here, in IDAT chunks that the library writes.
 */
constexpr png_byte filter_none = 0;
constexpr png_byte filter_up = 2;
constexpr int compression_strategy = Z_RLE;
constexpr int compression_mem_level = 4;
constexpr int compression_window_bits = 15;
// Deflate with a 32 KB window, no preset dictionary, fastest-level flag, and
// check bits that make the pair a multiple of 31.
constexpr png_byte zlib_header[2] = {0x78, 0x01};
constexpr size_t longest_lookahead = 258 + 3 + 1;
constexpr size_t input_before_slide =
    2 * (size_t{1} << compression_window_bits) - longest_lookahead;
constexpr size_t image_data_chunk = 1 << 15;
constexpr png_byte idat[5] = "IDAT";
constexpr png_byte iend[5] = "IEND";

// The places where a byte differs from the one before it.
size_t byte_changes(const png_byte *p, size_t n) {
    size_t changes = 0;
    for (size_t i = 1; i < n; ++i) changes += p[i] != p[i - 1];
    return changes;
}

void subtract_row(png_byte *up, const png_byte *row, const png_byte *above, size_t n) {
    for (size_t i = 0; i < n; ++i) up[i] = static_cast<png_byte>(row[i] - above[i]);
}

/*
 * Everything one encoding owns. It lives in the caller of the function that
 * sets the encoder's error return, so its fields keep their values when the
 * encoder jumps back there.
 *
 * The rows are a filter byte and the RGB bytes: the row being written and
 * the one above it unfiltered (swapped after each row that changed), the
 * current row with Up, and a row of zeros with Up for a row like the one
 * above.
 */
struct PngEncoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep rows = nullptr;
    png_bytep row = nullptr;
    png_bytep above = nullptr;
    png_bytep up = nullptr;
    png_bytep unchanged = nullptr;
    GrColor *previous_scan = nullptr;
    png_bytep image_data = nullptr;
    z_stream deflater{};
    bool deflating = false;
    RgbConverter colors;
};

bool allocate_rows(PngEncoding &enc, size_t row_bytes) {
    const size_t stride = row_bytes + RgbConverter::row_slack;
    enc.rows = static_cast<png_bytep>(std::calloc(4, stride));
    if (!enc.rows) return false;
    enc.row = enc.rows;
    enc.above = enc.row + stride;
    enc.up = enc.above + stride;
    enc.unchanged = enc.up + stride;
    enc.row[0] = enc.above[0] = filter_none;
    enc.up[0] = enc.unchanged[0] = filter_up;
    return true;
}

void write_image_data(PngEncoding &enc) {
    size_t bytes = image_data_chunk - enc.deflater.avail_out;
    if (bytes) png_write_chunk(enc.png, idat, enc.image_data, bytes);
    enc.deflater.next_out = enc.image_data;
    enc.deflater.avail_out = image_data_chunk;
}

void append_byte(PngEncoding &enc, png_byte b) {
    if (enc.deflater.avail_out == 0) write_image_data(enc);
    *enc.deflater.next_out++ = b;
    --enc.deflater.avail_out;
}

// Deflates all the input given, and with a flush also all that is pending.
void deflate_input(PngEncoding &enc, int flush) {
    for (;;) {
        if (enc.deflater.avail_out == 0) write_image_data(enc);
        int result = deflate(&enc.deflater, flush);
        if (result == Z_STREAM_END) return;
        if (result != Z_OK) png_error(enc.png, "deflate failed");
        if (flush != Z_FINISH && enc.deflater.avail_in == 0 && enc.deflater.avail_out != 0) return;
    }
}

// The filtered form of a row that changed: unfiltered for the first row,
// else the form with fewer runs.
png_bytep filtered_row(PngEncoding &enc, int y, size_t row_bytes) {
    if (y == 0) return enc.row;
    const size_t rgb_bytes = row_bytes - 1;
    subtract_row(enc.up + 1, enc.row + 1, enc.above + 1, rgb_bytes);
    return byte_changes(enc.up + 1, rgb_bytes) < byte_changes(enc.row + 1, rgb_bytes) ? enc.up
                                                                                      : enc.row;
}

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
    png_write_info(enc.png, enc.info);

    const size_t row_bytes = 1 + 3 * static_cast<size_t>(width);
    const size_t scan_bytes = sizeof(GrColor) * static_cast<size_t>(width);
    enc.previous_scan = static_cast<GrColor *>(std::malloc(scan_bytes));
    enc.image_data = static_cast<png_bytep>(std::malloc(image_data_chunk));
    if (!allocate_rows(enc, row_bytes) || !enc.previous_scan || !enc.image_data) return -1;
    if (deflateInit2(&enc.deflater, Z_BEST_SPEED, Z_DEFLATED, -compression_window_bits,
                     compression_mem_level, compression_strategy) != Z_OK)
        return -1;
    enc.deflating = true;
    enc.deflater.next_out = enc.image_data;
    enc.deflater.avail_out = image_data_chunk;
    for (png_byte b : zlib_header) append_byte(enc, b);

    const uLong no_bytes = adler32(0, nullptr, 0);
    const uLong unchanged_checksum = adler32(no_bytes, enc.unchanged, static_cast<uInt>(row_bytes));
    uLong checksum = no_bytes;
    size_t since_flush = 0;
    for (int y = 0; y < height; ++y) {
        const GrColor *scan = GrGetScanlineC(nullptr, 0, width - 1, y);
        if (!scan) return -1;
        // The core's scan line is reused by its next reader, so the previous
        // one is kept as a copy.
        png_bytep out = enc.unchanged;
        if (y == 0 || std::memcmp(scan, enc.previous_scan, scan_bytes) != 0) {
            std::memcpy(enc.previous_scan, scan, scan_bytes);
            enc.colors.convert(scan, width, enc.row + 1);
            out = filtered_row(enc, y, row_bytes);
            checksum = adler32(checksum, out, static_cast<uInt>(row_bytes));
            std::swap(enc.row, enc.above);
        } else {
            checksum =
                adler32_combine(checksum, unchanged_checksum, static_cast<z_off_t>(row_bytes));
        }
        if (since_flush != 0 && since_flush + row_bytes > input_before_slide) {
            deflate_input(enc, Z_FULL_FLUSH);
            since_flush = 0;
        }
        enc.deflater.next_in = out;
        enc.deflater.avail_in = static_cast<uInt>(row_bytes);
        deflate_input(enc, Z_NO_FLUSH);
        since_flush += row_bytes;
    }
    deflate_input(enc, Z_FINISH);
    for (int shift = 24; shift >= 0; shift -= 8)
        append_byte(enc, static_cast<png_byte>(checksum >> shift));
    write_image_data(enc);
    png_write_chunk(enc.png, iend, nullptr, 0);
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
    if (enc.deflating) deflateEnd(&enc.deflater);
    png_destroy_write_struct(&enc.png, &enc.info);
    std::free(enc.rows);
    std::free(enc.previous_scan);
    std::free(enc.image_data);
    return result;
}

} // namespace rir
