// Fuzzes font loading through the font file drivers: the first three bytes
// choose a conversion (cvt, width, height), the rest is the font file. A
// font that loads is drawn in the four directions, underlined, into a small
// memory frame and given back; nothing may read outside what was read or
// allocated.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "rir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) return 0;
    // Names are lower-cased by the loader, so the file's name is lower case.
    static const std::string path = "/tmp/rir-fontfile-fuzz-" + std::to_string(getpid()) + ".fnt";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 3, 1, size - 3, f);
    std::fclose(f);

    GrFont *font = GrLoadConvertedFont(path.c_str(), data[0], data[1], data[2], 0x20, 0x7e);
    std::remove(path.c_str());
    if (!font) return 0;

    static GrContext *frame = GrCreateFrameContext(GR_frameRAM8, 64, 64, nullptr, nullptr);
    if (frame) {
        GrSetContext(frame);
        GrTextStyle style{};
        style.font = font;
        style.fgcolor.v = 1 | GR_UNDERLINE_TEXT;
        style.bgcolor.v = 2;
        for (int dir = 0; dir < 4; ++dir) {
            style.direction = static_cast<char>(dir);
            style.xalign = static_cast<char>(dir % 3);
            GrDrawString("A~ z", 4, 30, 30, &style);
        }
    }
    GrUnloadFont(font);
    return 0;
}
