/*
 * Text runs as <text> elements in an SVG picture. cairo's SVG surface
 * writes text as outlines (a symbol per glyph, placed with <use>), which
 * no viewer can search, select or edit, so each text run is drawn as a
 * placeholder - a tiny rectangle at the origin, a shape no other drawing
 * makes - and the line cairo writes for it is replaced by a <text> element
 * afterwards. The placeholder's line is learnt from cairo itself at each
 * save, so the splice does not depend on how a cairo version formats its
 * paths; being in the placeholder's place, the text keeps its place in the
 * order of painting, over what was drawn before it and under what came
 * after.
 */
#ifndef RIR_VECTOR_SVGTEXT_H
#define RIR_VECTOR_SVGTEXT_H

#include "cairoloader.h"
#include "textlayout.h"

#include <string>
#include <vector>

namespace rir::vector {

void draw_text_placeholder(const Cairo &c, cairo_t *cr);

/* A cairo write function that appends to the std::string `closure`. */
cairo_status_t append_to_string(void *closure, const unsigned char *data, unsigned int length);

/* The line cairo writes for a placeholder, with the drawing state that
 * replay sets; empty when cairo gives no single such line. */
std::string placeholder_line(const Cairo &c);

/* A run as a <text> element in the colour r, g, b (0-255). */
std::string svg_text_element(const Item &run, const DisplayList &list, const TextPlacement &place,
                             int r, int g, int b);

/* Replaces the placeholder lines of `svg`, in order, by `elements`; false
 * when their numbers differ. */
bool splice_text(std::string &svg, const std::string &placeholder,
                 const std::vector<std::string> &elements);

} // namespace rir::vector

#endif
