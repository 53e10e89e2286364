/*
 * The classic VGA driver behind DETECT. Old programs pass DETECT with a
 * mode variable they never set, and expect the adapter's best mode with
 * both numbers written back; this library's own sizes (BGI mode 3) are
 * reached by choosing a screen first, which those programs never do.
 *
 * The lower two modes had more pages in their day; two are kept here, the
 * most the virtual screen of the BGI layer offers.
 */
#include "classicvga.h"

#include "bgistate.h"

namespace {

struct VgaMode {
    int height, pages;
    const char *name;
};

// Indexed by VGALO, VGAMED, VGAHI; all 640 pixels wide, 16 colours.
constexpr VgaMode vga_modes[] = {
    {200, 2, "640 x 200 VGA"},
    {350, 2, "640 x 350 VGA"},
    {480, 1, "640 x 480 VGA"},
};
constexpr int vga_width = 640, vga_colors = 16;

bool classic = false;
int pages_now = 1;

/* A size other than the classic screen, or a second page, is a choice of
 * this library's own screen. */
bool own_screen_chosen() {
    return __gr_BGI_w != vga_width || __gr_BGI_h != vga_modes[VGAHI].height ||
           __gr_BGI_c != vga_colors || __gr_BGI_p >= 2;
}

} // namespace

bool bgi::vga::asked(int driver) {
    return driver == VGA || (driver == DETECT && !own_screen_chosen());
}

bool bgi::vga::in_use() {
    return classic;
}

void bgi::vga::use(bool on) {
    classic = on;
    pages_now = 1;
}

bool bgi::vga::has_mode(int mode) {
    return mode >= VGALO && mode <= VGAHI;
}

void bgi::vga::set_mode(int mode) {
    const VgaMode &m = vga_modes[mode];
    if (m.pages < 2) {
        GrSetMode(9, vga_width, m.height, vga_colors);
        pages_now = 1;
        return;
    }
    GrSetMode(11, vga_width, m.height, vga_colors, vga_width, 2 * m.height);
    pages_now = GrDriverInfo->actual_mode.height >= 2 * bgi::mode_height() ? 2 : 1;
}

int bgi::vga::pages() {
    return pages_now;
}

const char *bgi::vga::driver_name() {
    return "EGAVGA";
}

const char *bgi::vga::mode_name(int mode) {
    return has_mode(mode) ? vga_modes[mode].name : nullptr;
}
