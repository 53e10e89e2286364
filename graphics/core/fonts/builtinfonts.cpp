/*
 * The two built-in fonts: fixed 8-pixel cells over the PC glyph tables,
 * codes 0-255, glyph c at c x height in the table. The records live in
 * writable memory because rotated and underlined images are kept in the
 * font like in any other; the glyph tables themselves are constant.
 *
 * GrFont ends in a flexible array, which a C++ object cannot be given a
 * size for; each record is therefore a struct of the same shape with 256
 * entries, defined under the public symbol name so that the object (and
 * what the sanitizers know of its size) is the whole record.
 */
#include "rirfont.h"

#include <cstddef>

namespace rir::fonts {

struct PCFontRecord {
    GrFontHeader h;
    char *bitmap;
    char *auxmap;
    unsigned int minwidth, maxwidth;
    unsigned int auxsize;
    unsigned int auxnext;
    unsigned int *auxoffs[7];
    GrFontChrInfo chrinfo[256];
};
static_assert(offsetof(PCFontRecord, chrinfo) == offsetof(GrFont, chrinfo));
static_assert(offsetof(PCFontRecord, auxoffs) == offsetof(GrFont, auxoffs));
static_assert(alignof(PCFontRecord) == alignof(GrFont));

} // namespace rir::fonts

namespace {

using rir::fonts::PCFontRecord;

char pc_family[] = "pc";
char pc8x8_name[] = "pc8x8";
char pc8x16_name[] = "pc8x16";

PCFontRecord pc_font(char *name, unsigned height, unsigned baseline, const unsigned char *bits) {
    PCFontRecord f{};
    f.h = GrFontHeader{name, pc_family, 0, 0, 1, 0, 8, height, baseline, height - 1, 1, 0, 256};
    f.bitmap = const_cast<char *>(reinterpret_cast<const char *>(bits));
    f.minwidth = f.maxwidth = 8;
    for (unsigned c = 0; c < 256; ++c) f.chrinfo[c] = GrFontChrInfo{8, c * height};
    return f;
}

} // namespace

extern PCFontRecord pc8x8_record asm("GrFont_PC8x8");
extern PCFontRecord pc8x16_record asm("GrFont_PC8x16");
PCFontRecord pc8x8_record = pc_font(pc8x8_name, 8, 6, GrFont_PC8x8_bits);
PCFontRecord pc8x16_record = pc_font(pc8x16_name, 16, 11, GrFont_PC8x16_bits);
