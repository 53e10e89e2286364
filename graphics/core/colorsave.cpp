/*
 * Saving and restoring the whole colour table. The buffer holds a magic
 * number, the colour count and the record; a buffer saved in a mode with
 * another number of colours, or not saved at all, is ignored.
 */
#include "rir.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t save_magic = 0x7ABF5698;
constexpr size_t save_header = 2 * sizeof(uint32_t);

} // namespace

static_assert(sizeof(struct _GR_colorInfo) + save_header == 3164,
              "the colour save buffer has a fixed size that programs rely on");

extern "C" int GrColorSaveBufferSize(void) {
    return static_cast<int>(save_header + sizeof(struct _GR_colorInfo));
}

extern "C" void GrSaveColors(void *buffer) {
    auto *p = static_cast<unsigned char *>(buffer);
    const uint32_t header[2] = {save_magic, _GrColorInfo.color_count};
    std::memcpy(p, header, save_header);
    std::memcpy(p + save_header, &_GrColorInfo, sizeof _GrColorInfo);
}

extern "C" void GrRestoreColors(void *buffer) {
    const auto *p = static_cast<const unsigned char *>(buffer);
    uint32_t header[2];
    std::memcpy(header, p, save_header);
    if (header[0] != save_magic || header[1] != _GrColorInfo.color_count) return;
    std::memcpy(&_GrColorInfo, p + save_header, sizeof _GrColorInfo);
    GrRefreshColors();
}
