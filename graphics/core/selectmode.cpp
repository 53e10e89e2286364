/*
 * Choosing among the modes a video driver offers. _gr_selectmode is the
 * best-fit search that drivers use as (or inside) their select_mode: it
 * prefers the smallest mode at or above the asked depth and size, and the
 * depth counts before the size. GrFirstVideoMode/GrNextVideoMode walk the
 * offered modes of one frame format, each geometry once.
 */
#include "rirdriver.h"

#include <climits>
#include <cstdint>
#include <functional>

namespace {

// How far a mode is from the request: a shortfall costs 20000 more than any
// excess, so a mode at or above the request always wins over one below it.
// Requests come from programs unchecked; 64 bits keep any int apart from a
// mode's value.
unsigned int distance(int have, int want) {
    const int64_t gap = static_cast<int64_t>(have) - want;
    return gap >= 0 ? static_cast<unsigned int>(gap) : static_cast<unsigned int>(-gap) + 20000u;
}

bool is_text_mode(const GrVideoMode &md) {
    return md.extinfo->mode == GR_frameText;
}

bool is_offered(const GrVideoMode &md, GrFrameMode fmode) {
    return md.present && md.extinfo && md.extinfo->mode == fmode;
}

bool same_geometry(const GrVideoMode &a, const GrVideoMode &b) {
    return a.width == b.width && a.height == b.height && a.bpp == b.bpp;
}

// A mode of the installed driver's chain: the driver whose table holds it
// and its index there. The walk goes through a driver's own table first,
// then through its parents' tables.
struct Position {
    GrVideoDriver *drv;
    int index;
};

GrVideoDriver *with_modes(GrVideoDriver *drv) {
    while (drv && (!drv->modes || drv->mode_count <= 0)) drv = drv->parent_driver;
    return drv;
}

bool step(Position &p) {
    if (++p.index < p.drv->mode_count) return true;
    p = {with_modes(p.drv->parent_driver), 0};
    return p.drv != nullptr;
}

bool first_position(Position &p) {
    p = {with_modes(_GrDriverInfo.video_driver), 0};
    return p.drv != nullptr;
}

bool offered_earlier(const GrVideoMode &md, GrFrameMode fmode) {
    Position p;
    for (bool more = first_position(p); more; more = step(p)) {
        const GrVideoMode &other = p.drv->modes[p.index];
        if (&other == &md) return false;
        if (is_offered(other, fmode) && same_geometry(other, md)) return true;
    }
    return false;
}

const GrVideoMode *next_offered(Position p, bool more, GrFrameMode fmode) {
    for (; more; more = step(p)) {
        const GrVideoMode &md = p.drv->modes[p.index];
        if (is_offered(md, fmode) && !offered_earlier(md, fmode)) return &md;
    }
    return nullptr;
}

bool holds(const GrVideoDriver *drv, const GrVideoMode *md) {
    std::less_equal<const GrVideoMode *> le;
    std::less<const GrVideoMode *> lt;
    return drv->modes && le(drv->modes, md) && lt(md, drv->modes + drv->mode_count);
}

} // namespace

extern "C" GrVideoMode *_gr_selectmode(GrVideoDriver *drv, int w, int h, int bpp, int txt,
                                       unsigned int *ep) {
    GrVideoDriver *parent = drv->parent_driver;
    auto ask_parent = [&](unsigned int *best) -> GrVideoMode * {
        if (!parent) return nullptr;
        return parent->select_mode ? parent->select_mode(parent, w, h, bpp, txt, best)
                                   : _gr_selectmode(parent, w, h, bpp, txt, best);
    };
    if (!drv->modes || drv->mode_count <= 0) return ask_parent(ep);

    unsigned int local[2] = {UINT_MAX, UINT_MAX};
    unsigned int *best = ep ? ep : local;
    GrVideoMode *chosen = nullptr;
    for (int i = 0; i < drv->mode_count; ++i) {
        GrVideoMode &md = drv->modes[i];
        if (!md.present || !md.extinfo || is_text_mode(md) != (txt != 0)) continue;
        unsigned int depth_diff = distance(md.bpp, bpp);
        unsigned int size_diff = distance(md.width, w) + distance(md.height, h);
        if (depth_diff < best[0] || (depth_diff == best[0] && size_diff < best[1])) {
            chosen = &md;
            best[0] = depth_diff;
            best[1] = size_diff;
            if (depth_diff == 0 && size_diff == 0) break;
        }
    }
    if (GrVideoMode *inherited = ask_parent(best)) chosen = inherited;
    return chosen;
}

extern "C" const GrVideoMode *GrFirstVideoMode(GrFrameMode fmode) {
    Position p;
    bool more = first_position(p);
    return next_offered(p, more, fmode);
}

extern "C" const GrVideoMode *GrNextVideoMode(const GrVideoMode *prev) {
    if (!prev || !prev->extinfo) return nullptr;
    for (GrVideoDriver *drv = with_modes(_GrDriverInfo.video_driver); drv;
         drv = with_modes(drv->parent_driver))
        if (holds(drv, prev)) {
            Position p = {drv, static_cast<int>(prev - drv->modes)};
            bool more = step(p);
            return next_offered(p, more, prev->extinfo->mode);
        }
    return nullptr;
}
