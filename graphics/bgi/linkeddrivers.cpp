/*
 * The driver and font names that programs linked in and registered, and
 * the registration calls. Everything those names stood for is built in, so
 * each name is only a mark recognised by its address. The marks are weak:
 * a program that links an object of its own under one of these names
 * (converted from a driver or font file) gets its own, and registering it
 * still succeeds, the address being the one the name resolves to.
 */
#include "graphics.h"

#include <span>

extern "C" {

// Marks only: registration compares addresses, nothing calls them.
[[gnu::weak]] void CGA_driver(void) {}
[[gnu::weak]] void EGAVGA_driver(void) {}
[[gnu::weak]] void IBM8514_driver(void) {}
[[gnu::weak]] void Herc_driver(void) {}
[[gnu::weak]] void ATT_driver(void) {}
[[gnu::weak]] void PC3270_driver(void) {}
[[gnu::weak]] int CGA_driver_far[1];
[[gnu::weak]] int EGAVGA_driver_far[1];
[[gnu::weak]] int IBM8514_driver_far[1];
[[gnu::weak]] int Herc_driver_far[1];
[[gnu::weak]] int ATT_driver_far[1];
[[gnu::weak]] int PC3270_driver_far[1];
[[gnu::weak]] void triplex_font(void) {}
[[gnu::weak]] void small_font(void) {}
[[gnu::weak]] void sansserif_font(void) {}
[[gnu::weak]] void gothic_font(void) {}
[[gnu::weak]] int triplex_font_far[1];
[[gnu::weak]] int small_font_far[1];
[[gnu::weak]] int sansserif_font_far[1];
[[gnu::weak]] int gothic_font_far[1];

} // extern "C"

namespace {

struct Linked {
    void (*code)(void);
    const int *data;
    int number;
};

const Linked drivers[] = {
    {CGA_driver, CGA_driver_far, CGA},
    {EGAVGA_driver, EGAVGA_driver_far, VGA},
    {IBM8514_driver, IBM8514_driver_far, IBM8514},
    {Herc_driver, Herc_driver_far, HERCMONO},
    {ATT_driver, ATT_driver_far, ATT400},
    {PC3270_driver, PC3270_driver_far, PC3270},
};

const Linked fonts[] = {
    {triplex_font, triplex_font_far, TRIPLEX_FONT},
    {small_font, small_font_far, SMALL_FONT},
    {sansserif_font, sansserif_font_far, SANS_SERIF_FONT},
    {gothic_font, gothic_font_far, GOTHIC_FONT},
};

int code_number(std::span<const Linked> table, void (*code)(void)) {
    for (const Linked &l : table)
        if (l.code == code) return l.number;
    return -1;
}

int data_number(std::span<const Linked> table, const void *data) {
    for (const Linked &l : table)
        if (l.data == data) return l.number;
    return -1;
}

} // namespace

extern "C" {

int registerbgidriver(void (*driver)(void)) {
    const int number = code_number(drivers, driver);
    return number >= 0 ? number : grError;
}

int __gr_registerfarbgidriver(void *driver) {
    const int number = data_number(drivers, driver);
    return number >= 0 ? number : grError;
}

int registerfarbgidriver(void *driver) {
    return __gr_registerfarbgidriver(driver);
}

int registerbgifont(void (*font)(void)) {
    const int number = code_number(fonts, font);
    // Not one of ours: the program's own font file image, linked as code.
    return number >= 0 ? number : __gr_text_registerfont(11, 20, reinterpret_cast<void *>(font));
}

int __gr_registerfarbgifont(void *font) {
    const int number = data_number(fonts, font);
    return number >= 0 ? number : __gr_text_registerfont(11, 20, font);
}

int registerfarbgifont(void *font) {
    return __gr_registerfarbgifont(font);
}

} // extern "C"
