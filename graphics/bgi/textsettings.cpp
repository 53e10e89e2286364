/*
 * The text settings a program may change besides the font: the
 * justification, and the user character size that stroked fonts take at
 * size 0 and at once. Both run the text initialisation first, so that it cannot later
 * overwrite what they set.
 */
#include "bgistate.h"

extern "C" {

void settextjustify(int horiz, int vert) {
    __gr_text_init();
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) {
        __gr_Result = grError;
        return;
    }
    __gr_text_setting.horiz = horiz;
    __gr_text_setting.vert = vert;
}

void gettextsettings(struct textsettingstype *settings) {
    __gr_text_init();
    *settings = __gr_text_setting;
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    __gr_text_init();
    if (divx == 0 || divy == 0) {
        __gr_Result = grError;
        return;
    }
    __gr_text_usr_multx = multx;
    __gr_text_usr_divx = divx;
    __gr_text_usr_multy = multy;
    __gr_text_usr_divy = divy;
    // The next stroked text takes the new size whatever size settextstyle
    // chose, as programs that follow settextstyle with it expect.
    __gr_text_multx = multx;
    __gr_text_divx = divx;
    __gr_text_multy = multy;
    __gr_text_divy = divy;
}

} // extern "C"
