// Fuzzes the font file driver for Windows raster fonts (bare, resource files and 16-bit
// executables).
#include "fontdriver_fuzz.h"
#include "fonts/fdv_win.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using rir::fontfile::WinFont;
    return fuzz_font_file<WinFont>(
        _GrFontDriverWIN, data, size,
        [](WinFont &font, rir::fontfile::Bytes bytes) { return font.open(std::move(bytes)); });
}
