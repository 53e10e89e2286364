/*
 * Allocating, freeing, setting and querying colours of the current mode.
 *
 * In a palette mode an entry is undefined (free), a shared read-only colour
 * with a use count, or a private writable cell. A read-only colour nobody
 * uses still counts as free: the allocator reuses it as a "spare" when no
 * undefined entry is left. In RGB mode a colour is its packed pixel value and
 * nothing is allocated. Refusals give GrColorNone or change nothing.
 */
#include "colortable.h"
#include "rirdriver.h"

#include <algorithm>

namespace {

constexpr int table_size = 256;

// The palette entry of colour c, or null in RGB mode and out of range.
_GR_colorEntry *entry_of(GrColor c) {
    const _GR_colorInfo &ci = _GrColorInfo;
    if (ci.rgb_mode || c >= ci.color_count || c >= table_size) return nullptr;
    return &_GrColorInfo.table[c];
}

uint32_t shift_left(uint32_t v, uint32_t n) {
    return n < 32 ? v << n : 0;
}
uint32_t shift_right(uint32_t v, uint32_t n) {
    return n < 32 ? v >> n : 0;
}

GrColor allocate_entry(int k, const unsigned rgb[3]) {
    _GR_colorEntry &e = _GrColorInfo.table[k];
    e.defined = 1;
    e.writable = 0;
    e.nused = 1;
    --_GrColorInfo.free_count;
    rir::load_color(k, static_cast<int>(rgb[0]), static_cast<int>(rgb[1]),
                    static_cast<int>(rgb[2]));
    return static_cast<GrColor>(k);
}

GrColor share_entry(int k) {
    _GR_colorEntry &e = _GrColorInfo.table[k];
    if (e.nused == 0) --_GrColorInfo.free_count;
    ++e.nused;
    return static_cast<GrColor>(k);
}

} // namespace

unsigned rir::round_component(int c, int i) {
    const unsigned v = static_cast<unsigned>(std::clamp(c, 0, 255));
    const unsigned mask = _GrColorInfo.mask[i];
    return v < mask ? (v + _GrColorInfo.round[i]) & mask : mask;
}

extern "C" GrColor GrAllocColor(int r, int g, int b) {
    const _GR_colorInfo &ci = _GrColorInfo;
    const unsigned rgb[3] = {rir::round_component(r, 0), rir::round_component(g, 1),
                             rir::round_component(b, 2)};
    if (ci.rgb_mode)
        return shift_right(shift_left(rgb[0], ci.shift[0]) | shift_left(rgb[1], ci.shift[1]) |
                               shift_left(rgb[2], ci.shift[2]),
                           ci.norm);
    if (ci.color_count < 1) return GrColorNone;

    int best = -1, free = -1, spare = -1;
    unsigned closest = 1000;
    // Entries in use not seen yet: once all are behind us, the free entry
    // already found is as good as any later one.
    int64_t remaining = static_cast<int64_t>(ci.color_count) - ci.free_count;
    const int n = static_cast<int>(std::min<GrColor>(ci.color_count, table_size));
    for (int i = 0; i < n; ++i) {
        const _GR_colorEntry &e = ci.table[i];
        if (!e.defined) {
            if (free < 0) free = i;
        } else if (!e.writable) {
            unsigned error = 0;
            const int stored[3] = {e.r, e.g, e.b};
            for (int k = 0; k < 3; ++k) {
                const int d = stored[k] - static_cast<int>(rgb[k]);
                error += static_cast<unsigned>(d * d);
            }
            error &= 0xFFFF; // the distance is kept in 16 bits
            if (error < closest) {
                best = i;
                if (error == 0) return share_entry(i);
                closest = error;
            }
            if (spare <= 0 && e.nused == 0) spare = i;
        }
        if (e.defined && e.nused != 0) --remaining;
        if (remaining <= 0 && free >= 0) return allocate_entry(free, rgb);
    }
    if (free >= 0) return allocate_entry(free, rgb);
    if (spare >= 0) return allocate_entry(spare, rgb);
    if (best >= 0) return share_entry(best);
    return GrColorNone;
}

extern "C" GrColor GrAllocCell(void) {
    const _GR_colorInfo &ci = _GrColorInfo;
    if (ci.rgb_mode || ci.free_count == 0 || ci.color_count < 1) return GrColorNone;
    // An undefined entry wins; failing that, the first unused read-only one.
    int k = -1;
    const int n = static_cast<int>(std::min<GrColor>(ci.color_count, table_size));
    for (int i = 0; i < n; ++i) {
        const _GR_colorEntry &e = ci.table[i];
        if (!e.defined) {
            k = i;
            break;
        }
        if (e.nused == 0 && k < 0) k = i;
    }
    if (k < 0) return GrColorNone;
    _GR_colorEntry &e = _GrColorInfo.table[k];
    --_GrColorInfo.free_count;
    e.defined = 1;
    e.writable = 1;
    e.nused = 1;
    rir::load_color(k, 0, 0, 0);
    return static_cast<GrColor>(k);
}

extern "C" void GrFreeColor(GrColor c) {
    _GR_colorEntry *e = entry_of(c);
    if (!e || !e->defined || e->writable || e->nused == 0) return;
    if (--e->nused == 0) {
        ++_GrColorInfo.free_count;
        e->defined = 0;
        e->writable = 0;
    }
}

extern "C" void GrFreeCell(GrColor c) {
    _GR_colorEntry *e = entry_of(c);
    if (!e || !e->writable) return;
    ++_GrColorInfo.free_count;
    e->defined = 0;
    e->writable = 0;
    e->nused = 0;
}

extern "C" void GrSetColor(GrColor c, int r, int g, int b) {
    _GR_colorEntry *e = entry_of(c);
    if (!e) return;
    if (!e->defined) {
        e->defined = 1;
        e->nused = 0;
    }
    if (e->nused == 0) {
        --_GrColorInfo.free_count;
        e->writable = 1;
        e->nused = 1;
    }
    // A shared read-only colour in use belongs to its users: left alone.
    if (e->writable)
        rir::load_color(static_cast<int>(c), static_cast<int>(rir::round_component(r, 0)),
                        static_cast<int>(rir::round_component(g, 1)),
                        static_cast<int>(rir::round_component(b, 2)));
}

extern "C" void GrQueryColor(GrColor c, int *r, int *g, int *b) {
    const _GR_colorInfo &ci = _GrColorInfo;
    int *out[3] = {r, g, b};
    if (ci.rgb_mode) {
        for (int i = 0; i < 3; ++i)
            *out[i] =
                static_cast<int>(shift_right(shift_left(c, ci.norm), ci.shift[i]) & ci.mask[i]);
        return;
    }
    const _GR_colorEntry *e = entry_of(c);
    const bool known = e && e->defined;
    *r = known ? e->r : 0;
    *g = known ? e->g : 0;
    *b = known ? e->b : 0;
}

extern "C" void GrQueryColor2(GrColor c, long *packed) {
    int r, g, b;
    GrQueryColor(c, &r, &g, &b);
    *packed = static_cast<long>(r) << 16 | g << 8 | b;
}

extern "C" GrColor GrBlack(void) {
    if (_GrColorInfo.black == GrColorNone) _GrColorInfo.black = GrAllocColor(0, 0, 0);
    return _GrColorInfo.black;
}

extern "C" GrColor GrWhite(void) {
    if (_GrColorInfo.white == GrColorNone) _GrColorInfo.white = GrAllocColor(255, 255, 255);
    return _GrColorInfo.white;
}
