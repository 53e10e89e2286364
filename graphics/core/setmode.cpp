/*
 * GrSetMode: turns one of thirty mode codes into a request (text or
 * graphics, size, depth, no-clear, virtual size), lets the installed video
 * driver pick a mode and set it up, builds the screen context over the
 * mode's frame memory, installs it as the current context and resets the
 * colour table. A mode whose set-up fails is dropped for the rest of the run
 * and the search goes on among the others.
 *
 * Failures end the program with "GrSetMode: <reason>" while errors are
 * fatal (the default); otherwise GrSetMode gives 0.
 */
#include "driverinfo.h"
#include "rirdriver.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// How a code gets its width and height: from the rule's own numbers, from the driver's default
// text or graphics size, or from the next two int arguments.
enum class Size { fixed, default_text, default_graphics, arguments };
// How a code gets its depth: from a default colour count or a colour-count argument (both turned
// into bits by bits_for_colors), or from a bits-per-pixel argument taken as it stands.
enum class Depth { default_text_colors, default_graphics_colors, colors_argument, bpp_argument };

// One row for each base code. decode reads the variable arguments in a fixed order: width and
// height, then colours or bpp, then the virtual width and height.
struct CodeRule {
    bool text;
    Size size;
    int width, height; /* for Size::fixed */
    Depth depth;
    bool virtual_size;
};

// Codes 0-11 and 24-26; codes 12-23 and 27-29 are the same with no-clear.
constexpr CodeRule code_rules[] = {
    {true, Size::fixed, 80, 25, Depth::default_text_colors, false},
    {true, Size::default_text, 0, 0, Depth::default_text_colors, false},
    {true, Size::arguments, 0, 0, Depth::default_text_colors, false},
    {true, Size::fixed, 200, 80, Depth::default_text_colors, false},
    {false, Size::fixed, 320, 200, Depth::default_graphics_colors, false},
    {false, Size::default_graphics, 0, 0, Depth::default_graphics_colors, false},
    {false, Size::arguments, 0, 0, Depth::default_graphics_colors, false},
    {false, Size::fixed, 800, 600, Depth::default_graphics_colors, false},
    {false, Size::fixed, 4096, 4096, Depth::default_graphics_colors, false},
    {false, Size::arguments, 0, 0, Depth::colors_argument, false},
    {true, Size::arguments, 0, 0, Depth::colors_argument, false},
    {false, Size::arguments, 0, 0, Depth::colors_argument, true},
    {false, Size::arguments, 0, 0, Depth::bpp_argument, false},
    {true, Size::arguments, 0, 0, Depth::bpp_argument, false},
    {false, Size::arguments, 0, 0, Depth::bpp_argument, true},
};

// What the driver is asked for. vwidth and vheight stay 0 unless the rule has a virtual size, and
// noclear is passed on to the mode's setup.
struct Request {
    bool text;
    int width, height, bpp;
    int noclear;
    int vwidth, vheight;
};

// The smallest depth whose colour count reaches c.
int bits_for_colors(GrColor c) {
    // A count of 0 gives depth 0. Otherwise the loop stops at the first power of two that reaches
    // c: 256 gives 8 and 257 gives 9. A count above 2^31 falls through to 32.
    if (c == 0) return 0;
    for (int b = 1; b < 32; ++b)
        if (c <= (1u << b)) return b;
    return 32;
}

// noclear is set before the range check, so an out-of-range code still sets it but gets null.
// Codes 0-23 map to rows 0-11, and codes 24-29 to rows 12-14: code 14 is row 2 with no-clear, and
// code 28 is row 13 with no-clear.
const CodeRule *rule_for(int code, int &noclear) {
    noclear = (code >= 12 && code <= 23) || code >= 27;
    if (code < 0 || code > 29) return nullptr;
    if (code < 24) return &code_rules[code % 12];
    return &code_rules[12 + (code - 24) % 3];
}

// Every va_arg reads an int, so the caller must pass ints in exactly the order the rule consumes
// them. Passing a different type or too few arguments is undefined.
Request decode(const CodeRule &rule, int noclear, std::va_list &args) {
    const _GR_driverInfo &di = _GrDriverInfo;
    Request rq = {rule.text, rule.width, rule.height, 0, noclear, 0, 0};
    switch (rule.size) {
    case Size::fixed:
        break;
    case Size::default_text:
        rq.width = di.default_text_width;
        rq.height = di.default_text_height;
        break;
    case Size::default_graphics:
        rq.width = di.default_graphics_width;
        rq.height = di.default_graphics_height;
        break;
    case Size::arguments:
        rq.width = va_arg(args, int);
        rq.height = va_arg(args, int);
        break;
    }
    switch (rule.depth) {
    case Depth::default_text_colors:
        rq.bpp = bits_for_colors(di.default_text_colors);
        break;
    case Depth::default_graphics_colors:
        rq.bpp = bits_for_colors(di.default_graphics_colors);
        break;
    case Depth::colors_argument:
        rq.bpp = bits_for_colors(va_arg(args, int));
        break;
    case Depth::bpp_argument:
        rq.bpp = va_arg(args, int);
        break;
    }
    if (rule.virtual_size) {
        rq.vwidth = va_arg(args, int);
        rq.vheight = va_arg(args, int);
    }
    return rq;
}

constexpr const char *no_driver = "could not find suitable video driver";

// The driver is closed before the message is printed. The extra hint is chosen by comparing
// pointers, so only the no_driver constant gets it, not an equal string.
int fail(const char *reason) {
    if (_GrDriverInfo.errors_fatal) {
        _GrDriverInfo.restore_mode = 1;
        _GrCloseVideoDriver();
        std::fprintf(stderr, "GrSetMode: %s\n", reason);
        if (reason == no_driver)
            std::fprintf(stderr, "(to draw without a window, set RIR20DRV=memory: keys are "
                                 "then read from standard input)\n");
        std::exit(1);
    }
    return 0;
}

// Lays the operations that `own` has over `dst`; counts them with init.
template <auto... Ops> int overlay(GrFrameDriver &dst, const GrFrameDriver &own) {
    // The fold copies each non-null operation of `own` into `dst`. The count is the number of
    // copied operations plus one for init.
    int present = own.init ? 1 : 0;
    ((own.*Ops ? (dst.*Ops = own.*Ops, ++present) : 0), ...);
    return present;
}

constexpr auto overlay_operations =
    overlay<&GrFrameDriver::readpixel, &GrFrameDriver::drawpixel, &GrFrameDriver::drawline,
            &GrFrameDriver::drawhline, &GrFrameDriver::drawvline, &GrFrameDriver::drawblock,
            &GrFrameDriver::drawbitmap, &GrFrameDriver::drawpattern, &GrFrameDriver::bitblt,
            &GrFrameDriver::bltv2r, &GrFrameDriver::bltr2v, &GrFrameDriver::getindexedscanline,
            &GrFrameDriver::putscanline>;
// The 13 operations listed in overlay_operations plus init. A driver with all 14 is used alone.
constexpr int all_operations = 14;

// Another driver's operations may be laid over the standard ones only when the layouts agree. For
// example, an own row_align of 4 fits a standard one of 8, because 8 % 4 == 0.
bool fits_standard(const GrFrameDriver &own, const GrFrameDriver &std_drv) {
    return own.mode == std_drv.mode && (own.is_video != 0) == (std_drv.is_video != 0) &&
           own.row_align > 0 && std_drv.row_align % own.row_align == 0 &&
           own.num_planes == std_drv.num_planes && own.max_plane_size >= std_drv.max_plane_size &&
           own.bits_per_pixel == std_drv.bits_per_pixel;
}

// The frame driver of a graphics mode: the standard one of its format, with
// the operations of the mode's own driver (if any) laid over it.
bool choose_frame_driver(const GrVideoModeExt &ext, GrFrameDriver &out) {
    const GrFrameDriver *standard = _GrFindFrameDriver(ext.mode);
    if (!ext.drv) {
        if (standard) out = *standard;
        return standard != nullptr;
    }
    // merged starts from a blank driver when the format has no standard one, so the count can
    // still reach 14.
    GrFrameDriver merged = standard ? *standard : GrFrameDriver{};
    if (overlay_operations(merged, *ext.drv) == all_operations) {
        out = *ext.drv;
        return true;
    }
    if (!standard) return false;
    // When the layouts disagree, the mode's own operations are dropped and only the standard
    // driver is used.
    if (fits_standard(*ext.drv, *standard)) {
        if (ext.drv->init) merged.init = ext.drv->init;
        out = merged;
    } else {
        out = *standard;
    }
    return true;
}

bool build_screen_context(const GrVideoMode &md, const GrFrameDriver &fd, GrContext &ctx) {
    ctx = GrContext{};
    const GrVideoModeExt &ext = *md.extinfo;
    GrFrame &f = ctx.gc_frame;
    // With a linear frame, all four plane bases point at the one frame.
    if (ext.flags & GR_VMODEF_LINEAR) {
        for (char *&base : f.gf_baseaddr) base = ext.frame;
        f.gf_selector = static_cast<short>(ext.LFB_Selector);
    } else {
        // The plane size is computed in 64 bits, because height times line offset can overflow an
        // int.
        long long plane = static_cast<long long>(md.height) * md.lineoffset;
        bool aligned = fd.row_align > 0 && md.lineoffset % fd.row_align == 0;
        if (plane > fd.max_plane_size || !aligned) return false;
        if (ext.flags & GR_VMODEF_MEMORY) {
            if (!ext.frame) return false;
            // For a 4-bpp memory frame, the planes lie one after another, plane bytes apart. Any
            // other depth has all four bases at the start of the frame.
            for (int i = 0; i < 4; ++i)
                f.gf_baseaddr[i] = ext.frame + (md.bpp == 4 ? i * plane : 0);
        } else {
            // Without a bank switch, only the first 64 KB of a banked frame can be reached, so a
            // larger plane drops the mode.
            if (!ext.setbank && plane > 65536) return false;
            for (char *&base : f.gf_baseaddr) base = ext.frame;
        }
    }
    f.gf_onscreen = 1;
    f.gf_lineoffset = md.lineoffset;
    // The frame points at the shared screen_frame_driver rather than at fd. This lets
    // _GrCloseVideoDriver cut off sub-contexts by replacing that one driver.
    f.gf_driver = &_GrDriverInfo.screen_frame_driver;
    ctx.gc_xmax = ctx.gc_xcliphi = md.width - 1;
    ctx.gc_ymax = ctx.gc_ycliphi = md.height - 1;
    return true;
}

// Sets up the working copy of a chosen mode; false drops the mode.
bool set_up(GrVideoMode &working, const Request &rq, GrFrameDriver &fd, GrContext &ctx) {
    const GrVideoModeExt *ext = working.extinfo;
    if (!ext) return false;
    // A text mode needs no frame driver or context here. A missing setup counts as success.
    if (rq.text) return !ext->setup || ext->setup(&working, rq.noclear);
    if (!choose_frame_driver(*ext, fd)) return false;
    if (ext->setup && !ext->setup(&working, rq.noclear)) return false;
    return build_screen_context(working, fd, ctx);
}

// Enlarges a graphics mode to the asked virtual size where the driver can
// scroll; falls back to the physical size when that does not work out.
void apply_virtual_size(GrVideoMode &working, const GrVideoMode &chosen, const Request &rq,
                        const GrFrameDriver &fd, GrContext &ctx) {
    const GrVideoModeExt &ext = *working.extinfo;
    // Nothing to do when the mode already covers the virtual size, or when the driver lacks either
    // setvsize or scroll.
    if ((working.width >= rq.vwidth && working.height >= rq.vheight) || !ext.setvsize ||
        !ext.scroll)
        return;
    // The size is clamped because the mode stores it as a short: a vwidth of 40000 becomes 32767.
    int w = std::min<int>(std::max<int>(working.width, rq.vwidth), SHRT_MAX);
    int h = std::min<int>(std::max<int>(working.height, rq.vheight), SHRT_MAX);
    working.width = static_cast<short>(w);
    working.height = static_cast<short>(h);
    if (ext.setvsize(&working, w, h, &working) && build_screen_context(working, fd, ctx)) return;
    // On failure, the physical mode is restored and its context rebuilt, then setup is run again.
    // The results of these calls are not checked.
    working = chosen;
    build_screen_context(working, fd, ctx);
    if (ext.setup) ext.setup(&working, rq.noclear);
}

void set_banking(const GrVideoMode &working, bool text) {
    _GR_driverInfo &di = _GrDriverInfo;
    // The bank state starts from the no-bank stubs with no bank selected, so text modes keep
    // exactly this state.
    di.current_bank = -1;
    di.split_banks = 0;
    di.set_bank = rir::no_bank;
    di.set_rw_banks = rir::no_rw_banks;
    if (text) return;
    const GrVideoModeExt &ext = *working.extinfo;
    if (ext.setbank) di.set_bank = ext.setbank;
    if (ext.setrwbanks) {
        di.set_rw_banks = ext.setrwbanks;
        di.split_banks = 1;
    }
    // split_banks is also set when the whole frame fits in one 64 KB bank.
    if (static_cast<long long>(working.height) * working.lineoffset <= 65536) di.split_banks = 1;
}

} // namespace

extern "C" int GrSetMode(int mode_code, ...) {
    _GR_driverInfo &di = _GrDriverInfo;
    // The first call installs a driver from RIR20DRV, or by detection when that variable is unset.
    if (!di.video_driver && !GrSetDriver(nullptr)) return fail(no_driver);

    int noclear;
    const CodeRule *rule = rule_for(mode_code, noclear);
    if (!rule) return fail("unknown video mode");
    std::va_list args;
    va_start(args, mode_code);
    const Request rq = decode(*rule, noclear, args);
    va_end(args);

    GrVideoDriver *drv = di.video_driver;
    GrVideoMode *chosen;
    GrVideoMode working;
    GrFrameDriver fd{};
    GrContext ctx{};
    // Each mode whose setup fails gets present = 0 in the driver's table. Selection skips it from
    // then on, so the loop ends either with a mode that set up or with no mode left.
    for (;;) {
        chosen = drv->select_mode
                     ? drv->select_mode(drv, rq.width, rq.height, rq.bpp, rq.text, nullptr)
                     : _gr_selectmode(drv, rq.width, rq.height, rq.bpp, rq.text, nullptr);
        if (!chosen) return fail("could not find suitable video mode");
        // Setup and the virtual size work on a copy. The table entry stays unchanged and is kept
        // as current_mode.
        working = *chosen;
        if (set_up(working, rq, fd, ctx)) break;
        chosen->present = 0;
    }
    if (!rq.text) apply_virtual_size(working, *chosen, rq, fd, ctx);
    if (_GrMouseInfo.modechange) _GrMouseInfo.modechange();

    set_banking(working, rq.text);
    if (rq.text) {
        // A text mode gets a default context drawn through the text frame driver.
        ctx = GrContext{};
        ctx.gc_driver = &di.text_frame_driver;
        fd = di.text_frame_driver;
    }

    // The current and screen contexts are replaced together, so any earlier current context is
    // lost.
    _GrContextInfo.current = ctx;
    _GrContextInfo.screen = ctx;
    di.context_frame_driver = fd;
    di.screen_frame_driver = fd;
    di.actual_mode = working;
    di.current_mode = chosen;
    di.viewport_x = di.viewport_y = 0;
    di.mode_code = mode_code;

    // Colours are reset only after the new driver and context are installed. A failure here leaves
    // the new mode in place.
    if (!_GrResetColors()) return fail("could not set color mode");
    // init receives the copy kept in _GrDriverInfo, not the local working mode.
    if (fd.init) fd.init(&di.actual_mode);
    if (di.mode_set_hook) di.mode_set_hook();
    return 1;
}
