// Fuzzes the font file driver for text fonts.
#include "fontdriver_fuzz.h"
#include "fonts/fdv_fna.h"

// Hands each input to the shared font-file harness as the whole file of a text font, opened under
// the name "font.fna" and built through the FNA driver's record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using rir::fontfile::TextFont;
    return fuzz_font_file<TextFont>(_GrFontDriverFNA, data, size,
                                    [](TextFont &font, rir::fontfile::Bytes bytes) {
                                        return font.open(std::move(bytes), "font.fna");
                                    });
}
