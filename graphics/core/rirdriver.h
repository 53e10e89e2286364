/*
 * rirdriver.h - the records for driver writers: frame drivers (one per pixel
 * layout), video drivers with their mode tables, the global driver record,
 * and the internal drawing entry points that drivers and the styled-line
 * engine share.
 *
 * Frame-driver operations trust their callers: coordinates are absolute
 * frame coordinates, already clipped; widths, heights and lengths are at
 * least 1. The drawing operations act on the frame of the current context.
 */
#ifndef RIRDRIVER_H
#define RIRDRIVER_H

#include "rir.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- frame drivers ---------------------------------------------------- */

typedef struct _GR_frameDriver {
    GrFrameMode mode;  /* the frame mode served; the lookup key */
    GrFrameMode rmode; /* displayed frames: the RAM mode with the same layout */
    int is_video;
    int row_align;
    int num_planes;
    int bits_per_pixel;
    int32_t max_plane_size;
    int (*init)(GrVideoMode *md);
    GrColor (*readpixel)(GrFrame *f, int x, int y);
    void (*drawpixel)(int x, int y, GrColor c);
    void (*drawline)(int x, int y, int dx, int dy, GrColor c);
    void (*drawhline)(int x, int y, int w, GrColor c);
    void (*drawvline)(int x, int y, int h, GrColor c);
    void (*drawblock)(int x, int y, int w, int h, GrColor c);
    void (*drawbitmap)(int x, int y, int w, int h, char *bmp, int pitch, int start, GrColor fg,
                       GrColor bg);
    void (*drawpattern)(int x, int y, int w, char patt, GrColor fg, GrColor bg);
    void (*bitblt)(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                   GrColor op);
    void (*bltv2r)(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                   GrColor op);
    void (*bltr2v)(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                   GrColor op);
    GrColor *(*getindexedscanline)(GrFrame *f, int x, int y, int w, int *index);
    void (*putscanline)(int x, int y, int w, const GrColor *scl, GrColor op);
} GrFrameDriver;

extern const GrFrameDriver _GrFrameDriverRAM1;
extern const GrFrameDriver _GrFrameDriverRAM4;
extern const GrFrameDriver _GrFrameDriverRAM8;
extern const GrFrameDriver _GrFrameDriverRAM16;
extern const GrFrameDriver _GrFrameDriverRAM24;
extern const GrFrameDriver _GrFrameDriverRAM32L;
extern const GrFrameDriver _GrFrameDriverRAM32H;
extern const GrFrameDriver _GrFrameDriverWIN32_8; /* the window's bitmap */
extern const GrFrameDriver _GrFrameDriverWIN32_24;

/* Null-terminated; displayed-frame drivers come first. */
extern const GrFrameDriver *const _GrFrameDriverTable[];

const GrFrameDriver *_GrFindFrameDriver(GrFrameMode mode);
const GrFrameDriver *_GrFindRAMframeDriver(GrFrameMode mode);

/* For each write operation 0-3, the 8-bit colour with which it changes nothing. */
extern const int _GrFDdotable8[4];

/* The shared temporary buffer of the scan-line readers and the 1/4-bit blit. */
extern char *_GrTempBuffer;
extern size_t _GrTempBufferBytes;
void *_GrTempBufferAlloc_(size_t size);
void _GrTempBufferFree(void);

void _GrFrDrvPackedBitBltR2R(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w,
                             int h, GrColor op);
void _GrFrDrvGenericBitBlt(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                           GrColor op);
GrColor *_GrFrDrvGenericGetIndexedScanline(GrFrame *f, int x, int y, int w, int *index);
void _GrFrDrvGenericPutScanline(int x, int y, int w, const GrColor *scl, GrColor op);

/* ---- video modes and drivers ------------------------------------------ */

#define GR_VMODEF_LINEAR 1 /* linear frame buffer */
#define GR_VMODEF_MEMORY 8 /* frame in ordinary memory */

typedef struct _GR_videoModeExt {
    GrFrameMode mode;
    GrFrameDriver *drv;
    char *frame;
    unsigned char cprec[3];
    unsigned char cpos[3];
    int flags;
    int (*setup)(GrVideoMode *md, int noclear);
    int (*setvsize)(GrVideoMode *md, int w, int h, GrVideoMode *result);
    int (*scroll)(GrVideoMode *md, int x, int y, int result[2]);
    void (*setbank)(int bank);
    void (*setrwbanks)(int read_bank, int write_bank);
    void (*loadcolor)(int index, int r, int g, int b);
    int LFB_Selector;
} GrVideoModeExt;

typedef struct _GR_videoDriver {
    const char *name;
    int adapter_type;
    struct _GR_videoDriver *parent_driver;
    GrVideoMode *modes;
    int mode_count;
    int (*detect)(void);
    int (*init)(const char *options);
    void (*reset)(void);
    GrVideoMode *(*select_mode)(struct _GR_videoDriver *drv, int w, int h, int bpp, int txt,
                                unsigned int *ep);
    int driver_flags;
} GrVideoDriver;

extern GrVideoDriver _GrDriverMEM;
extern GrVideoDriver _GrVideoDriverWIN32;          /* a window of its own thread */
extern GrVideoDriver *const _GrVideoDriverTable[]; /* null-terminated */

GrVideoMode *_gr_selectmode(GrVideoDriver *drv, int w, int h, int bpp, int txt, unsigned int *ep);
void _GrCloseVideoDriver(void);
int _GrResetColors(void);
void _GrDummyFunction(void);

/* ---- the global driver record ----------------------------------------- */

struct _GR_driverInfo {
    GrVideoDriver *video_driver;
    GrVideoMode *current_mode;
    GrVideoMode actual_mode;
    GrFrameDriver context_frame_driver; /* copy of the current context's driver */
    GrFrameDriver screen_frame_driver;
    GrFrameDriver text_frame_driver;
    int mode_code;
    int default_text_width, default_text_height;
    int default_graphics_width, default_graphics_height;
    GrColor default_text_colors, default_graphics_colors;
    int viewport_x, viewport_y;
    int errors_fatal;
    int restore_mode;
    int split_banks;
    int current_bank;
    void (*mode_set_hook)(void);
    void (*set_bank)(int bank);
    void (*set_rw_banks)(int read_bank, int write_bank);
};

extern struct _GR_driverInfo _GrDriverInfo;
extern const struct _GR_driverInfo *const GrDriverInfo;

/* ---- internal drawing entry points (frame coordinates, no clipping) ---- */

void _GrPatternFilledPlot(int x, int y, GrPatternSpec *p);
void _GrPatternFilledLine(int x, int y, int dx, int dy, GrPatternSpec *p);
void _GrFillPatternExt(int x, int y, int sx, int sy, int w, GrPatternSpec *p);
void _GrFillPattern(int x, int y, int w, GrPatternSpec *p);
void _GrFillPatternedScanLine(int x, int y, int w, GrPatternSpec *p);

/* A filler paints the pixels that the styled-line engine chooses. */
typedef union _GR_fillArg {
    GrColor color;
    GrPatternSpec *pattern;
} GrFillArg;

typedef struct _GR_filler {
    void (*pixel)(int x, int y, GrFillArg arg);
    void (*line)(int x, int y, int dx, int dy, GrFillArg arg);
    void (*scan)(int x, int y, int w, GrFillArg arg);
} GrFiller;

extern const GrFiller _GrSolidFiller;   /* arg.color: the current frame driver */
extern const GrFiller _GrPatternFiller; /* arg.pattern */

void _GrDrawCustomPolygon(int n, const int points[][2], const GrLineSpec *style,
                          const GrFiller *filler, GrFillArg arg, int closed, int circle);
/* Fills a convex polygon, boundary included, given in context coordinates. */
void _GrScanConvexPoly(int n, const int points[][2], const GrFiller *filler, GrFillArg arg);

/* ---- curved shapes and general polygons ------------------------------- */

/* Fills any polygon (context coordinates) by the even-odd rule, boundary
 * included. */
void _GrScanPolygon(int n, const int points[][2], const GrFiller *filler, GrFillArg arg);

#define GR_MAX_ELLIPSE_RADIUS 32768
/* The boundary pixels of the ellipse arc with radii rx, ry from angle start
 * to end (degrees, counter-clockwise from three o'clock, taken modulo 360, so
 * an end below the start goes on through 0; an end 360 or more above the
 * start gives the whole ellipse), relative to the centre with y downwards, in
 * order, each once. Writes at most max points and gives the number of points
 * of the arc. */
int _GrGenerateEllipseArc(int rx, int ry, int start, int end, int (*points)[2], int max);

/* ---- input ------------------------------------------------------------ */

/* The mouse record: input state (0 never initialised, 1 to be initialised
 * again, 2 initialised), the event queue, the pointer, and the function that
 * GrSetMode calls before it installs a new mode. */
struct _GR_mouseInfo {
    int msstatus;
    GrEvent *queue;
    int qsize, qlength, qread, qwrite;
    int xpos, ypos;
    int xmin, ymin, xmax, ymax;
    int spmult, spdiv, thresh, accel;
    int moved;
    int displayed;
    void (*modechange)(void);
};

extern struct _GR_mouseInfo _GrMouseInfo;

void _GrUpdateInputs(void);
int _GrKeyPressed(void);
int _GrIsKbdEnabled(void);
int _GrKeyStat(void);
/* The window's pointer and held buttons (1 left, 2 right, 4 middle), with
 * the input waiting taken in first; 0, and nothing written, when no window
 * with a mouse takes input. */
int _GrMousePointer(int *x, int *y, int *buttons);
/* Moves the window's pointer there, when there is one. */
void _GrMouseMoveTo(int x, int y);
/* The last key press that reached the program, read or not: with a window
 * the last that arrived, without one the last read; 0 before any. */
GrKeyType _GrLastKeyPressed(void);
/* The refresh rate in hertz of the display that the window shows on; 0
 * when no window takes input or the display does not tell. */
int _GrWindowRefreshRate(void);

/* ---- sound ------------------------------------------------------------ */

/* Plays a square wave of this frequency until called again; 0 is silence.
 * Silent where no sound device can be had. */
void _GrSpeakerTone(unsigned hertz);

/* Called before a key read or key test and before the screen is saved, so
 * that a layer that draws text on the screen later than it was written
 * (the BGI console) can bring the screen up to date, as a terminal shows
 * its output before it waits for input. Null when no such layer runs. */
extern void (*_GrScreenSyncHook)(void);

#ifdef __cplusplus
}
#endif

#endif /* RIRDRIVER_H */
