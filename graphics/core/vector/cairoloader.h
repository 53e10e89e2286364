/*
 * cairo, loaded when the first vector picture is written rather than when
 * the program starts. Linking it would map cairo and the twenty libraries
 * under it (X11, fontconfig, freetype) into every process, a third of the
 * start-up of a run that only draws in memory and saves a PNG, and would
 * stop the programs where cairo is not installed.
 */
#ifndef RIR_VECTOR_CAIROLOADER_H
#define RIR_VECTOR_CAIROLOADER_H

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

namespace rir::vector {

#define RIR_CAIRO_FUNCTIONS(X)                                                                     \
    X(cairo_create)                                                                                \
    X(cairo_destroy)                                                                               \
    X(cairo_fill)                                                                                  \
    X(cairo_font_extents)                                                                          \
    X(cairo_get_scaled_font)                                                                       \
    X(cairo_glyph_free)                                                                            \
    X(cairo_line_to)                                                                               \
    X(cairo_move_to)                                                                               \
    X(cairo_paint)                                                                                 \
    X(cairo_pattern_create_for_surface)                                                            \
    X(cairo_pattern_destroy)                                                                       \
    X(cairo_pattern_set_extend)                                                                    \
    X(cairo_pattern_set_filter)                                                                    \
    X(cairo_pdf_surface_create_for_stream)                                                         \
    X(cairo_recording_surface_create)                                                              \
    X(cairo_rectangle)                                                                             \
    X(cairo_scaled_font_text_to_glyphs)                                                            \
    X(cairo_select_font_face)                                                                      \
    X(cairo_set_antialias)                                                                         \
    X(cairo_set_dash)                                                                              \
    X(cairo_set_font_matrix)                                                                       \
    X(cairo_set_line_cap)                                                                          \
    X(cairo_set_line_width)                                                                        \
    X(cairo_set_source)                                                                            \
    X(cairo_set_source_rgb)                                                                        \
    X(cairo_show_text_glyphs)                                                                      \
    X(cairo_status)                                                                                \
    X(cairo_stroke)                                                                                \
    X(cairo_surface_destroy)                                                                       \
    X(cairo_surface_finish)                                                                        \
    X(cairo_surface_status)                                                                        \
    X(cairo_svg_surface_create_for_stream)                                                         \
    X(cairo_svg_surface_set_document_unit)                                                         \
    X(cairo_text_cluster_free)                                                                     \
    X(cairo_text_extents)

struct Cairo {
#define RIR_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    RIR_CAIRO_FUNCTIONS(RIR_CAIRO_POINTER)
#undef RIR_CAIRO_POINTER
};

/* The library's functions, looked up together on the first call; null when
 * the library or one of them is missing. It stays loaded for the run. */
const Cairo *cairo_library();

} // namespace rir::vector

#endif
