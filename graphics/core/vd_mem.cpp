/*
 * The video driver "memory": a display without a screen. Its four graphics
 * modes (1, 4, 8 and 24 bits per pixel) take whatever size a program asks
 * for and share one zero-filled buffer; its text mode gives that buffer
 * back. A buffer that must grow is mapped anew, zero from the system; one
 * that is large enough already is cleared over the size asked. It has no detect operation, so it is
 * installed only by name (RIR20DRV=memory), which is what headless runs and tests use.
 *
 * Limits: sizes up to 32767 pixels a side (the mode record holds 16 bits),
 * and no larger than a plane of the frame driver of the depth can be.
 */
#include "framememory.h"
#include "modeext.h"
#include "rirdriver.h"

#include <climits>
#include <cstring>

namespace {

char *buffer;
size_t buffer_size;

size_t mode_bytes(const GrVideoMode &md) {
    size_t planes = md.bpp == 4 ? 4 : 1;
    return static_cast<size_t>(md.lineoffset) * static_cast<size_t>(md.height) * planes;
}

int setup_graphics(GrVideoMode *md, int) {
    // The search may fall back on an entry still sized for an earlier
    // request; such an entry must not be set over a smaller buffer.
    return buffer && md->extinfo->frame == buffer && mode_bytes(*md) <= buffer_size;
}

void release_buffer();

int setup_text(GrVideoMode *, int) {
    release_buffer();
    return 1;
}

// Palette modes ignore the positions; the 1-bit mode packs all three
// components into its one bit, the 24-bit mode keeps red in the high byte.
GrVideoModeExt ext_ram1 =
    rir::mode_ext(GR_frameRAM1, {1, 1, 1}, {0, 0, 0}, GR_VMODEF_MEMORY, setup_graphics);
GrVideoModeExt ext_ram4 =
    rir::mode_ext(GR_frameRAM4, {8, 8, 8}, {0, 0, 0}, GR_VMODEF_MEMORY, setup_graphics);
GrVideoModeExt ext_ram8 =
    rir::mode_ext(GR_frameRAM8, {8, 8, 8}, {0, 0, 0}, GR_VMODEF_MEMORY, setup_graphics);
GrVideoModeExt ext_ram24 =
    rir::mode_ext(GR_frameRAM24, {8, 8, 8}, {16, 8, 0}, GR_VMODEF_MEMORY, setup_graphics);
GrVideoModeExt ext_text = rir::mode_ext(GR_frameText, {0, 0, 0}, {0, 0, 0}, 0, setup_text);

GrVideoModeExt *const graphics_exts[] = {&ext_ram1, &ext_ram4, &ext_ram8, &ext_ram24};

GrVideoMode modes[] = {
    {1, 1, 640, 480, 0, 80, 0, &ext_ram1},  {1, 4, 640, 480, 0, 320, 0, &ext_ram4},
    {1, 8, 640, 480, 0, 640, 0, &ext_ram8}, {1, 24, 640, 480, 0, 1920, 0, &ext_ram24},
    {1, 1, 80, 25, 0, 160, 0, &ext_text},
};

void release_buffer() {
    rir::unmap_frame(buffer, buffer_size);
    buffer = nullptr;
    buffer_size = 0;
    for (GrVideoModeExt *ext : graphics_exts) ext->frame = nullptr;
}

GrVideoMode *graphics_entry(int bpp) {
    for (GrVideoMode &md : modes)
        if (md.extinfo != &ext_text && md.bpp == bpp) return &md;
    return nullptr;
}

size_t row_bytes(int w, int bpp) {
    size_t bytes = bpp == 8 ? w : bpp == 24 ? 3 * static_cast<size_t>(w) : (w + 7) / 8;
    return (bytes + 7) / 8 * 8;
}

GrVideoMode *select_mode(GrVideoDriver *drv, int w, int h, int bpp, int txt, unsigned int *ep) {
    if (txt) return _gr_selectmode(drv, w, h, bpp, txt, ep);
    GrVideoMode *md = graphics_entry(bpp);
    if (!md || w < 1 || h < 1 || w > SHRT_MAX || h > SHRT_MAX) return nullptr;

    size_t row = row_bytes(w, bpp);
    size_t plane = row * static_cast<size_t>(h);
    // A plane the frame driver cannot address could never be set: refuse it
    // before clearing gigabytes for nothing.
    const GrFrameDriver *fd = _GrFindFrameDriver(md->extinfo->mode);
    if (fd && plane > static_cast<size_t>(fd->max_plane_size)) return nullptr;
    size_t size = plane * (bpp == 4 ? 4 : 1);

    if (size > buffer_size) {
        char *grown = rir::map_zeroed_frame(size);
        if (!grown) return nullptr;
        rir::unmap_frame(buffer, buffer_size);
        buffer = grown;
        buffer_size = size;
    } else {
        std::memset(buffer, 0, size);
    }
    for (GrVideoModeExt *ext : graphics_exts) ext->frame = buffer;

    md->width = static_cast<short>(w);
    md->height = static_cast<short>(h);
    md->lineoffset = static_cast<int>(row);
    return _gr_selectmode(drv, w, h, bpp, txt, ep);
}

void reset() {
    if (_GrDriverInfo.restore_mode) release_buffer();
}

} // namespace

GrVideoDriver _GrDriverMEM = {
    .name = "memory",
    .adapter_type = 9,
    .parent_driver = nullptr,
    .modes = modes,
    .mode_count = static_cast<int>(sizeof modes / sizeof modes[0]),
    .detect = nullptr,
    .init = nullptr,
    .reset = reset,
    .select_mode = select_mode,
    .driver_flags = 1,
};
