/*
 * Words for numbers: the message of every graphresult code, the names of
 * the display driver and of a BGI mode, detection, and the stub of the call
 * that loads driver files, which this library does not have. The message of
 * a known code is constant text of its own, so that two messages can be
 * printed side by side; the message of an unknown code and the names live in
 * buffers of this module, which a later call of the same kind rewrites.
 */
#include "bgistate.h"
#include "classicvga.h"

#include <cstdio>
#include <cstring>

namespace {

struct ErrorText {
    int code;
    const char *text;
};

constexpr ErrorText error_texts[] = {
    {grOk, "No error"},
    {grNoInitGraph, "Graphics not initialised (use initgraph)"},
    {grNotDetected, "No graphics display found"},
    {grFileNotFound, "File not found"},
    {grInvalidDriver, "Invalid driver"},
    {grNoLoadMem, "Not enough memory for the driver"},
    {grNoScanMem, "Not enough memory to fill"},
    {grNoFloodMem, "Not enough memory for the flood fill"},
    {grFontNotFound, "Font not found"},
    {grNoFontMem, "No room for another font"},
    {grInvalidMode, "Invalid graphics mode"},
    {grError, "Graphics error (bad argument)"},
    {grIOerror, "Graphics input/output error"},
    {grInvalidFont, "Not a stroked font"},
    {grInvalidFontNum, "Invalid font number"},
    {grInvalidDeviceNum, "Invalid device number"},
    {grInvalidVersion, "Invalid version"},
};

char unknown_message[64];
char driver_name[64];
char mode_name[64];

char *put(char (&buffer)[64], const char *text) {
    std::snprintf(buffer, sizeof buffer, "%s", text);
    return buffer;
}

} // namespace

extern "C" {

char *grapherrormsg(int errorcode) {
    // The classic signature gives char *; the text must not be written to.
    for (const ErrorText &e : error_texts)
        if (e.code == errorcode) return const_cast<char *>(e.text);
    std::snprintf(unknown_message, sizeof unknown_message, "Unknown graphics error %d", errorcode);
    return unknown_message;
}

char *getdrivername(void) {
    if (bgi::vga::in_use()) return put(driver_name, bgi::vga::driver_name());
    const GrVideoDriver *drv = GrDriverInfo->video_driver;
    return put(driver_name, drv && drv->name ? drv->name : "");
}

char *getmodename(int mode) {
    int w = 0, h = 0, c = 0;
    if (bgi::vga::in_use()) {
        const char *name = bgi::vga::mode_name(mode);
        return put(mode_name, name ? name : "Invalid mode");
    }
    if (mode == 0) {
        w = GrDriverInfo->default_graphics_width;
        h = GrDriverInfo->default_graphics_height;
        c = static_cast<int>(GrDriverInfo->default_graphics_colors);
    } else if (mode == 1) {
        return put(mode_name, "800 x 600");
    } else if (mode == 2) {
        return put(mode_name, "Largest mode");
    } else if (mode == 3) {
        w = __gr_BGI_w;
        h = __gr_BGI_h;
        c = __gr_BGI_c;
    } else if (!__gr_getmode_whc(mode, &w, &h, &c)) {
        return put(mode_name, "Invalid mode");
    }
    std::snprintf(mode_name, sizeof mode_name, "%d x %d, %d colours", w, h, c);
    return mode_name;
}

void detectgraph(int *graphdriver, int *graphmode) {
    __gr_set_up_modes();
    if (__gr_ADAPTER < 0) {
        *graphdriver = grNotDetected;
        __gr_Result = grNotDetected;
        return;
    }
    *graphdriver = VGA;
    *graphmode = VGAHI;
}

int installuserdriver(const char *, int (*)(void)) {
    return grError;
}

} // extern "C"
