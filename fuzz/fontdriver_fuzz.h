// What the font file fuzz targets share: the input is a whole font file,
// handed to a driver's state as the bytes it would have read, then the font
// is built through the driver's record as the loader builds it. Every input
// must be refused or built without reading outside a buffer; the drivers
// refuse files above their size limit, and libFuzzer's inputs stay far below.
#ifndef FUZZ_FONTDRIVER_FUZZ_H
#define FUZZ_FONTDRIVER_FUZZ_H

#include <cstdint>

#include "fonts/driverops.h"

template <class Font, class Open>
int fuzz_font_file(const GrFontDriver &driver, const std::uint8_t *data, std::size_t size,
                   Open open) {
    Font &state = rir::fontfile::DriverOps<Font>::state;
    if (open(state, rir::fontfile::Bytes(data, data + size))) {
        char name[100], family[100];
        GrFontHeader hdr{};
        hdr.name = name;
        hdr.family = family;
        if (driver.header(&hdr))
            GrUnloadFont(
                _GrBuildFont(&hdr, 0, 0, 0, 0, 0, driver.charwdt, driver.bitmap, driver.scalable));
    }
    driver.cleanup();
    return 0;
}

#endif
