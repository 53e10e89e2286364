/*
 * The colour table of the current mode: its record with the image it holds
 * before the first mode set (16 colours, the 16 default colours), the reset
 * that rebuilds it at every mode set, the fixed RGB palettes of the 16- and
 * 256-colour modes, and reloading the palette into the display.
 *
 * Palette modes (4 and 8 bits per pixel) get the 16 default colours as
 * shared read-only entries that nobody uses yet, so they count as free and
 * the allocator may hand them out again. Every other depth packs red, green
 * and blue straight into the pixel value.
 */
#include "colortable.h"
#include "rirdriver.h"

#include <algorithm>

constinit struct _GR_colorInfo _GrColorInfo = {
    .color_count = 16,
    .free_count = 0,
    .black = 0,
    .white = 15,
    .rgb_mode = 0,
    .precision = {6, 6, 6},
    .position = {},
    .mask = {},
    .round = {},
    .shift = {},
    .norm = 0,
    .table =
        {
            {0, 0, 0, 0, 1, 0, 0},
            {0, 0, 170, 0, 1, 0, 0},
            {0, 170, 0, 0, 1, 0, 0},
            {0, 170, 170, 0, 1, 0, 0},
            {170, 0, 0, 0, 1, 0, 0},
            {170, 0, 170, 0, 1, 0, 0},
            {170, 85, 0, 0, 1, 0, 0},
            {170, 170, 170, 0, 1, 0, 0},
            {85, 85, 85, 0, 1, 0, 0},
            {85, 85, 255, 0, 1, 0, 0},
            {85, 255, 85, 0, 1, 0, 0},
            {85, 255, 255, 0, 1, 0, 0},
            {255, 85, 85, 0, 1, 0, 0},
            {255, 85, 255, 0, 1, 0, 0},
            {255, 255, 85, 0, 1, 0, 0},
            {255, 255, 255, 0, 1, 0, 0},
        },
};
const struct _GR_colorInfo *const GrColorInfo = &_GrColorInfo;

namespace rir {

void (*color_loader)(int index, int r, int g, int b) = nullptr;

void load_color(int index, int r, int g, int b) {
    _GR_colorEntry &e = _GrColorInfo.table[index];
    e.r = static_cast<unsigned char>(r & _GrColorInfo.mask[0]);
    e.g = static_cast<unsigned char>(g & _GrColorInfo.mask[1]);
    e.b = static_cast<unsigned char>(b & _GrColorInfo.mask[2]);
    if (color_loader) color_loader(index, e.r, e.g, e.b);
}

} // namespace rir

namespace {

// From the precision and the lowest bit of each component: how to round an
// 8-bit component and where its kept bits go in a pixel value. A component
// narrower than its place below bit 8 would need a right shift; the common
// `norm` turns all three into left shifts followed by one right shift.
void set_packing(const unsigned char prec[3], const unsigned char pos[3]) {
    _GR_colorInfo &ci = _GrColorInfo;
    int shifts[3];
    int norm = 0;
    for (int i = 0; i < 3; ++i) {
        const int top = prec[i] + pos[i];
        ci.precision[i] = prec[i];
        ci.position[i] = static_cast<uint32_t>(top - 1);
        ci.mask[i] = prec[i] >= 8 ? 255u : 255u - (255u >> prec[i]);
        ci.round[i] = (ci.mask[i] >> 1) & ~ci.mask[i];
        shifts[i] = top - 8;
        norm = std::max(norm, 8 - top);
    }
    ci.norm = static_cast<uint32_t>(norm);
    for (int i = 0; i < 3; ++i) ci.shift[i] = static_cast<uint32_t>(shifts[i] + norm);
}

} // namespace

extern "C" int _GrResetColors(void) {
    // The defaults are whatever the record holds when the first mode is set.
    static struct _GR_colorInfo defaults;
    static bool defaults_taken = false;
    if (!defaults_taken) {
        defaults = _GrColorInfo;
        defaults_taken = true;
    }

    _GrColorInfo = {};
    const GrVideoMode &mode = _GrDriverInfo.actual_mode;
    const GrVideoModeExt *ext = mode.extinfo;
    // Before the first mode set the mode has no extension: that is text too.
    if (!ext || ext->mode == GR_frameText) {
        rir::color_loader = nullptr;
        _GrColorInfo.color_count = defaults.color_count;
        _GrColorInfo.free_count = defaults.free_count;
        return 1;
    }

    _GrColorInfo.black = _GrColorInfo.white = GrColorNone;
    rir::color_loader = ext->loadcolor;
    const int bits =
        mode.bpp >= 0 && mode.bpp <= 24 ? mode.bpp : ext->cprec[0] + ext->cprec[1] + ext->cprec[2];
    // More than 2^24 colours cannot be told apart in a GrColor.
    if (bits > 24) return 0;
    _GrColorInfo.color_count = 1u << bits;
    set_packing(ext->cprec, ext->cpos);

    if (mode.bpp == 4 || mode.bpp == 8) {
        _GrColorInfo.free_count = _GrColorInfo.color_count;
        for (int i = 0; i < 16; ++i) {
            const _GR_colorEntry &d = defaults.table[i];
            rir::load_color(i, d.r, d.g, d.b);
            _GrColorInfo.table[i].defined = 1;
        }
    } else {
        _GrColorInfo.rgb_mode = 1;
    }
    return 1;
}

extern "C" int GrResetColors(void) {
    return _GrResetColors();
}

extern "C" void GrSetRGBcolorMode(void) {
    _GR_colorInfo &ci = _GrColorInfo;
    if (ci.rgb_mode) return;
    static const unsigned char prec16[3] = {1, 2, 1}, pos16[3] = {3, 1, 0};
    static const unsigned char prec256[3] = {3, 3, 2}, pos256[3] = {5, 2, 0};
    if (ci.color_count == 16)
        set_packing(prec16, pos16);
    else if (ci.color_count == 256)
        set_packing(prec256, pos256);
    else
        return;
    ci.rgb_mode = 1;
    ci.free_count = 0;
    ci.black = 0;
    ci.white = ci.color_count - 1;
    for (GrColor i = 0; i < ci.color_count; ++i) {
        int r, g, b;
        GrQueryColor(i, &r, &g, &b);
        rir::load_color(static_cast<int>(i), r, g, b);
        // Defined so that a refresh or a restore loads the fixed palette again.
        _GR_colorEntry &e = ci.table[i];
        e.defined = 1;
        e.writable = 0;
        e.nused = 0;
    }
}

extern "C" void GrRefreshColors(void) {
    if (!rir::color_loader) return;
    for (int i = 0; i < 256; ++i) {
        const _GR_colorEntry &e = _GrColorInfo.table[i];
        if (e.defined) rir::color_loader(i, e.r, e.g, e.b);
    }
}
