/*
 * bgicolors.h - the 16 classic colour names, which both graphics.h and
 * conio.h give their programs. Plain C; included by those two headers.
 */
#ifndef RIR_BGICOLORS_H
#define RIR_BGICOLORS_H

enum COLORS {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

#endif /* RIR_BGICOLORS_H */
