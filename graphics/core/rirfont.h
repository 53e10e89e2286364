/*
 * rirfont.h - bitmap fonts and text: the font record, the two built-in PC
 * fonts, loading fonts from files on a search path, building converted
 * fonts (range, size, bold, slant, fixed or proportional spacing), and
 * drawing strings in four directions with alignment and underlining.
 *
 * A font from GrLoadFont or a build is owned by the caller and given back
 * with GrUnloadFont. Glyph images are rows from the top, (width + 7) / 8
 * bytes a row, the most significant bit leftmost, a set bit foreground.
 *
 * Plain C; included by rir.h.
 */
#ifndef RIRFONT_H
#define RIRFONT_H

#include "rir.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _GR_fontHeader {
    char *name;
    char *family;
    char proportional;     /* 1: glyph widths differ */
    char scalable;         /* the source can render any size */
    char preloaded;        /* 1: a built-in font */
    char modified;         /* the GR_FONTCVT_ bits applied */
    unsigned int width;    /* cell width; the average width of a proportional font */
    unsigned int height;   /* rows of every glyph */
    unsigned int baseline; /* baseline row, from the top */
    unsigned int ulpos;    /* first underline row */
    unsigned int ulheight; /* underline rows */
    unsigned int minchar;  /* first character code */
    unsigned int numchars;
} GrFontHeader;

typedef struct _GR_fontChrInfo {
    unsigned int width;  /* glyph width in pixels */
    unsigned int offset; /* byte offset of the glyph in bitmap */
} GrFontChrInfo;

typedef struct _GR_font {
    GrFontHeader h;
    char *bitmap; /* all glyph images, one after the other */
    char *auxmap; /* rotated and underlined images made on demand */
    unsigned int minwidth, maxwidth;
    unsigned int auxsize; /* bytes allocated in auxmap */
    unsigned int auxnext; /* bytes of auxmap in use */
    /* One table per derived-image kind 1-7, numchars entries each: offset
     * into auxmap plus 1, 0 while the image is not made. */
    unsigned int *auxoffs[7];
    GrFontChrInfo chrinfo[]; /* numchars entries */
} GrFont;

/* The PC text-mode character set, codes 0-255. */
extern GrFont GrFont_PC8x8;
extern GrFont GrFont_PC8x16;
extern const unsigned char GrFont_PC8x8_bits[2048];
extern const unsigned char GrFont_PC8x16_bits[4096];

/* Conversion bits: the cvt argument of the builders, and GrFontHeader.modified. */
#define GR_FONTCVT_RANGE 1  /* keep only the characters minch..maxch */
#define GR_FONTCVT_RESIZE 2 /* new cell size w x h */
#define GR_FONTCVT_SLANT 4
#define GR_FONTCVT_BOLD 8
#define GR_FONTCVT_FIXED 16        /* every glyph as wide as the widest */
#define GR_FONTCVT_PROPORTIONAL 32 /* glyphs trimmed to their ink plus padding */

GrFont *GrLoadFont(const char *name);
GrFont *GrLoadConvertedFont(const char *name, int cvt, int w, int h, int minch, int maxch);
GrFont *GrBuildConvertedFont(const GrFont *src, int cvt, int w, int h, int minch, int maxch);
/* Frees a loaded or built font with its derived images; built-in fonts and
 * null are left alone. */
void GrUnloadFont(GrFont *font);

/* Replaces the directories searched for font files: separated by ';', ':'
 * or white space (a drive letter's colon stays). Null or empty changes
 * nothing. Until it is set, the first load that needs it reads RIRFONT. */
void GrSetFontPath(const char *path);

/* ---- text ------------------------------------------------------------- */

/* A text colour: a GrColor, or for attribute text (chrtype 2) a table whose
 * first entry is the number of colours that follow. */
typedef union _GR_textColor {
    GrColor v;
    const GrColor *p;
} GrTextColor;

#define GR_UNDERLINE_TEXT 0x10000000u /* in fgcolor.v: underlined text */

#define GR_BYTE_TEXT 0 /* chrtype: one byte per character */
#define GR_WORD_TEXT 1 /* 16-bit character codes */
#define GR_ATTR_TEXT 2 /* a code byte, then an attribute byte */

#define GR_TEXT_RIGHT 0 /* direction */
#define GR_TEXT_DOWN 1
#define GR_TEXT_LEFT 2
#define GR_TEXT_UP 3

#define GR_ALIGN_LEFT 0 /* xalign */
#define GR_ALIGN_CENTER 1
#define GR_ALIGN_RIGHT 2
#define GR_ALIGN_TOP 0 /* yalign */
#define GR_ALIGN_MIDDLE 1
#define GR_ALIGN_BOTTOM 2
#define GR_ALIGN_BASELINE 3

typedef struct _GR_textStyle {
    GrFont *font;
    GrTextColor fgcolor;
    GrTextColor bgcolor;
    char chrtype;
    char direction;
    char xalign;
    char yalign;
} GrTextStyle;

/* Attribute bytes: 0 reads bit 7 as underline and bits 4-6 as background,
 * otherwise bits 4-7 are the background. */
extern int _GR_textattrintensevideo;

void GrDrawString(const void *text, int length, int x, int y, const GrTextStyle *opt);
void GrDrawChar(int chr, int x, int y, const GrTextStyle *opt);
int GrProportionalTextWidth(const GrFont *font, const void *text, int len, int chrtype);
/* The glyph image of chr turned for direction and/or underlined, made once
 * and kept in the font; null for a code outside the font or without memory. */
char *GrBuildAuxiliaryBitmap(GrFont *font, int chr, int direction, int underline);
/* The Unicode character that the built-in fonts' glyph of code c shows:
 * they follow code page 437, whose 0x01-0x1F and 0x7F are symbols rather
 * than control codes. The blank glyph 0 gives a space. */
unsigned long GrCP437ToUnicode(unsigned char c);

/* ---- for font file drivers and text layers ---------------------------- */

typedef int (*GrFontCharWidthFn)(int chr);
typedef int (*GrFontBitmapFn)(int chr, int w, int h, char *buffer);

/* A font file format. One font is read at a time, in the driver's own
 * state between openfile and cleanup. */
typedef struct _GR_fontDriver {
    const char *name;
    const char *ext; /* with its dot */
    int scalable;
    int (*openfile)(const char *fname); /* nonzero: the file is of this format */
    int (*header)(GrFontHeader *hdr);   /* name, family: caller buffers of 100 bytes */
    GrFontCharWidthFn charwdt;          /* -1 outside the font */
    GrFontBitmapFn bitmap;              /* nonzero: glyph written at w x h */
    void (*cleanup)(void);
} GrFontDriver;

extern GrFontDriver _GrFontDriverRIR;
/* Stroked ".chr" fonts as bitmaps, PSF and raw console fonts, text fonts,
 * Windows raster fonts (bare, in a resource file, or in a ".fon"). */
extern GrFontDriver _GrFontDriverBGI;
extern GrFontDriver _GrFontDriverRAW;
extern GrFontDriver _GrFontDriverFNA;
extern GrFontDriver _GrFontDriverWIN;
/* Tried in order; null-terminated. */
extern GrFontDriver *const _GrFontDriverTable[];

/* The font search path: path_count is -1 until a path has been set. */
struct _GR_fontFileInfo {
    int path_count;
    char **path; /* directories, each ending in '/' */
};
extern struct _GR_fontFileInfo _GrFontFileInfo;

GrFont *_GrBuildFont(const GrFontHeader *hdr, int cvt, int w, int h, int minch, int maxch,
                     GrFontCharWidthFn charwdt, GrFontBitmapFn bitmap, int scalable);

/* The glyph drawing function of _GrDrawString: the clipped cell in frame
 * coordinates, the caller's string origin, the image with its row length
 * and the bit offset of the cell's first pixel, the colours, a pattern. */
typedef void (*GrGlyphDrawFn)(int x, int y, int w, int h, int ox, int oy, char *bmp, int pitch,
                              int start, GrColor fg, GrColor bg, GrPatternSpec *p);
void _GrDrawString(const void *text, int length, int x, int y, const GrTextStyle *opt,
                   GrPatternSpec *p, GrGlyphDrawFn draw);
/* Hands the cell to the current frame driver's drawbitmap. */
void FdrvDrawBitmap(int x, int y, int w, int h, int ox, int oy, char *bmp, int pitch, int start,
                    GrColor fg, GrColor bg, GrPatternSpec *p);

#ifdef __cplusplus
}
#endif

#endif /* RIRFONT_H */
