// Graphics mode for the diagrams: entering it at the size chosen with -g
// (256 colours, one page) with the font the diagrams write with, leaving
// it, and drawing formatted text at a position or centred across the page.
#include "pcaview.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "graphics.h"
#include "rirfont.h"

int font_handle = 0;

namespace {

struct ScreenSize {
    int width, height;
};

// By the value of `graphic`; 0 is no graphics mode.
constexpr ScreenSize kScreenSizes[] = {{0, 0},     {640, 200},  {640, 350},  {640, 480},
                                       {800, 600}, {1024, 768}, {1280, 1024}};
constexpr int kColours = 256;

constexpr int kFirstBitmapSlot = 21;
constexpr int kBitmapSlotsEnd = 30; // the slots a program may fill end before it
constexpr int kNoFreeSlot = -9;

// Puts a font into the first free bitmap-font slot of first ... last - 1
// and gives its number, or -9 when all are taken.
int _installrirfont(int first, int last, GrFont *font) {
    for (int slot = first; slot < last; ++slot) {
        if (!__gr_text_Fonts[slot]) {
            __gr_text_Fonts[slot] = font;
            return slot;
        }
    }
    return kNoFreeSlot;
}

} // namespace

void entergrmode() {
    if (graphic == 0) return;
    const ScreenSize size = kScreenSizes[graphic];
    __gr_set_BGI_mode_pages(1);
    __gr_BGI_w = size.width;
    __gr_BGI_h = size.height;
    __gr_BGI_c = kColours;
    int driver = DETECT, mode = 3;
    // Warnings go to the terminal only: the diagrams are all that is drawn.
    bgi_console(0);
    initgraph(&driver, &mode, "");
    // The user font is loaded when it can be found, but the diagrams always
    // write with the built-in 8 x 16 font, which takes the next slot.
    font_handle = installuserfont("kjdf.fnt");
    font_handle = _installrirfont(kFirstBitmapSlot, kBitmapSlotsEnd, &GrFont_PC8x16);
    settextstyle(font_handle, HORIZ_DIR, 1);
}

void exitgrmode() {
    if (graphic != 0) closegraph();
}

void clear_page() {
    setfillstyle(SOLID_FILL, __gr_White());
    __gr_bar(0, 0, getmaxx(), getmaxy());
}

void bprint(int y, int x, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    outtextxy(x, y, fit_text(std::move(text)).c_str());
}

void centred_line(int y, const std::string &text) {
    const int maxx = getmaxx();
    const std::string shown = fit_to_width(utf8_to_cp437(text), maxx + 1, textwidth);
    bprint(y, (maxx - textwidth(shown.c_str())) / 2, "%s", shown.c_str());
}
