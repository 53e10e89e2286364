/*
 * rir.h - the raster graphics library, as programs see it.
 *
 * Everything draws into the current context: a rectangle of a frame (pixel
 * memory plus the frame driver that knows its layout) with its own origin and
 * clip box. Colours are GrColor values: a palette index or packed RGB value
 * in the low 24 bits and a write operation in bits 24-27. Drawing calls never
 * fail: they clip. Creators give null, mode setting gives 0 or ends the
 * program with a message while errors are fatal.
 *
 * This header is plain C so that C programs can use the library too.
 */
#ifndef RIR_H
#define RIR_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- colours --------------------------------------------------------- */

typedef uint32_t GrColor;

#define GrColorValueMask 0x00FFFFFFu
#define GrColorOpMask 0xFF000000u
#define GrWriteOp 0x00000000u   /* p = v */
#define GrXorOp 0x01000000u     /* p ^= v */
#define GrOrOp 0x02000000u      /* p |= v */
#define GrAndOp 0x03000000u     /* p &= v */
#define GrImageOp 0x04000000u   /* block transfers: pixels of this colour are skipped */
#define GrColorNone 0x01000000u /* XOR with 0: changes no pixel; "no colour" */

/* The colour table of the current mode. */
struct _GR_colorEntry {
    unsigned char r, g, b;
    unsigned char reserved;
    unsigned int defined : 1;  /* r, g, b are valid and loaded */
    unsigned int writable : 1; /* a private cell that GrSetColor may change */
    uint32_t nused;            /* use count */
};

struct _GR_colorInfo {
    GrColor color_count;
    GrColor free_count;
    GrColor black;
    GrColor white;
    uint32_t rgb_mode;
    uint32_t precision[3];
    uint32_t position[3];
    uint32_t mask[3];
    uint32_t round[3];
    uint32_t shift[3];
    uint32_t norm;
    struct _GR_colorEntry table[256];
};

extern struct _GR_colorInfo _GrColorInfo;
extern const struct _GR_colorInfo *const GrColorInfo;

int GrResetColors(void);
void GrSetRGBcolorMode(void);
void GrRefreshColors(void);
GrColor GrAllocColor(int r, int g, int b);
GrColor GrAllocCell(void);
void GrFreeColor(GrColor c);
void GrFreeCell(GrColor c);
void GrSetColor(GrColor c, int r, int g, int b);
void GrQueryColor(GrColor c, int *r, int *g, int *b);
void GrQueryColor2(GrColor c, long *packed);
GrColor GrBlack(void);
GrColor GrWhite(void);
int GrColorSaveBufferSize(void);
void GrSaveColors(void *buffer);
void GrRestoreColors(void *buffer);

/* ---- frames and contexts --------------------------------------------- */

typedef enum _GR_frameModes {
    GR_frameUndef = 0,
    GR_frameText = 1,
    GR_frameHERC1 = 2,
    GR_frameEGAVGA1 = 3,
    GR_frameEGA4 = 4,
    GR_frameSVGA4 = 5,
    GR_frameSVGA8 = 6,
    GR_frameVGA8X = 7,
    GR_frameSVGA16 = 8,
    GR_frameSVGA24 = 9,
    GR_frameSVGA32L = 10,
    GR_frameSVGA32H = 11,
    GR_frameSVGA8_LFB = 12,
    GR_frameSVGA16_LFB = 13,
    GR_frameSVGA24_LFB = 14,
    GR_frameSVGA32L_LFB = 15,
    GR_frameSVGA32H_LFB = 16,
    GR_frameRAM1 = 17,
    GR_frameRAM4 = 18,
    GR_frameRAM8 = 19,
    GR_frameRAM16 = 20,
    GR_frameRAM24 = 21,
    GR_frameRAM32L = 22,
    GR_frameRAM32H = 23,
    GR_frameRAM3x8 = 24,

    GR_frameXWIN1 = GR_frameEGAVGA1,
    GR_frameWIN32_1 = GR_frameEGAVGA1,
    GR_frameXWIN4 = GR_frameSVGA4,
    GR_frameWIN32_4 = GR_frameSVGA4,
    GR_frameXWIN8 = GR_frameSVGA8,
    GR_frameWIN32_8 = GR_frameSVGA8,
    GR_frameSDL8 = GR_frameSVGA8,
    GR_frameXWIN16 = GR_frameSVGA16,
    GR_frameWIN32_16 = GR_frameSVGA16,
    GR_frameSDL16 = GR_frameSVGA16,
    GR_frameXWIN24 = GR_frameSVGA24,
    GR_frameWIN32_24 = GR_frameSVGA24,
    GR_frameSDL24 = GR_frameSVGA24,
    GR_frameXWIN32L = GR_frameSVGA32L,
    GR_frameWIN32_32L = GR_frameSVGA32L,
    GR_frameSDL32L = GR_frameSVGA32L,
    GR_frameXWIN32H = GR_frameSVGA32H,
    GR_frameWIN32_32H = GR_frameSVGA32H,
    GR_frameSDL32H = GR_frameSVGA32H,

    GR_firstTextFrameMode = GR_frameText,
    GR_lastTextFrameMode = GR_frameText,
    GR_firstGraphicsFrameMode = GR_frameHERC1,
    GR_lastGraphicsFrameMode = GR_frameSVGA32H_LFB,
    GR_firstRAMframeMode = GR_frameRAM1,
    GR_lastRAMframeMode = GR_frameRAM3x8
} GrFrameMode;

struct _GR_frameDriver;

/* One raster: up to four planes of pixel memory and the driver for them. */
typedef struct _GR_frame {
    char *gf_baseaddr[4];
    short gf_selector;
    char gf_onscreen;
    char gf_memflags; /* bit 0: record owned, bit 1: plane memory owned */
    int gf_lineoffset;
    const struct _GR_frameDriver *gf_driver;
} GrFrame;

#define GR_OWNS_RECORD 1
#define GR_OWNS_MEMORY 2

typedef struct _GR_context {
    GrFrame gc_frame;
    struct _GR_context *gc_root;
    int gc_xmax, gc_ymax;
    int gc_xoffset, gc_yoffset;
    int gc_xcliplo, gc_ycliplo;
    int gc_xcliphi, gc_ycliphi;
    int gc_usrxbase, gc_usrybase;
    int gc_usrwidth, gc_usrheight;
} GrContext;

#define gc_baseaddr gc_frame.gf_baseaddr
#define gc_selector gc_frame.gf_selector
#define gc_onscreen gc_frame.gf_onscreen
#define gc_memflags gc_frame.gf_memflags
#define gc_lineoffset gc_frame.gf_lineoffset
#define gc_driver gc_frame.gf_driver

/* The current context (a copy) followed by the screen context. */
struct _GR_contextInfo {
    GrContext current;
    GrContext screen;
};

extern struct _GR_contextInfo _GrContextInfo;
extern const struct _GR_contextInfo *const GrContextInfo;

GrContext *GrCreateFrameContext(GrFrameMode md, int w, int h, char *memory[4], GrContext *where);
GrContext *GrCreateSubContext(int x1, int y1, int x2, int y2, const GrContext *parent,
                              GrContext *where);
void GrResizeSubContext(GrContext *context, int x1, int y1, int x2, int y2);
void GrDestroyContext(GrContext *context);
void GrSetContext(const GrContext *context);
GrContext *GrSaveContext(GrContext *where);
int GrSetViewport(int xpos, int ypos);

void GrSetClipBox(int x1, int y1, int x2, int y2);
void GrSetClipBoxC(GrContext *context, int x1, int y1, int x2, int y2);
void GrResetClipBox(void);
void GrResetClipBoxC(GrContext *context);

int GrFrameNumPlanes(GrFrameMode md);
long GrFrameLineOffset(GrFrameMode md, int width);
long GrFramePlaneSize(GrFrameMode md, int width, int height);
long GrFrameContextSize(GrFrameMode md, int width, int height);

/* ---- lines, boxes and fill patterns ----------------------------------- */

/* A fill pattern: an 8-pixel-wide bitmap or an image, anchored to the frame. */
typedef struct _GR_bitmapPattern {
    int ps_ispixmap; /* 0 */
    int ps_height;
    char *ps_bits; /* one byte per row, bit 7 = leftmost pixel */
    GrColor ps_fgcolor;
    GrColor ps_bgcolor;
} GrBitmapPattern;

typedef struct _GR_pixmapPattern {
    int ps_ispixmap; /* non-zero */
    int ps_width;
    int ps_height;
    GrColor ps_mode;
    GrFrame ps_frame;
} GrPixmapPattern;

typedef union _GR_patternSpec {
    int ps_ispixmap;
    GrBitmapPattern bitmap;
    GrPixmapPattern pixmap;
} GrPatternSpec;

void GrLine(int x1, int y1, int x2, int y2, GrColor c);
void GrHLine(int x1, int x2, int y, GrColor c);
void GrVLine(int x, int y1, int y2, GrColor c);
void GrBox(int x1, int y1, int x2, int y2, GrColor c);
void GrFilledBox(int x1, int y1, int x2, int y2, GrColor c);
void GrFilledBoxNC(int x1, int y1, int x2, int y2, GrColor c);
void GrPatternFilledBox(int x1, int y1, int x2, int y2, GrPatternSpec *p);
void GrPatternFilledPlot(int x, int y, GrPatternSpec *p);
void GrPatternFilledLine(int x1, int y1, int x2, int y2, GrPatternSpec *p);
const GrColor *GrGetScanline(int x1, int x2, int y);
const GrColor *GrGetScanlineC(const GrContext *ctx, int x1, int x2, int y);
void GrClearContext(GrColor bg);
void GrClearContextC(GrContext *ctx, GrColor bg);
void GrClearScreen(GrColor bg);

/* ---- styled lines ----------------------------------------------------- */

typedef struct _GR_lineSpec {
    GrColor ls_color;
    int ls_width;             /* 0 and 1: thin */
    int ls_dashcount;         /* 0 or less: solid */
    unsigned char *ls_dashes; /* drawn, skipped, drawn, ...; null: solid */
} GrLineSpec;

void GrCustomLine(int x1, int y1, int x2, int y2, const GrLineSpec *style);
void GrCustomBox(int x1, int y1, int x2, int y2, const GrLineSpec *style);

/* ---- video modes ------------------------------------------------------ */

struct _GR_videoModeExt;

typedef struct _GR_videoMode {
    char present;
    signed char bpp;
    short width, height;
    short mode;
    int lineoffset;
    int privdata;
    struct _GR_videoModeExt *extinfo;
} GrVideoMode;

int GrSetDriver(const char *drvspec);
int GrSetMode(int mode_code, ...);
const GrVideoMode *GrFirstVideoMode(GrFrameMode fmode);
const GrVideoMode *GrNextVideoMode(const GrVideoMode *prev);

/* ---- PNG export ------------------------------------------------------- */

/* 0 when written; -1 with errno saying why. An existing file is replaced
 * whole, its symbolic links followed and its mode and owner kept: by a new
 * file renamed over it, or, for a file with other hard links or a mount
 * point, by writing over it in place, which keeps its inode. */
int GrSaveContextToPng(GrContext *grc, const char *pngfn);

/* ---- vector pictures of the screen ------------------------------------ */

/* While recording is on, what is drawn on the screen is also kept as lines,
 * rectangles and fill patterns; turning it on starts an empty record, and a
 * solid fill of the whole screen starts it afresh. Saving writes the record
 * as an SVG or PDF picture of the screen's size, placed like a PNG save:
 * 0 when written, -1 with errno saying why. Image blits and image fill
 * patterns are not recorded. */
enum { GR_VECTOR_SVG = 1, GR_VECTOR_PDF = 2 };
void GrVectorRecording(int on);
/* How strings of a fixed-width bitmap font drawn left to right are kept:
 * as text, in a monospace outline font scaled to the bitmap font's cells
 * (searchable and selectable in the picture; the default), or as the glyph
 * shapes, pixel for pixel. Other text is always kept as shapes. Applies to
 * what is drawn after the call. */
enum { GR_VECTOR_TEXT_SHAPES = 0, GR_VECTOR_TEXT_TEXT = 1 };
void GrSetVectorText(int how);
int GrSaveScreenToVector(const char *name, int format);

/* ---- keyboard and events --------------------------------------------- */

/* Characters as their codes (Ctrl+letter 1-26, Escape 27); keys that type
 * none as 256 + their PC scan code (Up 328, Down 336, F1 315). */
typedef uint16_t GrKeyType;

typedef struct _GR_event {
    int kind;       /* GR_M_* bits of what happened */
    int x, y;       /* pointer position in the window */
    int buttons;    /* held after the event: 1 left, 2 right, 4 middle, 8/16 wheel */
    int key;        /* key code, or command number */
    int key_state;  /* keyboard state byte: 3 Shift, 4 Ctrl, 8 Alt, ... */
    int delta_time; /* ms since the previous event; -1 for a made-up one */
} GrEvent;

#define GR_M_MOTION 0x001
#define GR_M_LEFT_DOWN 0x002
#define GR_M_LEFT_UP 0x004
#define GR_M_RIGHT_DOWN 0x008
#define GR_M_RIGHT_UP 0x010
#define GR_M_MIDDLE_DOWN 0x020
#define GR_M_MIDDLE_UP 0x040
#define GR_M_KEYPRESS 0x080
#define GR_M_NOWAIT 0x100  /* request flag: do not wait */
#define GR_M_NOPAINT 0x200 /* request flag: no graphics cursor */
#define GR_M_P4_DOWN 0x400
#define GR_M_P4_UP 0x800
#define GR_COMMAND 0x1000
#define GR_M_P5_DOWN 0x2000
#define GR_M_P5_UP 0x4000

GrKeyType GrKeyRead(void);
int GrKeyPressed(void);
int GrKeyStat(void);
/* The classic console keys; conio.h declares them too. */
int kbhit(void);
int getch(void);
/* The next getch gives ch; -1 while a key pushed back still waits. */
int ungetch(int ch);
void GrMouseGetEventT(int flags, GrEvent *event, long timeout);
void GrMouseInitN(int queue_size);
void GrMouseEventEnable(int kbd_enable, int mouse_enable);

#ifdef __cplusplus
}
#endif

/* ---- fonts and text --------------------------------------------------- */

#include "rirfont.h"

#endif /* RIR_H */

/*
 * Short names of the key calls that classic programs often define for
 * themselves: graphics.h includes this header with RIR_CLASSIC_NAMES_ONLY
 * defined and so leaves them out, and a program that includes rir.h itself
 * gets them whatever it included first.
 */
#if !defined(RIR_CLASSIC_NAMES_ONLY) && !defined(RIR_KEY_NAMES)
#define RIR_KEY_NAMES
#ifdef __cplusplus
extern "C" {
#endif
/* GrKeyStat() and GrKeyRead() under shorter names. */
int getkbstat(void);
int getkey(void);
#ifdef __cplusplus
}
#endif
#endif
