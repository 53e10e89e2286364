// Fuzzes the font file driver for stroked fonts rendered as bitmaps.
#include "fontdriver_fuzz.h"
#include "fonts/fdv_bgi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using rir::fontfile::StrokeFont;
    return fuzz_font_file<StrokeFont>(
        _GrFontDriverBGI, data, size,
        [](StrokeFont &font, rir::fontfile::Bytes bytes) { return font.open(std::move(bytes)); });
}
