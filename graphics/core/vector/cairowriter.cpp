/*
 * Writing the recorded display list of the screen as an SVG or PDF picture
 * through cairo's vector surfaces, at the screen's size in pixels (points
 * for PDF) as the picture's natural size, with the colours the palette has
 * when it is written, as the PNG save does.
 *
 * The geometry is laid on the pixel grid so that the picture rasterised at
 * its natural size covers the pixels the screen shows: rectangles run from
 * pixel edge to pixel edge; a thin line runs from half a step before its
 * first pixel to half a step after its last along its major axis and is as
 * wide as one pixel measured across that axis; dashes are lengths along the
 * major axis scaled to the line's true length. Consecutive rectangles in
 * one paint, and consecutive plain axis-parallel lines in one paint, are
 * written as one path, which keeps glyph shapes and grids small. Text runs
 * are written as text in an outline font laid over their cells
 * (textlayout.h): through cairo's text in a PDF, which embeds the font's
 * subset, and as <text> elements in an SVG (svgtext.h).
 *
 * The file is placed by replace_file (sundry), as the PNG save is. This is
 * the one part of the library that uses cairo, which it loads when the
 * first picture is written (cairoloader.h); without it the save fails with
 * ELIBACC.
 */
#include "cairoloader.h"
#include "dashperiod.h"
#include "rirdriver.h"
#include "displaylist.h"
#include "sundry.h"
#include "svgtext.h"
#include "textlayout.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using rir::vector::DisplayList;
using rir::vector::FontMetrics;
using rir::vector::Item;
using rir::vector::Paint;
using Cairo = rir::vector::Cairo;

// Where cairo's bytes go, and the first error the stream gave.
struct Sink {
    FILE *fp;
    int error = 0;
};

cairo_status_t write_bytes(void *closure, const unsigned char *data, unsigned int length) {
    auto &sink = *static_cast<Sink *>(closure);
    if (std::fwrite(data, 1, length, sink.fp) == length) return CAIRO_STATUS_SUCCESS;
    if (!sink.error) sink.error = errno ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
}

void rgb_of(GrColor c, double &r, double &g, double &b) {
    int ir = 0, ig = 0, ib = 0;
    GrQueryColor(c, &ir, &ig, &ib);
    r = (ir & 255) / 255.0;
    g = (ig & 255) / 255.0;
    b = (ib & 255) / 255.0;
}

// The paint as cairo's source: a colour, or the 8-pixel-wide pattern tile
// repeated from the frame's origin. The tile is drawn as rectangles too, so
// that a pattern stays sharp at any zoom and no renderer smooths it.
void set_source(const Cairo &c, cairo_t *cr, const Paint &paint) {
    double r, g, b;
    rgb_of(paint.fg, r, g, b);
    if (paint.height == 0) {
        c.cairo_set_source_rgb(cr, r, g, b);
        return;
    }
    const cairo_rectangle_t extent{0, 0, 8, double(paint.height)};
    cairo_surface_t *tile = c.cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extent);
    cairo_t *t = c.cairo_create(tile);
    c.cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
    double br, bg, bb;
    rgb_of(paint.bg, br, bg, bb);
    c.cairo_set_source_rgb(t, br, bg, bb);
    c.cairo_paint(t);
    c.cairo_set_source_rgb(t, r, g, b);
    for (int y = 0; y < paint.height; ++y)
        for (int x = 0; x < 8; ++x)
            if (paint.bits[y] & (0x80u >> x)) c.cairo_rectangle(t, x, y, 1, 1);
    c.cairo_fill(t);
    c.cairo_destroy(t);
    cairo_pattern_t *pattern = c.cairo_pattern_create_for_surface(tile);
    c.cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    c.cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    c.cairo_set_source(cr, pattern);
    c.cairo_pattern_destroy(pattern);
    c.cairo_surface_destroy(tile);
}

bool is_point(const Item &it) {
    return it.x1 == it.x2 && it.y1 == it.y2;
}

bool plain_straight_line(const Item &it) {
    return it.kind == Item::line && it.dash_count == 0 && !is_point(it) &&
           (it.x1 == it.x2 || it.y1 == it.y2);
}

void rect_path(const Cairo &c, cairo_t *cr, const Item &it) {
    c.cairo_rectangle(cr, it.x1, it.y1, it.x2 - it.x1 + 1, it.y2 - it.y1 + 1);
}

// Adds the line's path and sets its width and dashes; gives nothing for a
// line of one pixel, which callers draw as a rectangle.
void line_path(const Cairo &c, cairo_t *cr, const Item &it, const DisplayList &list) {
    const double dx = it.x2 - it.x1, dy = it.y2 - it.y1;
    const double major = std::max(std::fabs(dx), std::fabs(dy));
    const double ux = dx / major, uy = dy / major;
    const double per_step = std::hypot(dx, dy) / major;
    c.cairo_set_line_width(cr, 1.0 / per_step);
    c.cairo_move_to(cr, it.x1 + 0.5 - 0.5 * ux, it.y1 + 0.5 - 0.5 * uy);
    c.cairo_line_to(cr, it.x2 + 0.5 + 0.5 * ux, it.y2 + 0.5 + 0.5 * uy);
    if (it.dash_count == 0) {
        c.cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    const uint8_t *lengths = &list.dashes[it.dash_first];
    std::vector<double> dashes(it.dash_count);
    for (uint32_t i = 0; i < it.dash_count; ++i) dashes[i] = lengths[i] * per_step;
    // cairo repeats an odd list twice as the line engine does, so the offset
    // is reduced by the same period.
    const int64_t period = rir::dash_period(lengths, static_cast<int>(it.dash_count));
    c.cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()),
                     static_cast<double>(it.position % period) * per_step);
}

// Selects the text font and gives its metrics at a size of 1, measured at
// a large size so that no rounding shows.
FontMetrics select_text_font(const Cairo &c, cairo_t *cr) {
    constexpr double kSize = 1000;
    c.cairo_select_font_face(cr, rir::vector::kTextFontFamily, CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
    const cairo_matrix_t size{kSize, 0, 0, kSize, 0, 0};
    c.cairo_set_font_matrix(cr, &size);
    cairo_font_extents_t font;
    c.cairo_font_extents(cr, &font);
    cairo_text_extents_t cell;
    c.cairo_text_extents(cr, "M", &cell);
    return {font.ascent / kSize, font.descent / kSize, cell.x_advance / kSize};
}

// Shows the run's glyphs, one a cell, as a single cluster. A text
// extractor measures the gaps between glyphs against the font's height,
// and a cell stretched to twice that height's width (the 8 x 8 font) makes
// every space look like a gap between columns; one cluster is written as
// the whole string's text over all its glyphs, which extractors take as
// it is, spaces and all.
cairo_status_t show_run_as_one_cluster(const Cairo &c, cairo_t *cr, const std::string &utf8,
                                       const rir::vector::TextPlacement &place) {
    cairo_glyph_t *glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t *clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = c.cairo_scaled_font_text_to_glyphs(
        c.cairo_get_scaled_font(cr), place.x, place.baseline, utf8.data(),
        static_cast<int>(utf8.size()), &glyphs, &glyph_count, &clusters, &cluster_count, &flags);
    if (status != CAIRO_STATUS_SUCCESS) return status;
    for (int i = 0; i < glyph_count; ++i) glyphs[i].x = place.x + i * place.cell_width;
    const cairo_text_cluster_t whole{static_cast<int>(utf8.size()), glyph_count};
    c.cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count,
                             &whole, 1, cairo_text_cluster_flags_t{});
    c.cairo_glyph_free(glyphs);
    c.cairo_text_cluster_free(clusters);
    return CAIRO_STATUS_SUCCESS;
}

// A text run as text in the PDF, or, for an SVG, a placeholder in cairo's
// output and the <text> element that will replace it.
cairo_status_t show_text(const Cairo &c, cairo_t *cr, const Item &run, const DisplayList &list,
                         const FontMetrics &font, std::vector<std::string> *svg_texts) {
    const rir::vector::TextPlacement place = rir::vector::place_text(run, font);
    if (svg_texts) {
        int r = 0, g = 0, b = 0;
        GrQueryColor(run.paint.fg, &r, &g, &b);
        svg_texts->push_back(
            rir::vector::svg_text_element(run, list, place, r & 255, g & 255, b & 255));
        rir::vector::draw_text_placeholder(c, cr);
        return CAIRO_STATUS_SUCCESS;
    }
    const cairo_matrix_t matrix{place.x_scale, 0, 0, place.y_scale, 0, 0};
    c.cairo_set_font_matrix(cr, &matrix);
    return show_run_as_one_cluster(c, cr, rir::vector::run_utf8(run, list), place);
}

// Replays the list; an SVG's text elements are collected in `svg_texts`.
// The status is that of laying out the text, which cairo's context does
// not keep.
cairo_status_t replay(const Cairo &c, cairo_t *cr, const DisplayList &list,
                      std::vector<std::string> *svg_texts) {
    c.cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    c.cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    const std::vector<Item> &items = list.items;
    std::optional<FontMetrics> font;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    for (size_t i = 0; i < items.size() && status == CAIRO_STATUS_SUCCESS;) {
        const Item &first = items[i];
        set_source(c, cr, first.paint);
        if (first.kind == Item::text) {
            if (!font) font = select_text_font(c, cr);
            status = show_text(c, cr, first, list, *font, svg_texts);
            ++i;
        } else if (first.kind == Item::rect || is_point(first)) {
            for (; i < items.size() && items[i].paint == first.paint &&
                   (items[i].kind == Item::rect || is_point(items[i]));
                 ++i)
                rect_path(c, cr, items[i]);
            c.cairo_fill(cr);
        } else if (plain_straight_line(first)) {
            for (;
                 i < items.size() && items[i].paint == first.paint && plain_straight_line(items[i]);
                 ++i)
                line_path(c, cr, items[i], list);
            c.cairo_stroke(cr);
        } else {
            line_path(c, cr, first, list);
            c.cairo_stroke(cr);
            ++i;
        }
    }
    return status;
}

struct Job {
    int format;
    const Cairo &c;
};

int status_errno(cairo_status_t status, const Sink &sink) {
    return sink.error ? sink.error : status == CAIRO_STATUS_NO_MEMORY ? ENOMEM : EIO;
}

// Draws the list on `surface` and finishes it; the status of the whole.
cairo_status_t draw_and_finish(const Cairo &c, cairo_surface_t *surface, const DisplayList &list,
                               std::vector<std::string> *svg_texts) {
    cairo_t *cr = c.cairo_create(surface);
    cairo_status_t status = replay(c, cr, list, svg_texts);
    if (status == CAIRO_STATUS_SUCCESS) status = c.cairo_status(cr);
    c.cairo_destroy(cr);
    c.cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = c.cairo_surface_status(surface);
    c.cairo_surface_destroy(surface);
    return status;
}

int write_pdf(FILE *fp, const Cairo &c, const DisplayList &list) {
    Sink sink{fp};
    const cairo_status_t status = draw_and_finish(
        c, c.cairo_pdf_surface_create_for_stream(write_bytes, &sink, list.width, list.height), list,
        nullptr);
    if (status == CAIRO_STATUS_SUCCESS) return 0;
    errno = status_errno(status, sink);
    return -1;
}

// cairo's SVG is kept in memory until its placeholders are replaced by the
// text elements.
int write_svg(FILE *fp, const Cairo &c, const DisplayList &list) {
    std::string svg;
    cairo_surface_t *surface = c.cairo_svg_surface_create_for_stream(rir::vector::append_to_string,
                                                                     &svg, list.width, list.height);
    c.cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    std::vector<std::string> texts;
    const cairo_status_t status = draw_and_finish(c, surface, list, &texts);
    if (status != CAIRO_STATUS_SUCCESS) {
        errno = status_errno(status, Sink{fp});
        return -1;
    }
    if (!texts.empty() && !rir::vector::splice_text(svg, rir::vector::placeholder_line(c), texts)) {
        errno = EIO;
        return -1;
    }
    errno = 0;
    if (std::fwrite(svg.data(), 1, svg.size(), fp) != svg.size()) {
        if (!errno) errno = EIO;
        return -1;
    }
    return 0;
}

// Writes the recorded screen as the Job `arg` points at says.
int write_picture(FILE *fp, void *arg) {
    const Job &job = *static_cast<const Job *>(arg);
    const DisplayList &list = rir::vector::recorded();
    return job.format == GR_VECTOR_PDF ? write_pdf(fp, job.c, list) : write_svg(fp, job.c, list);
}

} // namespace

extern "C" int GrSaveScreenToVector(const char *name, int format) {
    if (format != GR_VECTOR_SVG && format != GR_VECTOR_PDF) {
        errno = EINVAL;
        return -1;
    }
    if (_GrScreenSyncHook) _GrScreenSyncHook();
    const Cairo *c = rir::vector::cairo_library();
    if (!c) {
        errno = ELIBACC;
        return -1;
    }
    Job job{format, *c};
    return replace_file(name, write_picture, &job);
}
