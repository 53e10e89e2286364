#include "svgtext.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace rir::vector {

namespace {

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An SVG document with `placeholders` placeholders, as cairo writes it.
std::string calibration_svg(const Cairo &c, int placeholders) {
    std::string svg;
    cairo_surface_t *surface = c.cairo_svg_surface_create_for_stream(append_to_string, &svg, 8, 8);
    c.cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t *cr = c.cairo_create(surface);
    c.cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int i = 0; i < placeholders; ++i) draw_text_placeholder(c, cr);
    c.cairo_destroy(cr);
    c.cairo_surface_finish(surface);
    c.cairo_surface_destroy(surface);
    return svg;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void append_escaped(std::string &out, const std::string &utf8) {
    for (char ch : utf8) {
        if (ch == '&')
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else
            out += ch;
    }
}

} // namespace

cairo_status_t append_to_string(void *closure, const unsigned char *data, unsigned int length) {
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void draw_text_placeholder(const Cairo &c, cairo_t *cr) {
    c.cairo_set_source_rgb(cr, 0.25, 0.5, 0.75);
    c.cairo_rectangle(cr, 0, 0, 0.5, 0.25);
    c.cairo_fill(cr);
}

// cairo numbers the ids of its documents across a run, so the documents
// differ in more than the placeholder; the placeholder's line is the one
// that two placeholders give twice in a row and an empty document lacks.
std::string placeholder_line(const Cairo &c) {
    const std::vector<std::string> empty = lines_of(calibration_svg(c, 0));
    const std::set<std::string> plain(empty.begin(), empty.end());
    const std::vector<std::string> two = lines_of(calibration_svg(c, 2));
    std::set<std::string> found;
    for (size_t i = 1; i < two.size(); ++i)
        if (two[i] == two[i - 1] && !plain.count(two[i])) found.insert(two[i]);
    return found.size() == 1 ? *found.begin() : std::string();
}

std::string svg_text_element(const Item &run, const DisplayList &list, const TextPlacement &place,
                             int r, int g, int b) {
    // Every character is placed in its cell, so the cells hold even when a
    // viewer falls back to a font of other widths. The x positions are in
    // the units of the horizontal stretch.
    const double stretch = place.x_scale / place.y_scale;
    std::string out =
        "<text xml:space=\"preserve\" transform=\"matrix(" + number(stretch) + " 0 0 1 0 0)\" x=\"";
    for (uint32_t i = 0; i < run.text_count; ++i) {
        if (i) out += ' ';
        out += number((place.x + i * place.cell_width) / stretch);
    }
    out += "\" y=\"" + number(place.baseline) + "\" style=\"font-family:'" + kTextFontFamily +
           "',monospace;font-size:" + number(place.y_scale) + "px;fill:rgb(" + std::to_string(r) +
           "," + std::to_string(g) + "," + std::to_string(b) + ")\">";
    append_escaped(out, run_utf8(run, list));
    return out + "</text>";
}

bool splice_text(std::string &svg, const std::string &placeholder,
                 const std::vector<std::string> &elements) {
    if (placeholder.empty()) return false;
    std::string out;
    out.reserve(svg.size());
    size_t next = 0;
    for (const std::string &line : lines_of(svg)) {
        if (line == placeholder && next < elements.size())
            out += elements[next++];
        else if (line == placeholder)
            return false;
        else
            out += line;
        out += '\n';
    }
    if (next != elements.size()) return false;
    svg.swap(out);
    return true;
}

} // namespace rir::vector
