/*
 * The five C operations of a font file driver record, written once over a
 * driver class (open_file, header, charwdt, bitmap, cleanup). The loader
 * reads one font at a time, so each driver keeps one instance as its state.
 * Internal to the library.
 */
#ifndef RIR_FONTS_DRIVEROPS_H
#define RIR_FONTS_DRIVEROPS_H

#include "fontfile.h"
#include "rirfont.h"

#include <cstdio>

namespace rir::fontfile {

/* Header values into a font header whose name and family point at the
 * caller's 100-byte buffers. */
inline void fill_header(const FontFacts &facts, GrFontHeader &hdr) {
    std::snprintf(hdr.name, 100, "%s", facts.name.c_str());
    std::snprintf(hdr.family, 100, "%s", facts.family.c_str());
    hdr.proportional = facts.proportional;
    hdr.scalable = facts.scalable;
    hdr.preloaded = 0;
    hdr.modified = 0;
    hdr.width = facts.width;
    hdr.height = facts.height;
    hdr.baseline = facts.baseline;
    hdr.ulpos = facts.ulpos;
    hdr.ulheight = facts.ulheight;
    hdr.minchar = facts.minchar;
    hdr.numchars = facts.numchars;
}

template <class Font> struct DriverOps {
    static inline Font state;

    static int openfile(const char *path) { return state.open_file(path); }
    static int header(GrFontHeader *hdr) {
        FontFacts facts;
        if (!state.header(facts)) return 0;
        fill_header(facts, *hdr);
        return 1;
    }
    static int charwdt(int c) { return c < 0 ? -1 : state.charwdt(static_cast<unsigned>(c)); }
    static int bitmap(int c, int w, int h, char *buffer) {
        return c >= 0 && state.bitmap(static_cast<unsigned>(c), w, h,
                                      reinterpret_cast<std::uint8_t *>(buffer));
    }
    static void cleanup() { state.cleanup(); }

    static constexpr GrFontDriver record(const char *name, const char *ext, int scalable) {
        return {name, ext, scalable, openfile, header, charwdt, bitmap, cleanup};
    }
};

} // namespace rir::fontfile

#endif
