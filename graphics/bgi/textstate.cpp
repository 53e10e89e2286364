/*
 * The text state of the BGI layer: the font slots, the text settings and the
 * scale factors, their one-time initialisation, choosing a font, direction
 * and size, and installing user fonts. Every text call runs __gr_text_init
 * first; the settings then live for the run, across mode sets.
 */
#include "strokefont.h"

#include <cctype>
#include <cstring>
#include <string>

void *__gr_text_Fonts[31];
const char *const __gr_text_StdFonts[12] = {"",         "TRIP.CHR", "LITT.CHR", "SANS.CHR",
                                            "GOTH.CHR", "SCRI.CHR", "SIMP.CHR", "TSCR.CHR",
                                            "LCOM.CHR", "EURO.CHR", "BOLD.CHR", nullptr};
struct textsettingstype __gr_text_setting = {DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
int __gr_text_multx = 1, __gr_text_divx = 1, __gr_text_multy = 1, __gr_text_divy = 1;
int __gr_text_usr_multx = 1, __gr_text_usr_divx = 1, __gr_text_usr_multy = 1,
    __gr_text_usr_divy = 1;
__gr_text_ChrInfo *__gr_text_fntptr;
int __gr_text_height;
GrFont *__gr_text_DefaultFonts[11];
GrTextStyle __gr_text_style;

namespace {

bool Init;

// Size 4 is a stroked font's own size; size 1 is 3/5 of it, size 10 four
// times it.
constexpr int _mult[11] = {1, 3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
constexpr int _div[11] = {1, 5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

constexpr int font_not_found = -8;
constexpr int no_free_slot = -9;
constexpr int invalid_font = -14;

bool is_stroked(int font) {
    return font >= 1 && font <= 20;
}

int clamp_size(int font, int size) {
    if (is_stroked(font)) return size < 0 ? 4 : size > 10 ? 10 : size;
    return size < 1 ? 1 : size > 10 ? 10 : size;
}

void set_scale(int size) {
    if (size == USER_CHAR_SIZE) {
        __gr_text_multx = __gr_text_usr_multx;
        __gr_text_divx = __gr_text_usr_divx;
        __gr_text_multy = __gr_text_usr_multy;
        __gr_text_divy = __gr_text_usr_divy;
    } else {
        __gr_text_multx = __gr_text_multy = _mult[size];
        __gr_text_divx = __gr_text_divy = _div[size];
    }
}

} // namespace

extern "C" void __gr_text_init(void) {
    if (Init) return;
    Init = true;
    GrFont *pc8x8 = &GrFont_PC8x8;
    for (void *&slot : __gr_text_Fonts) slot = nullptr;
    for (GrFont *&f : __gr_text_DefaultFonts) f = nullptr;
    __gr_text_Fonts[0] = __gr_text_DefaultFonts[0] = __gr_text_DefaultFonts[1] = pc8x8;
    __gr_text_style.font = pc8x8;
    __gr_text_style.chrtype = 0;
    __gr_text_setting = {DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT};
    __gr_text_multx = __gr_text_divx = __gr_text_multy = __gr_text_divy = 1;
    __gr_text_usr_multx = __gr_text_usr_divx = __gr_text_usr_multy = __gr_text_usr_divy = 1;
}

extern "C" void textlinestyle(int on) {
    __gr_TextLineStyle = on;
}

extern "C" void settextstyle(int font, int direction, int charsize) {
    if (!__gr_INIT) __gr_Result = -1;
    __gr_text_init();
    if (static_cast<unsigned>(font) > 30 || (font > 10 && !__gr_text_Fonts[font])) {
        __gr_Result = invalid_font;
        return;
    }
    int size = clamp_size(font, charsize);
    if (is_stroked(font)) {
        if (!__gr_text_Fonts[font]) bgi::stroke::load_standard(font);
        int height = 0;
        __gr_text_ChrInfo *table = bgi::stroke::char_table(font, &height);
        if (!table) {
            // Falls back to the default font, magnified to the size asked
            // for, so that a title stays a title.
            __gr_Result = font_not_found;
            font = DEFAULT_FONT;
            size = clamp_size(font, size);
        } else {
            __gr_text_fntptr = table;
            __gr_text_height = height;
        }
    }
    __gr_text_setting.font = font;
    __gr_text_setting.direction = direction;
    __gr_text_setting.charsize = size;
    set_scale(size);
}

extern "C" int _installuserfont(int len, const char *name) {
    // The first len characters, or fewer when the text ends before.
    std::string given(name, len > 0 ? strnlen(name, static_cast<size_t>(len)) : 0);
    std::string lower = given;
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The stroked-font loader lower-cases the file name itself and leaves
    // the directories as they are written.
    if (lower.find(".fnt") == std::string::npos)
        return __gr_text_installfont(11, 20, given.c_str());

    __gr_text_init();
    int slot = 21;
    while (slot <= 29 && __gr_text_Fonts[slot]) ++slot;
    if (slot > 29) return no_free_slot;
    if (given.starts_with("@:")) given.erase(0, 2);
    GrFont *f = GrLoadFont(given.c_str());
    if (!f) return font_not_found;
    __gr_text_Fonts[slot] = f;
    return slot;
}

extern "C" int installuserfont(const char *name) {
    return _installuserfont(static_cast<int>(std::strlen(name)), name);
}
