/*
 * graphics.h - the BGI drawing interface over the raster library.
 *
 * Programs written against the classic BGI calls (integer driver and mode
 * numbers, a current colour and position, a viewport, line and fill styles,
 * error codes read back with graphresult) draw through the raster library's
 * current context. All state is global and external, so a program may also
 * set the viewport, the write mode or the current position directly.
 *
 * Errors never print: a call leaves a code in __gr_Result (0 no error,
 * -1 not initialised, -10 invalid mode, -11 bad argument) that graphresult
 * gives once. Drawing before initgraph records -1 and draws nothing.
 *
 * Angles of the curved shapes are in degrees, counter-clockwise from three
 * o'clock, with y growing downwards on the screen.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_GRAPHICS_H
#define RIR_GRAPHICS_H

/* Only the raster library's own prefixed names come along, not the short
 * key names that classic programs define for themselves (see rir.h). */
#ifdef RIR_CLASSIC_NAMES_ONLY
#include "rir.h"
#else
#define RIR_CLASSIC_NAMES_ONLY
#include "rir.h"
#undef RIR_CLASSIC_NAMES_ONLY
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- records ---------------------------------------------------------- */

/* One entry of the list of modes the display offers (BGI modes 4 and up). */
struct __gr_BGImode {
    int width, height, colors;
    struct __gr_BGImode *next;
};

#define MAXCOLORS 15

/* A palette: its size (16) and 16 colour numbers. */
struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

/* The viewport in screen coordinates and whether drawing is clipped to it. */
struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

struct linesettingstype {
    int linestyle;
    unsigned short upattern;
    int thickness;
};

struct fillsettingstype {
    int pattern;
    int color;
};

/* The centre and the two end points of the last arc drawn. */
struct arccoordstype {
    int x, y;
    int xstart, ystart, xend, yend;
};

/* ---- names of numbers -------------------------------------------------- */

/* Driver numbers. initgraph with DETECT (-3) detects as the classic driver
 * did: a VGA with its best mode, VGAHI (640 x 480, 16 colours), whatever the
 * mode number holds, and writes back VGA and VGAHI. A program asks for this
 * library's own modes instead by choosing its screen before initgraph:
 * __gr_BGI_w, __gr_BGI_h and __gr_BGI_c holding anything but 640, 480 and
 * 16, or two pages asked for with __gr_set_BGI_mode_pages (set_BGI_mode_whc
 * does both). Only then does the mode number count with DETECT: mode 3 is
 * that screen, 0 the display's default size, 1 800 x 600, 2 the largest
 * mode, 4 and up the display's modes (getmaxmode), anything else 0; the
 * answer is DETECT, or with mode 0 the driver number of the display.
 * VGA itself sets the mode asked for (VGALO, VGAMED or VGAHI; any other is
 * grInvalidMode); any other driver number gets mode 0 as above. While the
 * classic driver is in use, setgraphmode, getgraphmode, getmaxmode and
 * getmodename speak of its three modes. */
enum graphics_drivers {
    DETECT = -3,
    CURRENT_DRIVER = -1,
    CGA = 1,
    MCGA,
    EGA,
    EGA64,
    EGAMONO,
    IBM8514,
    HERCMONO,
    ATT400,
    VGA,
    PC3270
};

/* Mode numbers as old programs name them; only VGA's mean their modes. */
enum graphics_modes {
    CGAC0 = 0,
    CGAC1 = 1,
    CGAC2 = 2,
    CGAC3 = 3,
    CGAHI = 4,
    MCGAC0 = 0,
    MCGAC1 = 1,
    MCGAC2 = 2,
    MCGAC3 = 3,
    MCGAMED = 4,
    MCGAHI = 5,
    EGALO = 0,
    EGAHI = 1,
    EGA64LO = 0,
    EGA64HI = 1,
    EGAMONOHI = 3,
    HERCMONOHI = 0,
    ATT400C0 = 0,
    ATT400C1 = 1,
    ATT400C2 = 2,
    ATT400C3 = 3,
    ATT400MED = 4,
    ATT400HI = 5,
    VGALO = 0,
    VGAMED = 1,
    VGAHI = 2,
    PC3270HI = 0,
    IBM8514LO = 0,
    IBM8514HI = 1
};

/* The codes graphresult gives; grapherrormsg words each of them. */
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidDeviceNum = -15,
    grInvalidVersion = -18
};

/* How putimage combines an image with the screen, and the two write modes
 * of setwritemode. A program that sets __gr_WR itself uses the raster
 * library's operation bits (GrXorOp and so on) instead. */
enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

/* The 16 colours; conio.h names them too. */
#include "bgicolors.h"

/* The colours that setpalette gives the 16 entries by default, by name. */
enum EGA_COLORS {
    EGA_BLACK = 0,
    EGA_BLUE = 1,
    EGA_GREEN = 2,
    EGA_CYAN = 3,
    EGA_RED = 4,
    EGA_MAGENTA = 5,
    EGA_BROWN = 20,
    EGA_LIGHTGRAY = 7,
    EGA_DARKGRAY = 56,
    EGA_LIGHTBLUE = 57,
    EGA_LIGHTGREEN = 58,
    EGA_LIGHTCYAN = 59,
    EGA_LIGHTRED = 60,
    EGA_LIGHTMAGENTA = 61,
    EGA_YELLOW = 62,
    EGA_WHITE = 63
};

/* The colours 1 to 3 of the four-colour palettes, by name. */
enum CGA_COLORS {
    CGA_LIGHTGREEN = 1,
    CGA_LIGHTRED = 2,
    CGA_YELLOW = 3,
    CGA_LIGHTCYAN = 1,
    CGA_LIGHTMAGENTA = 2,
    CGA_WHITE = 3,
    CGA_GREEN = 1,
    CGA_RED = 2,
    CGA_BROWN = 3,
    CGA_CYAN = 1,
    CGA_MAGENTA = 2,
    CGA_LIGHTGRAY = 3
};

/* A point, as programs build their polygons. */
struct pointtype {
    int x, y;
};

enum line_styles { SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum fill_patterns {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};

/* ---- state ------------------------------------------------------------- */

#define __GR_BGICHR_SIZE 4096 /* longer paths given to initgraph are cut */

extern int __gr_INIT;
extern int __gr_Result;
extern int __gr_Mode;
extern int __gr_MaxMode;
extern struct __gr_BGImode *__gr_Modes;
extern int __gr_ADAPTER;
extern int __gr_BGI_w, __gr_BGI_h, __gr_BGI_c;
extern int __gr_BGI_p;
extern int __gr_Y_page_offs;
extern int __gr_vpl, __gr_vpt, __gr_vpr, __gr_vpb;
extern int __gr_clip;
extern int __gr_Xasp, __gr_Yasp;
extern int __gr_X, __gr_Y;
extern GrColor __gr_color, __gr_colorbg, __gr_colorfill;
extern GrColor __gr_WR;
extern int __gr_lstyle;
extern GrLineSpec __gr_Line;
extern int __gr_fpatno;
extern GrPatternSpec __gr_fillpattern;
extern unsigned char __gr_fpatterns[13][8];
extern int __gr_TextLineStyle;
extern void (*__gr_initgraph_hook)(int *graphdriver, int *graphmode, const char *path);
extern void (*__gr_closegraph_hook)(void);
extern char __gr_BGICHR[__GR_BGICHR_SIZE];
extern struct palettetype __gr_EGAdef;

/* ---- modes and initialisation ------------------------------------------ */

char *initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
void __gr_initgraph(int *graphdriver, int *graphmode, const char *path);
void setgraphmode(int mode);
int getgraphmode(void);
int getmaxmode(void);
void getmoderange(int driver, int *lo, int *hi);
void __gr_getmoderange(int driver, int *lo, int *hi);
void __gr_set_up_modes(void);
int __gr_getmode_whc(int mode, int *w, int *h, int *c);
int getmodemaxcolor(int mode);
int __gr_getmodemaxcolor(int mode);
int getmodemaxx(int mode);
int __gr_getmodemaxx(int mode);
int getmodemaxy(int mode);
void set_BGI_mode_whc(int *gd, int *gm, int width, int height, int colors);
void __gr_set_BGI_mode_pages(int p);
void set_BGI_mode_pages(int p);
int __gr_get_BGI_mode_pages(void);
int get_BGI_mode_pages(void);
int __gr_adaptcnv(int adapter);
void closegraph(void);
/* From initgraph to closegraph (but for a restorecrtmode until the next
 * setgraphmode), what reaches descriptors 1 and 2 is drawn at the text
 * cursor as well as written (see conio.h);
 * bgi_console(0) turns that off for a program that draws all its own text,
 * bgi_console(1) on again. On at start. */
void bgi_console(int on);
void restorecrtmode(void);
void __gr_restorecrtmode(void);
void graphdefaults(void);
int graphresult(void);
int __gr_graphresult(void);
void __gr_set_libbgi_init_hooks(void (*init)(int *, int *, const char *), void (*close)(void));

/* ---- screen, pages and palette ------------------------------------------ */

int getmaxx(void);
int getmaxy(void);
int __gr_White(void);
void getaspectratio(int *x, int *y);
void setaspectratio(int x, int y);

void setactivepage(int p);
void __gr_setactivepage(int p);
int getactivepage(void);
int __gr_getactivepage(void);
void setvisualpage(int p);
void __gr_setvisualpage(int p);
int getvisualpage(void);
int __gr_getvisualpage(void);
void __gr_Reset_ClipBox(void);

void getpalette(struct palettetype *p);
void setallpalette(const struct palettetype *p);
void setpalette(int index, int colour);
void __gr_setpalette(int index, int colour);
struct palettetype *getdefaultpalette(void);
void setrgbcolor(int r, int g, int b);
void __gr_setrgbcolor(int r, int g, int b);

/* The size of the buffer initgraph takes with _graphgetmem for the next
 * initgraph (4096 to begin with); gives the size it had. */
unsigned setgraphbufsize(unsigned size);
unsigned __gr_setgraphbufsize(unsigned size);
/* There are no loadable drivers: always grError. */
int installbgidriver(const char *name, int (*detect)(void));
int __gr_installbgidriver(const char *name, int (*detect)(void));

/*
 * The drivers and fonts that programs linked in and registered. Every driver
 * and font is built in, so registering one of these names succeeds and
 * gives its driver number (CGA, VGA, IBM8514, HERCMONO, ATT400, PC3270) or
 * font number (TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT); the
 * font is then read on first use as any standard one is. Any other driver
 * gives grError; any other font is taken as a stroked font's file image
 * loaded by the program (see the text section). The functions only stand
 * for what they name and do nothing when called.
 */
void CGA_driver(void);
void EGAVGA_driver(void);
void IBM8514_driver(void);
void Herc_driver(void);
void ATT_driver(void);
void PC3270_driver(void);
extern int CGA_driver_far[];
extern int EGAVGA_driver_far[];
extern int IBM8514_driver_far[];
extern int Herc_driver_far[];
extern int ATT_driver_far[];
extern int PC3270_driver_far[];
void triplex_font(void);
void small_font(void);
void sansserif_font(void);
void gothic_font(void);
extern int triplex_font_far[];
extern int small_font_far[];
extern int sansserif_font_far[];
extern int gothic_font_far[];
int registerbgidriver(void (*driver)(void));
int registerfarbgidriver(void *driver);
int __gr_registerfarbgidriver(void *driver);

/* The library's own memory for the graph buffer (taken by initgraph, given
 * back by closegraph): malloc and free unless the program defines these
 * two itself, which then take their place. */
void *_graphgetmem(unsigned size);
void _graphfreemem(void *ptr, unsigned size);

/* ---- colour and position ------------------------------------------------ */

void setcolor(int c);
int getcolor(void);
void setbkcolor(int c);
int getbkcolor(void);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx(void);
int gety(void);

/* ---- lines, rectangles and bars ------------------------------------------ */

void __gr_line(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void __gr_bar(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void cleardevice(void);
void __gr_cleardevice(void);

void setlinestyle(int style, unsigned pattern, int thickness);
void getlinesettings(struct linesettingstype *s);
void setfillstyle(int pattern, int color);
void getfillsettings(struct fillsettingstype *s);
void getfillpattern(char *pattern);
void __gr_getfillpattern(char *pattern);

/* ---- curved shapes and polygons ------------------------------------------- */

void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void drawpoly(int numpoints, const int *polypoints);
void fillpoly(int numpoints, const int *polypoints);
void getarccoords(struct arccoordstype *arccoords);

void __gr_circle(int x, int y, int radius);
void __gr_ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void __gr_sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void __gr_drawpol(int numpoints, const int *polypoints, int closed);
void __gr_drawpoly(int numpoints, const int *polypoints);

/* ---- text and fonts ------------------------------------------------------ */

/*
 * Font numbers: 0 the built-in 8x8 font (enlarged for sizes above 1), 1 … 10
 * the standard stroked fonts (read on first use from the directory given to
 * initgraph), 11 … 20 stroked fonts a program registers, 21 … 30 bitmap
 * fonts. A slot holds the stroked font's file image (1 … 20) or a GrFont
 * (0, 21 … 30); a program may put its own GrFont into a free slot of 21 … 29.
 * Text calls add the codes -8 (font not found), -9 (no free slot), -11 (no
 * font) and -14 (invalid font number); a stroked font file that is not one,
 * or whose tables or strokes lie outside the file, is refused with -13.
 */
enum font_names {
    DEFAULT_FONT,
    TRIPLEX_FONT,
    SMALL_FONT,
    SANS_SERIF_FONT,
    GOTHIC_FONT,
    SCRIPT_FONT,
    SIMPLEX_FONT,
    TRIPLEX_SCR_FONT,
    COMPLEX_FONT,
    EUROPEAN_FONT,
    BOLD_FONT
};
enum { HORIZ_DIR, VERT_DIR };
enum { USER_CHAR_SIZE };
enum { LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT };
enum { BOTTOM_TEXT, TOP_TEXT = 2 };

/* Only settextstyle writes these; a program may set the justification. */
struct textsettingstype {
    int font;
    int direction; /* 0 horizontal, anything else upwards */
    int charsize;  /* 0 the user size, 1 … 10 */
    int horiz;     /* 0 left, 1 centre, 2 right */
    int vert;      /* 0 bottom, 1 centre, 2 top */
};

/* One character of a stroked font: its width and its first stroke word. */
typedef struct __gr_text_chrinfo {
    unsigned char width;
    const unsigned char *strokes; /* null: no such character */
} __gr_text_ChrInfo;

extern void *__gr_text_Fonts[31];
extern const char *const __gr_text_StdFonts[12];
extern struct textsettingstype __gr_text_setting;
extern int __gr_text_multx, __gr_text_divx, __gr_text_multy, __gr_text_divy;
extern int __gr_text_usr_multx, __gr_text_usr_divx, __gr_text_usr_multy, __gr_text_usr_divy;
extern __gr_text_ChrInfo *__gr_text_fntptr;
extern int __gr_text_height;
extern GrFont *__gr_text_DefaultFonts[11];
extern GrTextStyle __gr_text_style;

void __gr_text_init(void);
/* Nonzero: stroked text is drawn in the current line style and write mode. */
void textlinestyle(int on);
void settextstyle(int font, int direction, int charsize);
int installuserfont(const char *name);
int _installuserfont(int len, const char *name);
int registerbgifont(void (*font)(void));
int registerfarbgifont(void *font);
int __gr_registerfarbgifont(void *font);
int textwidth(const char *s);
int textheight(const char *s);
int __gr_text_Width(int len, const char *s);
int __gr_text_Height(int len, const char *s);
void outtextxy(int x, int y, const char *s);
void outtext(const char *s);
void _outtextxy(int *xp, int *yp, int x, int y, int len, const char *s);
void __gr_text_bit(GrFont *f, int *xp, int *yp, int x, int y, int len, const char *s);
void __gr_text_vec(int *xp, int *yp, int x, int y, int len, const char *s);

int __gr_text_registerfont(int start, int stop, void *font);
int __gr_text_installfont(int start, int stop, const char *name);
int __gr_text_ChrFontInfo(void *font, __gr_text_ChrInfo *table, int *height);

/* ---- the rest of the classic calls ---------------------------------------- */

/*
 * Pixels and images. An image is two unsigned ints (width, height) followed
 * by its pixels row by row, one GrColor each; imagesize gives its bytes, or
 * 0 (with grError) for a rectangle too big to hold, and getimage then writes
 * nothing. Reading ignores the viewport's clipping: anything on the active
 * page can be read, and what lies beyond it reads as colour 0.
 */
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
void putimage(int left, int top, const void *bitmap, int op);

/* The viewport, in screen coordinates; the current position moves to its
 * origin. A viewport not inside the screen is refused with grError. */
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype *viewport);
void clearviewport(void);

/* Write mode of lines, rectangles and polygon outlines: COPY_PUT or XOR_PUT. */
void setwritemode(int mode);

/* The palette: colours 0 … 15 are palette entries that setpalette (and
 * setallpalette) points at one of 64 colour registers, which start as 64
 * colours (2 bits each of red, green and blue). In a 16-colour mode
 * setrgbpalette sets colour register colornum (0 … 255) as the VGA did:
 * from the low byte of each component, of which the top 6 bits count (0xFC
 * is full intensity); every colour pointing at that register changes,
 * pixels already drawn too, so getpalette's colors[c] is the register to
 * set for colour c. In modes of more colours setrgbpalette sets entry
 * colornum of the mode's colour table (components 0 … 255). Modes without a
 * colour table refuse both with grError. */
void setrgbpalette(int colornum, int red, int green, int blue);
int getmaxcolor(void);
int getpalettesize(void);

void settextjustify(int horiz, int vert);
void gettextsettings(struct textsettingstype *settings);
/* The user character size of stroked fonts: the size 0 of settextstyle,
 * and the size of the next stroked text whatever settextstyle chose; a zero
 * divisor is refused with grError. */
void setusercharsize(int multx, int divx, int multy, int divy);

/* USER_FILL's eight rows (bit 7 the leftmost pixel) and colour. */
void setfillpattern(const char *upattern, int color);
/* Fills, with the fill style and colour, the area around (x, y) up to pixels
 * of the border colour; grNoFloodMem when memory runs out. */
void floodfill(int x, int y, int border);
void fillellipse(int x, int y, int xradius, int yradius);

char *grapherrormsg(int errorcode);
char *getdrivername(void);
char *getmodename(int mode);
/* VGA and VGAHI, as initgraph with DETECT would choose; grNotDetected when
 * there is no display. */
void detectgraph(int *graphdriver, int *graphmode);
/* There are no loadable drivers: always grError. */
int installuserdriver(const char *name, int (*detect)(void));

/* Waits this many milliseconds (also in conio.h and dos.h): programs pace
 * their animations with it. */
void delay(unsigned milliseconds);

#ifdef __cplusplus
}

/* A font image given as data, as a pointer to a function would not take it. */
extern "C++" inline int registerbgifont(void *font) {
    return registerfarbgifont(font);
}
#endif

#endif /* RIR_GRAPHICS_H */
