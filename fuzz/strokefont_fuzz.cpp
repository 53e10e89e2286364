// Fuzzes the stroked font reader with arbitrary file contents: an image is
// either refused or registered, and a registered one has its character
// table built and every code drawn, horizontally and upwards at the largest
// size, into a small memory frame, so that every stroke word the check let
// through is read again. The image is an exact-size copy, so that a read
// past the bytes given is caught.
#include <cstdint>
#include <memory>

#include "graphics.h"
#include "strokefont.h"

namespace {

GrContext *frame() {
    static GrContext *ctx = GrCreateFrameContext(GR_frameRAM8, 64, 64, nullptr, nullptr);
    return ctx;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    GrSetContext(frame());
    __gr_INIT = 1;
    __gr_color = 1;
    std::unique_ptr<unsigned char[]> image(new unsigned char[size]);
    std::copy(data, data + size, image.get());
    for (int k = 1; k <= 20; ++k) __gr_text_Fonts[k] = nullptr;

    const int slot = bgi::stroke::register_image(11, 20, image.get(), size);
    if (slot < 0) return 0;
    char all_codes[256];
    for (int c = 0; c < 256; ++c) all_codes[c] = static_cast<char>(c);
    for (int direction : {HORIZ_DIR, VERT_DIR}) {
        settextstyle(slot, direction, 10);
        int x = 32, y = 32;
        if (__gr_Result == 0) __gr_text_vec(&x, &y, x, y, 256, all_codes);
        __gr_Result = 0;
    }
    __gr_text_Fonts[slot] = nullptr;
    return 0;
}
