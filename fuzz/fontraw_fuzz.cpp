// Fuzzes the font file driver for console fonts (PSF 1, PSF 2 and raw).
#include "fontdriver_fuzz.h"
#include "fonts/fdv_raw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using rir::fontfile::RawFont;
    return fuzz_font_file<RawFont>(_GrFontDriverRAW, data, size,
                                   [](RawFont &font, rir::fontfile::Bytes bytes) {
                                       return font.open(std::move(bytes), "fuzz/font.psf");
                                   });
}
