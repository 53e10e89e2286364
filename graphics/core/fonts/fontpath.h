/*
 * The bounds of font names and search-path entries, shared by the search
 * path and the loader. Internal to the library.
 */
#ifndef RIR_FONTPATH_H
#define RIR_FONTPATH_H

#include "rirfont.h"

#include <cstddef>

namespace rir::fonts {

constexpr std::size_t kMaxFontPathEntries = 100;
/* Longest normalised font name, and longest search-path entry; longer ones
 * are refused, never cut. */
constexpr std::size_t kMaxFontNameLength = 200;

} // namespace rir::fonts

#endif
