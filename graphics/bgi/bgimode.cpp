/*
 * BGI modes and state: the interface's globals, the list of modes the
 * display offers (BGI modes 4 and up), initgraph/setgraphmode/closegraph,
 * the defaults that every mode set restores, the pending error code, pages
 * (the second one lies below the first on a virtual screen twice as high),
 * and the screen queries.
 *
 * The mode list is built once, on first need, and lives for the whole run.
 */
#include "bgistate.h"
#include "classicvga.h"
#include "consolestreams.h"

#include <cstdlib>
#include <cstring>

// Nonzero from a successful initgraph until closegraph; graphresult reports -1 while it is zero.
int __gr_INIT = 0;
// Pending error code: graphresult returns and clears it, and initgraph and graphdefaults start it
// at 0.
int __gr_Result = 0;
int __gr_Mode = 0;
// 1 while the mode list is being built, afterwards 3 plus the number of listed modes.
int __gr_MaxMode = 0;
// Modes sorted ascending by compare_modes; the head is BGI mode 4.
struct __gr_BGImode *__gr_Modes = nullptr;
int __gr_ADAPTER = 0;
// Size and colours of mode 3, set through set_BGI_mode_whc.
int __gr_BGI_w = 640, __gr_BGI_h = 480, __gr_BGI_c = 16;
// Page count, kept at 1 or 2.
int __gr_BGI_p = 1;
// Row offset of the active page: 0 for page 0, the mode height for page 1.
int __gr_Y_page_offs = 0;
// Viewport corners in page coordinates; the page offset is added only when the clip box is set.
int __gr_vpl = 0, __gr_vpt = 0, __gr_vpr = 0, __gr_vpb = 0;
int __gr_clip = 1;
int __gr_Xasp = 10000, __gr_Yasp = 10000;
int __gr_TextLineStyle = 0;
void (*__gr_initgraph_hook)(int *, int *, const char *) = nullptr;
void (*__gr_closegraph_hook)(void) = nullptr;
// Copy of the driver path that initgraph returns.
char __gr_BGICHR[__GR_BGICHR_SIZE];

namespace {

// Set once the mode list is built and never cleared, so the list is built a single time.
int DidInit = 0;

/* Orders modes by colour count, then area, then width. */
int compare_modes(const __gr_BGImode &a, const __gr_BGImode &b) {
    auto key = [](const __gr_BGImode &m) {
        struct {
            long long colors, area, width;
        } k = {m.colors, static_cast<long long>(m.width) * m.height, m.width};
        return k;
    };
    auto ka = key(a), kb = key(b);
    if (ka.colors != kb.colors) return ka.colors < kb.colors ? -1 : 1;
    if (ka.area != kb.area) return ka.area < kb.area ? -1 : 1;
    if (ka.width != kb.width) return ka.width < kb.width ? -1 : 1;
    return 0;
}

/* Inserts a new entry in order, or frees it when its equal is listed. */
void insert_mode(__gr_BGImode *entry) {
    // Walking a pointer to the link lets an insertion at the head and one mid-list share the same
    // code.
    __gr_BGImode **link = &__gr_Modes;
    for (; *link; link = &(*link)->next) {
        int order = compare_modes(**link, *entry);
        // An entry equal in colours, area and width is freed, so the list holds no such
        // duplicates.
        if (order == 0) {
            std::free(entry);
            return;
        }
        // Stops at the first larger entry; the new one is linked in before it.
        if (order > 0) break;
    }
    entry->next = *link;
    *link = entry;
}

int count_modes() {
    int n = 0;
    for (const __gr_BGImode *m = __gr_Modes; m; m = m->next) ++n;
    return n;
}

// Mode 4 maps to the head and mode n to the entry n - 4 places on, e.g. mode 6 to the third; below
// 4 or past the end gives null.
const __gr_BGImode *mode_entry(int mode) {
    if (mode < 4) return nullptr;
    const __gr_BGImode *m = __gr_Modes;
    for (int i = 4; m && i < mode; ++i) m = m->next;
    return m;
}

/* Shared by getmodemaxcolor, getmodemaxx and getmodemaxy. */
template <int __gr_BGImode::*Field> int mode_maximum(int mode) {
    if (!bgi::initialised()) return -1;
    __gr_set_up_modes();
    const __gr_BGImode *m = mode_entry(mode);
    if (!m) {
        __gr_Result = -10;
        return -1;
    }
    // Field minus one, so a 640-wide mode reports 639 and a 16-colour mode 15; modes 0 to 3 and
    // unlisted ones set -10 and give -1.
    return m->*Field - 1;
}

bool valid_page(int p) {
    if (!bgi::initialised()) return false;
    // With classic VGA emulation in use its own page count applies, otherwise __gr_BGI_p.
    const int pages = bgi::vga::in_use() ? bgi::vga::pages() : __gr_BGI_p;
    if (p < 0 || p >= pages) {
        __gr_Result = -11;
        return false;
    }
    return true;
}

} // namespace

extern "C" {

void __gr_set_up_modes(void) {
    if (DidInit) return;
    // Set before the mode switch and enumeration; the final count is stored only when the list is
    // complete.
    __gr_MaxMode = 1;
    GrSetMode(GrDriverInfo->mode_code);
    const GrVideoDriver *drv = GrDriverInfo->video_driver;
    // No video driver gives -1, adapter type 4 is recorded as 0, any other type as it is.
    __gr_ADAPTER = !drv ? -1 : drv->adapter_type == 4 ? 0 : drv->adapter_type;
    for (int fmode = GR_firstGraphicsFrameMode; fmode <= GR_lastGraphicsFrameMode; ++fmode) {
        for (const GrVideoMode *vm = GrFirstVideoMode(static_cast<GrFrameMode>(fmode)); vm;
             vm = GrNextVideoMode(vm)) {
            auto *entry = static_cast<__gr_BGImode *>(std::malloc(sizeof(__gr_BGImode)));
            // A failed allocation only leaves that mode out of the list.
            if (!entry) continue;
            entry->width = vm->width;
            entry->height = vm->height;
            // The depth is capped at 24 bits so the shift stays within int: a 32-bit mode lists
            // 16777216 colours.
            entry->colors = 1 << std::min<int>(vm->bpp, 24);
            entry->next = nullptr;
            insert_mode(entry);
        }
    }
    // Modes 1 to 3 are fixed (1 and 2 set library modes 7 and 8, 3 the custom size), so listed
    // modes are numbered from 4.
    __gr_MaxMode = 3 + count_modes();
    DidInit = 1;
}

int getmaxmode(void) {
    // With classic VGA emulation active only its modes count, up to VGAHI.
    if (__gr_INIT && bgi::vga::in_use()) return VGAHI;
    __gr_set_up_modes();
    return __gr_MaxMode;
}

// The driver argument is ignored; the low end is always 0.
void __gr_getmoderange(int, int *lo, int *hi) {
    *lo = 0;
    __gr_set_up_modes();
    *hi = __gr_MaxMode;
}

void getmoderange(int driver, int *lo, int *hi) {
    __gr_getmoderange(driver, lo, hi);
}

// Writes w, h and c only on success; a 0 return leaves them untouched.
int __gr_getmode_whc(int mode, int *w, int *h, int *c) {
    const __gr_BGImode *m = mode_entry(mode);
    if (!m) return 0;
    *w = m->width;
    *h = m->height;
    *c = m->colors;
    return 1;
}

int __gr_getmodemaxcolor(int mode) {
    return mode_maximum<&__gr_BGImode::colors>(mode);
}

int getmodemaxcolor(int mode) {
    return __gr_getmodemaxcolor(mode);
}

int __gr_getmodemaxx(int mode) {
    return mode_maximum<&__gr_BGImode::width>(mode);
}

int getmodemaxx(int mode) {
    return __gr_getmodemaxx(mode);
}

int getmodemaxy(int mode) {
    return mode_maximum<&__gr_BGImode::height>(mode);
}

void __gr_set_BGI_mode_pages(int p) {
    // Any count of 2 or more becomes 2, anything else 1.
    __gr_BGI_p = p >= 2 ? 2 : 1;
}

void set_BGI_mode_pages(int p) {
    __gr_set_BGI_mode_pages(p);
}

int __gr_get_BGI_mode_pages(void) {
    return __gr_BGI_p;
}

int get_BGI_mode_pages(void) {
    return __gr_get_BGI_mode_pages();
}

// Stores the custom size as mode 3 on a single page and fills in DETECT and 3, so passing these to
// initgraph selects it.
void set_BGI_mode_whc(int *gd, int *gm, int width, int height, int colors) {
    __gr_set_BGI_mode_pages(1);
    __gr_BGI_w = width;
    __gr_BGI_h = height;
    __gr_BGI_c = colors;
    *gd = DETECT;
    *gm = 3;
}

// Adapter types 0 to 3 are renumbered; any other value passes through unchanged.
int __gr_adaptcnv(int adapter) {
    switch (adapter) {
    case 0:
        return 9;
    case 1:
        return 3;
    case 2:
        return 7;
    case 3:
        return 6;
    default:
        return adapter;
    }
}

// A hook, when installed, replaces the built-in start and turns classic VGA off; otherwise a first
// call builds the mode list, picks VGA emulation from the driver, and falls back to mode 0 for a
// non-DETECT driver or an out-of-range mode.
void __gr_initgraph(int *graphdriver, int *graphmode, const char *path) {
    __gr_Result = 0;
    if (__gr_initgraph_hook) {
        bgi::vga::use(false);
        __gr_initgraph_hook(graphdriver, graphmode, path);
        if (__gr_Result != 0) {
            __gr_INIT = 0;
            return;
        }
    } else if (!__gr_INIT) {
        __gr_set_up_modes();
        if (__gr_Result != 0) return;
        bgi::vga::use(bgi::vga::asked(*graphdriver));
        if (bgi::vga::in_use()) {
            if (*graphdriver == DETECT) *graphmode = VGAHI;
            if (!bgi::vga::has_mode(*graphmode)) {
                *graphdriver = __gr_Result = grInvalidMode;
                return;
            }
        } else if (*graphdriver != DETECT || *graphmode < 0 || *graphmode > __gr_MaxMode) {
            *graphmode = 0;
        }
        // Set before setgraphmode, which starts with the bgi::initialised() check, and cleared
        // again if setting the mode fails.
        __gr_INIT = 1;
        setgraphmode(*graphmode);
        if (__gr_Result != 0) {
            __gr_INIT = 0;
            return;
        }
    }
    if (bgi::vga::in_use()) {
        *graphdriver = VGA;
        *graphmode = __gr_Mode;
        return;
    }
    *graphdriver = *graphmode != 0 ? DETECT : __gr_adaptcnv(__gr_ADAPTER);
}

char *initgraph(int *graphdriver, int *graphmode, const char *pathtodriver) {
    __gr_initgraph(graphdriver, graphmode, pathtodriver);
    if (__gr_INIT && __gr_Result == 0) {
        bgi::take_graph_buffer();
        bgi::console_begin();
    }
    // A null path is copied as empty and a long one is cut to fit the buffer; the buffer is
    // returned even when starting failed.
    const char *path = pathtodriver ? pathtodriver : "";
    const size_t n = std::min(std::strlen(path), sizeof __gr_BGICHR - 1);
    std::memcpy(__gr_BGICHR, path, n);
    __gr_BGICHR[n] = '\0';
    return __gr_BGICHR;
}

void setgraphmode(int mode) {
    if (!bgi::initialised()) return;
    // An invalid VGA mode returns before console_end, so the console is left as it was.
    if (bgi::vga::in_use() && !bgi::vga::has_mode(mode)) {
        __gr_Result = -10;
        return;
    }
    bgi::console_end();
    if (bgi::vga::in_use()) {
        bgi::vga::set_mode(mode);
    } else if (mode == 1) {
        GrSetMode(7);
    } else if (mode == 2) {
        GrSetMode(8);
    } else {
        int w, h, c;
        if (mode == 3) {
            w = __gr_BGI_w;
            h = __gr_BGI_h;
            c = __gr_BGI_c;
        } else if (mode == 0) {
            w = GrDriverInfo->default_graphics_width;
            h = GrDriverInfo->default_graphics_height;
            c = static_cast<int>(GrDriverInfo->default_graphics_colors);
        } else if (mode > __gr_MaxMode || !__gr_getmode_whc(mode, &w, &h, &c)) {
            __gr_Result = -10;
            bgi::console_begin();
            return;
        }
        if (__gr_BGI_p <= 1) {
            GrSetMode(9, w, h, c);
        } else {
            __gr_BGI_p = 2;
            // Two pages need a virtual screen twice the mode height; if the driver gives less,
            // only one page is kept.
            GrSetMode(11, w, h, c, w, bgi::saturate(2 * int64_t{h}));
            if (GrDriverInfo->actual_mode.height < 2 * bgi::mode_height()) __gr_BGI_p = 1;
        }
    }
    // Mode number is recorded before graphdefaults, which reads the new mode size, and the screen
    // is cleared after.
    __gr_Mode = mode;
    bgi::forget_palette_changes();
    graphdefaults();
    GrClearScreen(0);
    bgi::console_begin();
}

int getgraphmode(void) {
    return bgi::initialised() ? __gr_Mode : -1;
}

void __gr_restorecrtmode(void) {
    GrSetMode(1);
}

void restorecrtmode(void) {
    bgi::console_end();
    __gr_restorecrtmode();
}

void closegraph(void) {
    bgi::console_end();
    bgi::give_back_graph_buffer();
    // The palette is restored only if graphics was started.
    if (__gr_INIT) bgi::restore_default_palette();
    if (__gr_closegraph_hook) {
        __gr_closegraph_hook();
        // Hooks are cleared so the next initgraph takes the built-in path.
        __gr_initgraph_hook = nullptr;
        __gr_closegraph_hook = nullptr;
    } else {
        __gr_restorecrtmode();
    }
    __gr_INIT = 0;
}

void __gr_set_libbgi_init_hooks(void (*init)(int *, int *, const char *), void (*close)(void)) {
    __gr_initgraph_hook = init;
    __gr_closegraph_hook = close;
}

void graphdefaults(void) {
    // Colours, position and write mode are reset even when graphics is not started; the rest needs
    // a mode.
    __gr_Result = 0;
    __gr_X = __gr_Y = 0;
    __gr_color = __gr_colorfill = static_cast<GrColor>(__gr_White());
    __gr_colorbg = 0;
    __gr_WR = 0;
    if (!bgi::initialised()) return;

    GrSetContext(nullptr);
    GrSetViewport(0, 0);
    const int w = bgi::mode_width(), h = bgi::mode_height();
    __gr_Y_page_offs = 0;
    __gr_vpl = __gr_vpt = 0;
    __gr_vpr = w - 1;
    __gr_vpb = h - 1;
    __gr_clip = 1;
    __gr_Xasp = 10000;
    // Yasp = width * 30000 / (4 * height): 640 x 480 gives 10000, 640 x 350 gives 13714.
    __gr_Yasp = h > 0 ? static_cast<int>(int64_t{w} * 30000 / (int64_t{h} * 4)) : 10000;

    __gr_lstyle = 0;
    __gr_Line.ls_width = 1;
    __gr_Line.ls_dashcount = 0;
    __gr_Line.ls_dashes = nullptr;

    __gr_fpatno = SOLID_FILL;
    __gr_fillpattern.bitmap.ps_ispixmap = 0;
    __gr_fillpattern.bitmap.ps_height = 8;
    __gr_fillpattern.bitmap.ps_bits = reinterpret_cast<char *>(__gr_fpatterns[SOLID_FILL]);
    __gr_fillpattern.bitmap.ps_fgcolor = __gr_color;
    __gr_fillpattern.bitmap.ps_bgcolor = __gr_colorbg;

    __gr_TextLineStyle = 0;
    bgi::restore_default_palette();
}

int __gr_graphresult(void) {
    // Reports -1 when not started; the pending code is cleared either way.
    const int result = __gr_INIT ? __gr_Result : -1;
    __gr_Result = 0;
    return result;
}

int graphresult(void) {
    return __gr_graphresult();
}

int getmaxx(void) {
    return bgi::mode_width() - 1;
}

int getmaxy(void) {
    return bgi::mode_height() - 1;
}

int __gr_White(void) {
    // At 256 colours or fewer the palette index WHITE is used; otherwise the library's white, or
    // GrWhite() when that is GrColorNone.
    if (GrColorInfo->color_count <= 256) return WHITE;
    const GrColor white = GrColorInfo->white;
    return static_cast<int>(white == GrColorNone ? GrWhite() : white);
}

void getaspectratio(int *x, int *y) {
    *x = __gr_Xasp;
    *y = __gr_Yasp;
}

void setaspectratio(int x, int y) {
    __gr_Xasp = x;
    __gr_Yasp = y;
}

void __gr_Reset_ClipBox(void) {
    // With clipping on, the viewport shifted down by the page offset; otherwise the whole active
    // page.
    if (__gr_clip)
        GrSetClipBox(__gr_vpl, bgi::add(__gr_vpt, __gr_Y_page_offs), __gr_vpr,
                     bgi::add(__gr_vpb, __gr_Y_page_offs));
    else
        GrSetClipBox(0, __gr_Y_page_offs, getmaxx(), bgi::add(__gr_Y_page_offs, getmaxy()));
}

void __gr_setactivepage(int p) {
    if (!valid_page(p)) return;
    // Page 1 starts one mode height down, below page 0.
    __gr_Y_page_offs = p == 0 ? 0 : bgi::mode_height();
    if (__gr_clip)
        GrSetClipBox(__gr_vpl, bgi::add(__gr_vpt, __gr_Y_page_offs), __gr_vpr,
                     bgi::add(__gr_vpb, __gr_Y_page_offs));
    else
        GrResetClipBox();
}

void setactivepage(int p) {
    __gr_setactivepage(p);
}

int __gr_getactivepage(void) {
    if (!bgi::initialised()) return 0;
    // 1 when the active page is the lower one.
    return __gr_Y_page_offs != 0;
}

int getactivepage(void) {
    return __gr_getactivepage();
}

void __gr_setvisualpage(int p) {
    if (!valid_page(p)) return;
    // Showing page 1 scrolls the visible viewport down by one mode height.
    GrSetViewport(0, p == 0 ? 0 : bgi::mode_height());
}

void setvisualpage(int p) {
    __gr_setvisualpage(p);
}

int __gr_getvisualpage(void) {
    if (!bgi::initialised()) return 0;
    return GrDriverInfo->viewport_y != 0;
}

int getvisualpage(void) {
    return __gr_getvisualpage();
}

void __gr_setrgbcolor(int r, int g, int b) {
    // In 64 bits: a shift of a wide component may reach 32.
    const auto &ci = *GrColorInfo;
    const auto component = [&ci](int v, int i) {
        // Each component is masked and shifted into place in 64 bits; the & 63 keeps the shift
        // counts in range.
        return uint64_t{static_cast<GrColor>(v) & ci.mask[i]} << (ci.shift[i] & 63);
    };
    const uint64_t packed = component(r, 0) | component(g, 1) | component(b, 2);
    // The packed value is shifted down by the colour format's norm.
    __gr_color = static_cast<GrColor>(packed >> (ci.norm & 63));
}

void setrgbcolor(int r, int g, int b) {
    __gr_setrgbcolor(r, g, b);
}

int __gr_installbgidriver(const char *, int (*)(void)) {
    // Installing a driver is never supported; the result is always -11.
    return -11;
}

int installbgidriver(const char *name, int (*detect)(void)) {
    return __gr_installbgidriver(name, detect);
}

} // extern "C"
