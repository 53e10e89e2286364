#include "textlayout.h"

#include <algorithm>

namespace rir::vector {

TextPlacement place_text(const Item &run, const FontMetrics &font) {
    const double cell_w = double(run.x2 - run.x1 + 1) / run.text_count;
    const double cell_h = run.y2 - run.y1 + 1;
    // The bitmap baseline is the lowest row of a capital; the outline
    // baseline is the edge below it.
    const double above = std::clamp(run.baseline + 1.0, 1.0, cell_h);
    const double y_scale = std::min(cell_h / (font.ascent + font.descent), above / font.ascent);
    TextPlacement p;
    p.x_scale = cell_w / font.advance;
    p.y_scale = y_scale;
    p.x = run.x1;
    p.baseline = run.y1 + std::min(above, cell_h - font.descent * y_scale);
    p.cell_width = cell_w;
    return p;
}

std::string run_utf8(const Item &run, const DisplayList &list) {
    // The code page's characters all lie below U+10000.
    std::string out;
    for (uint32_t i = 0; i < run.text_count; ++i) {
        const char32_t c = list.text[run.text_first + i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace rir::vector
