/*
 * pngsave.cpp - writes the whole of a context to a file as an 8-bit RGB PNG
 * image, whatever the pixel layout of its frame.
 *
 * The context is read one scan line at a time, each pixel turned into red,
 * green and blue as GrQueryColor gives them, and handed to the encoder one
 * row at a time, so the working memory follows the width only.
 *
 * The picture is written to a new file beside the target and renamed over it
 * only when the encoder has finished and the file has been closed without
 * error: a failed save never destroys an earlier picture of the same name,
 * and leaves nothing behind. The current context is always restored.
 *
 * Limits: one export at a time per process (the encoder's error return and
 * the core's scan-line buffer are not shared across threads).
 */
#include "rirdriver.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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
 * bars. The Up filter turns every row that repeats the one above into zeros
 * for one subtraction per byte; the encoder's default tries all five filters
 * on every row, for no smaller a file on such pictures at twice the time.
 * Run-length matching then packs those zeros and the long runs of one colour
 * in well under half the time of the full match search; it gives up the
 * matches at longer distances (dotted lines, repeated glyphs), so files are
 * larger, but a full-screen diagram stays a few tens of kilobytes.
 */
constexpr int row_filter = PNG_FILTER_UP;
constexpr int compression_strategy = Z_RLE;

// Contains the encoder's error return: no object here may need a destructor.
int encode_current_context(PngEncoding &enc, FILE *fp) {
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

int write_current_context(FILE *fp) {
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
    int result = encode_current_context(enc, fp);
    png_destroy_write_struct(&enc.png, &enc.info);
    std::free(enc.row);
    std::free(enc.previous_scan);
    return result;
}

/*
 * Creates a new, hidden file in the directory of `target`. It is opened with
 * O_EXCL and mode 0666 like a plainly created file, so the umask and any
 * default ACL of the directory apply as they would to the target itself.
 */
int create_file_beside(const std::string &target, std::string &name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string::size_type slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    uint64_t seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<uint64_t>(getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = dir + ".pngsave.";
        for (int i = 0; i < 6; ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            name += letters[(seed >> 33) % (sizeof letters - 1)];
        }
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

extern "C" int GrSaveContextToPng(GrContext *grc, const char *pngfn) {
    if (!pngfn) return -1;
    std::string temp_name;
    int fd;
    try {
        fd = create_file_beside(pngfn, temp_name);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    if (fd < 0) return -1;
    FILE *fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        unlink(temp_name.c_str());
        return -1;
    }

    GrContext saved;
    GrSaveContext(&saved);
    if (grc) GrSetContext(grc);
    // The whole context is written, also when a narrower clip box is set on
    // it; the restore below brings that clip box back.
    GrResetClipBox();
    int result = write_current_context(fp);
    GrSetContext(&saved);

    if (std::fclose(fp) != 0) result = -1;
    if (result == 0 && std::rename(temp_name.c_str(), pngfn) != 0) result = -1;
    if (result != 0) unlink(temp_name.c_str());
    return result;
}
