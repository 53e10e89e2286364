/*
 * The table of frame drivers, the two lookups over it, and the frame
 * geometry that follows from a driver record: bytes per row, per plane and
 * per frame. Lookups walk the table to its null end, so drivers can be
 * added at its head without touching this code.
 */
#include "rirdriver.h"

const GrFrameDriver *const _GrFrameDriverTable[] = {
    &_GrFrameDriverWIN32_8, &_GrFrameDriverWIN32_24,
    &_GrFrameDriverRAM1,  &_GrFrameDriverRAM4,   &_GrFrameDriverRAM8,   &_GrFrameDriverRAM16,
    &_GrFrameDriverRAM24, &_GrFrameDriverRAM32L, &_GrFrameDriverRAM32H, nullptr,
};

extern "C" const GrFrameDriver *_GrFindFrameDriver(GrFrameMode mode)
{
    for (const GrFrameDriver *const *d = _GrFrameDriverTable; *d; ++d)
        if ((*d)->mode == mode) return *d;
    return nullptr;
}

extern "C" const GrFrameDriver *_GrFindRAMframeDriver(GrFrameMode mode)
{
    const GrFrameDriver *d = _GrFindFrameDriver(mode);
    if (d && d->is_video) d = _GrFindFrameDriver(d->rmode);
    return d;
}

extern "C" int GrFrameNumPlanes(GrFrameMode md)
{
    const GrFrameDriver *d = _GrFindRAMframeDriver(md);
    return d ? d->num_planes : 0;
}

extern "C" long GrFrameLineOffset(GrFrameMode md, int width)
{
    const GrFrameDriver *d = _GrFindRAMframeDriver(md);
    if (!d) return 0;
    long bits = d->bits_per_pixel / d->num_planes;
    long bytes = (static_cast<long>(width) * bits + 7) / 8;
    return (bytes + d->row_align - 1) / d->row_align * d->row_align;
}

extern "C" long GrFramePlaneSize(GrFrameMode md, int width, int height)
{
    return GrFrameLineOffset(md, width) * height;
}

extern "C" long GrFrameContextSize(GrFrameMode md, int width, int height)
{
    return GrFrameNumPlanes(md) * GrFramePlaneSize(md, width, height);
}
