/*
 * Building a font from any glyph source: a header plus the width and glyph
 * functions of a font file driver (or of an existing font). Conversions:
 * a character range, a new cell size, bold, slant, fixed width and
 * proportional spacing; a conversion that would change nothing is not
 * recorded in `modified`.
 *
 * Glyphs are collected in a growing buffer and copied into the font's block
 * at the end, so the block is exactly as large as the glyphs need, whatever
 * widths the conversions produce. Cells wider or taller than 65535 pixels
 * are refused. On any failure everything built so far is freed.
 */
#include "convertglyph.h"
#include "fontutil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

using rir::fonts::GlyphConversion;
using rir::fonts::scale_round;

// Upper bound for the source cell, the converted cell and every width the width function reports;
// larger values make the build fail.
constexpr int64_t kMaxCell = 65535;

// Hands a partly built font to GrUnloadFont on every early return, so each failure path below can
// simply return null.
struct FontDeleter {
    void operator()(GrFont *f) const { GrUnloadFont(f); }
};
using FontPtr = std::unique_ptr<GrFont, FontDeleter>;

struct Request {
    int cvt, w, h, minch, maxch;
};

// Copies a string into malloc'd storage, a null string becoming empty; returns null only when
// allocation fails.
char *copy_text(const char *s) {
    if (!s) s = "";
    const size_t n = std::strlen(s) + 1;
    auto *copy = static_cast<char *>(std::malloc(n));
    if (copy) std::memcpy(copy, s, n);
    return copy;
}

GrFont *build(const GrFontHeader &src, const Request &rq, GrFontCharWidthFn charwdt,
              GrFontBitmapFn bitmap, bool scalable) {
    const int64_t src_w = src.width, src_h = src.height;
    int recorded = 0;

    // Range example: minchar 32 and numchars 96 give 32..127; a request of 0..64 narrows this to
    // 32..64 and records the range flag, because 64 < 127. A request lying wholly outside gives lo
    // > hi and fails.
    int64_t first = src.minchar, last = int64_t{src.minchar} + src.numchars - 1;
    if (rq.cvt & GR_FONTCVT_RANGE) {
        const int64_t lo = std::max<int64_t>(rq.minch, first),
                      hi = std::min<int64_t>(rq.maxch, last);
        if (lo > hi) return nullptr;
        if (lo > first || hi < last) recorded |= GR_FONTCVT_RANGE;
        first = lo;
        last = hi;
    }
    // Codes are passed to the width and glyph functions as int, so the last one must fit.
    if (last > INT_MAX) return nullptr;
    const auto n = static_cast<unsigned>(last - first + 1);

    int64_t cell_w = src_w, cell_h = src_h;
    // Each requested side is raised to at least 2; the flag is recorded when the product of the
    // new sides differs from the source's.
    if (rq.cvt & GR_FONTCVT_RESIZE) {
        cell_w = std::max(rq.w, 2);
        cell_h = std::max(rq.h, 2);
        if (cell_w * cell_h != src_w * src_h) recorded |= GR_FONTCVT_RESIZE;
    }
    if (cell_w > kMaxCell || cell_h > kMaxCell) return nullptr;
    const int W = static_cast<int>(cell_w), H = static_cast<int>(cell_h);

    // The record is zeroed, so its pointers start null before GrUnloadFont can see it, and it
    // carries n trailing character entries.
    FontPtr font(static_cast<GrFont *>(std::calloc(1, sizeof(GrFont) + n * sizeof(GrFontChrInfo))));
    if (!font) return nullptr;
    font->h.name = copy_text(src.name);
    font->h.family = copy_text(src.family);
    if (!font->h.name || !font->h.family) return nullptr;

    // All widths are read first, because the bold and slant amounts depend on the narrowest scaled
    // width. A width of 8 scaled to a cell 16 wide from one 8 wide gives 16.
    std::vector<int> widths(n);
    int minw = 32767, maxw = 0;
    for (unsigned i = 0; i < n; ++i) {
        widths[i] = charwdt(static_cast<int>(first + i));
        if (widths[i] < 0 || widths[i] > kMaxCell) return nullptr;
        const int scaled = static_cast<int>(scale_round(widths[i], W, src_w));
        minw = std::min(minw, scaled);
        maxw = std::max(maxw, scaled);
    }

    GlyphConversion cv;
    // With W = 16 and minw = 16, bold is (16 + 3) / 10 = 1; with H = 16, slant is (16 + 1) / 7 =
    // 2, and both are capped so a glyph keeps at least one column of its own.
    if (rq.cvt & GR_FONTCVT_BOLD) cv.bold = std::max(0, std::min((W + 3) / 10, minw - 1));
    if (rq.cvt & GR_FONTCVT_SLANT)
        cv.slant = std::max(0, std::min((H + 1) / 7, minw - 1 - cv.bold));
    // Fixing widths only changes a proportional source; every glyph gets the widest scaled width.
    if ((rq.cvt & GR_FONTCVT_FIXED) && src.proportional) {
        cv.fixed = true;
        cv.fixed_width = maxw;
    }
    if ((rq.cvt & GR_FONTCVT_PROPORTIONAL) && (!src.proportional || (rq.cvt & GR_FONTCVT_FIXED))) {
        cv.proportional = true;
        // With W = 16 and slant 2 the padding is 16 / 6 - 2 = 0.
        cv.padding = std::max(0, (W > 5 ? W / 6 : 1) - cv.slant);
    }
    if (cv.bold) recorded |= GR_FONTCVT_BOLD;
    if (cv.slant) recorded |= GR_FONTCVT_SLANT;
    if (cv.fixed) recorded |= GR_FONTCVT_FIXED;
    if (cv.proportional) recorded |= GR_FONTCVT_PROPORTIONAL;
    // Any change beyond the range means reshaping; a scalable source already draws at the new
    // size, so it needs conversion only for changes beyond resizing.
    const bool reshape = (recorded & ~GR_FONTCVT_RANGE) != 0;
    const bool restyle = (recorded & ~(GR_FONTCVT_RANGE | GR_FONTCVT_RESIZE)) != 0;

    std::vector<unsigned char> block, glyph;
    int64_t total = 0;
    font->minwidth = 32767;
    font->maxwidth = 0;
    for (unsigned i = 0; i < n; ++i) {
        const int c = static_cast<int>(first + i), s = widths[i];
        // Each glyph keeps at least one column, even when its scaled width rounds to zero.
        const int cw = std::max<int>(1, static_cast<int>(scale_round(s, W, src_w)));
        // A scalable source renders at the new size; the conversion then
        // only restyles what it drew.
        const int gw = scalable ? cw - cv.bold - cv.slant : s;
        const int gh = scalable ? H : static_cast<int>(src_h);
        glyph.assign(static_cast<size_t>((gw + 7) / 8) * gh, 0);
        if (!bitmap(c, gw, gh, reinterpret_cast<char *>(glyph.data()))) return nullptr;

        // Offsets are stored as unsigned, so the block must not outgrow that range.
        if (block.size() > UINT_MAX) return nullptr;
        const auto offset = static_cast<unsigned>(block.size());
        int final_w = gw;
        // convert_glyph appends the converted glyph to block and returns its final width;
        // otherwise the glyph is copied as drawn.
        if (scalable ? restyle : reshape)
            final_w = rir::fonts::convert_glyph(glyph.data(), gw, gh, cw, H, cv, block);
        else
            block.insert(block.end(), glyph.begin(), glyph.end());
        font->chrinfo[i] = GrFontChrInfo{static_cast<unsigned>(final_w), offset};
        font->minwidth = std::min(font->minwidth, static_cast<unsigned>(final_w));
        font->maxwidth = std::max(font->maxwidth, static_cast<unsigned>(final_w));
        total += final_w;
    }
    // One byte is allocated for an empty block so that a successful build never leaves a null
    // bitmap.
    font->bitmap = static_cast<char *>(std::malloc(block.empty() ? 1 : block.size()));
    if (!font->bitmap) return nullptr;
    if (!block.empty()) std::memcpy(font->bitmap, block.data(), block.size());

    GrFontHeader &fh = font->h;
    fh.proportional = cv.proportional ? 1 : rq.cvt & GR_FONTCVT_FIXED ? 0 : src.proportional;
    fh.scalable = src.scalable;
    fh.preloaded = 0;
    fh.modified = static_cast<char>(src.modified | recorded);
    fh.minchar = static_cast<unsigned>(first);
    fh.numchars = n;
    fh.height = static_cast<unsigned>(H);
    // Fixed or proportional fonts report the average final width as their width.
    fh.width =
        cv.fixed || cv.proportional ? static_cast<unsigned>(total / n) : static_cast<unsigned>(W);
    // Vertical metrics are rescaled from the source height to the new one.
    fh.baseline = static_cast<unsigned>(scale_round(src.baseline, H, src_h));
    fh.ulpos = static_cast<unsigned>(scale_round(src.ulpos, H, src_h));
    fh.ulheight = static_cast<unsigned>(scale_round(src.ulheight, H, src_h));
    return font.release();
}

} // namespace

extern "C" GrFont *_GrBuildFont(const GrFontHeader *hdr, int cvt, int w, int h, int minch,
                                int maxch, GrFontCharWidthFn charwdt, GrFontBitmapFn bitmap,
                                int scalable) {
    if (!hdr || !charwdt || !bitmap || hdr->width == 0 || hdr->height == 0 || hdr->numchars == 0 ||
        hdr->width > kMaxCell || hdr->height > kMaxCell)
        return nullptr;
    // The vectors throw bad_alloc when out of memory; catching it turns that into a null result,
    // and the FontPtr frees the record while unwinding.
    try {
        return build(*hdr, Request{cvt, w, h, minch, maxch}, charwdt, bitmap, scalable != 0);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
