/*
 * The font file drivers, in the order the loader offers them a file.
 */
#include "rirfont.h"

GrFontDriver *const _GrFontDriverTable[] = {
    &_GrFontDriverRIR,
    nullptr,
};
