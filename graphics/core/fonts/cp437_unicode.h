/*
 * Code page 437 byte -> the Unicode character its glyph shows, for writing
 * bitmap-font text as text. Internal to the library.
 */
#ifndef RIR_FONTS_CP437_UNICODE_H
#define RIR_FONTS_CP437_UNICODE_H

namespace rir::fonts {

extern const char32_t cp437_unicode[256];

} // namespace rir::fonts

#endif
