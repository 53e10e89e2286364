/*
 * The mode extension record of a video driver, built in one place: a
 * driver names the frame format, colour layout, flags and the operations
 * its modes have, and every other field is empty. Internal to the library.
 */
#ifndef RIR_MODEEXT_H
#define RIR_MODEEXT_H

#include "rirdriver.h"

#include <array>

namespace rir {

using ColourBits = std::array<unsigned char, 3>; // red, green, blue

constexpr GrVideoModeExt mode_ext(GrFrameMode mode, ColourBits prec, ColourBits pos, int flags,
                                  int (*setup)(GrVideoMode *, int), void (*setbank)(int) = nullptr,
                                  void (*loadcolor)(int, int, int, int) = nullptr) {
    return {
        .mode = mode,
        .drv = nullptr,
        .frame = nullptr,
        .cprec = {prec[0], prec[1], prec[2]},
        .cpos = {pos[0], pos[1], pos[2]},
        .flags = flags,
        .setup = setup,
        .setvsize = nullptr,
        .scroll = nullptr,
        .setbank = setbank,
        .setrwbanks = nullptr,
        .loadcolor = loadcolor,
        .LFB_Selector = 0,
    };
}

} // namespace rir

#endif
