// A small program for the window and headless key tests: opens a 256-colour
// graphics mode of the size given (640 x 480 without arguments), draws a
// picture, says "ready", then prints "key N state S" for every key that
// GrKeyRead returns (with -getch, every value getch returns) until Escape
// or Return. 's' also saves the screen as probe.png in the working
// directory and says "saved". With -nomode it sets no mode at all.
#include "rir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void draw_picture(int w, int h) {
    GrClearScreen(15);
    for (int i = 0; i < 14; ++i) {
        GrFilledBox(10 + i * 20, 10, 25 + i * 20, 40, static_cast<GrColor>(i));
        GrLine(0, 60 + i * 7, w - 1, h - 1 - i * 11, static_cast<GrColor>(i + 1));
    }
    GrBox(0, 0, w - 1, h - 1, 0);
    GrHLine(5, w - 6, h / 2, 4);
    GrVLine(w / 2, 5, h - 6, 1);
}

} // namespace

int main(int argc, char **argv) {
    int arg = 1;
    const bool use_getch = argc > arg && std::strcmp(argv[arg], "-getch") == 0;
    if (use_getch) ++arg;
    const bool no_mode = argc > arg && std::strcmp(argv[arg], "-nomode") == 0;
    if (no_mode) ++arg;
    const int w = argc > arg ? std::atoi(argv[arg]) : 640;
    const int h = argc > arg + 1 ? std::atoi(argv[arg + 1]) : 480;

    if (!no_mode) {
        GrSetMode(9, w, h, 256);
        draw_picture(w, h);
    }
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        const int key = use_getch ? getch() : GrKeyRead();
        std::printf("key %d state %d\n", key, GrKeyStat());
        if (key == 's') {
            GrSaveContextToPng(nullptr, "probe.png");
            std::printf("saved\n");
        }
        std::fflush(stdout);
        if (key == 27 || key == 13) break;
    }
    if (!no_mode) GrSetMode(1);
    return 0;
}
