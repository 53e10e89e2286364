/*
 * Console font driver: PSF 1, PSF 2 and raw files (extension ".psf").
 * The three are told apart by their first bytes; a file that claims to be
 * PSF and is not sound is refused rather than read as raw.
 */
#include "fdv_raw.h"

#include "driverops.h"

#include <cctype>
#include <cstring>

namespace rir::fontfile {

namespace {
constexpr std::size_t kProbeBytes = 32;
constexpr std::size_t kRawSmall = 4096, kRawLarge = 16384;
constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
} // namespace

bool RawFont::open_file(const char *path) {
    cleanup();
    Bytes bytes;
    return read_file(path, bytes) && open(std::move(bytes), path);
}

bool RawFont::open(Bytes bytes, std::string_view path) {
    cleanup();
    data_ = std::move(bytes);
    path_ = path;
    if (!layout(ByteView(data_.data(), data_.size()))) {
        cleanup();
        return false;
    }
    open_ = true;
    return true;
}

bool RawFont::layout(ByteView file) {
    const std::uint64_t size = file.size();
    if (size < kProbeBytes) return false;
    std::uint64_t glyph_bytes;
    if (file.u8(0) == 0x36 && file.u8(1) == 0x04) {
        psf_ = true;
        start_ = 4;
        count_ = (file.u8(2) & 1) ? 512 : 256;
        width_ = 8;
        height_ = file.u8(3);
        glyph_bytes = height_;
    } else if (std::memcmp(file.data(), kPsf2Magic, 4) == 0) {
        psf_ = true;
        start_ = file.u32(8);
        count_ = file.u32(16);
        height_ = file.u32(24);
        width_ = file.u32(28);
        if (count_ == 0) return false;
        glyph_bytes = (static_cast<std::uint64_t>(width_) + 7) / 8 * height_;
    } else {
        if (size > kRawLarge) return false;
        if (size <= kRawSmall ? size % 256 != 0 : size % 512 != 0) return false;
        start_ = 0;
        count_ = 256;
        height_ = static_cast<unsigned>(size <= kRawSmall ? size / 256 : size / 512);
        width_ = size <= kRawSmall ? 8 : (height_ + 1) / 2;
        glyph_bytes = size / 256;
    }
    // Every glyph must lie in the file, also for a PSF 2 header that gives
    // its own size as 0 (its glyphs then start at the front of the file).
    if (glyph_bytes == 0 || start_ > size) return false;
    if ((size - start_) / glyph_bytes < count_) return false;
    glyph_bytes_ = static_cast<std::size_t>(glyph_bytes);
    return true;
}

bool RawFont::header(FontFacts &facts) const {
    if (!open_) return false;
    std::string name(base_name(path_).substr(0, 39));
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    if (name.empty()) name = (psf_ ? "psf" : "raw") + std::to_string(height_);
    std::string family = name;
    if (std::isalpha(static_cast<unsigned char>(name[0]))) {
        std::size_t end = 0;
        while (end < name.size() && std::isalpha(static_cast<unsigned char>(name[end]))) ++end;
        family.resize(end);
    }
    facts = FontFacts();
    facts.name = name;
    facts.family = family;
    facts.width = width_;
    facts.height = height_;
    facts.baseline = height_ * 4 / 5 + (height_ < 15 ? 1 : 0);
    facts.underline_at_bottom();
    facts.minchar = 0;
    facts.numchars = count_;
    return true;
}

int RawFont::charwdt(unsigned c) const {
    return open_ && c < count_ ? static_cast<int>(width_) : -1;
}

bool RawFont::bitmap(unsigned c, int w, int h, std::uint8_t *out) const {
    if (charwdt(c) < 0 || w != static_cast<int>(width_) || h != static_cast<int>(height_))
        return false;
    const std::uint8_t *glyph = data_.data() + start_ + c * glyph_bytes_;
    const std::size_t row_out = (width_ + 7) / 8;
    const std::size_t row_in = glyph_bytes_ / height_;
    if (row_in == row_out) {
        std::memcpy(out, glyph, glyph_bytes_);
        return true;
    }
    // Large raw files store two bytes a row whatever the width; keep the
    // leading bytes of each row.
    const std::size_t keep = std::min(row_in, row_out);
    for (unsigned r = 0; r < height_; ++r) {
        std::memcpy(out + r * row_out, glyph + r * row_in, keep);
        std::memset(out + r * row_out + keep, 0, row_out - keep);
    }
    return true;
}

} // namespace rir::fontfile

GrFontDriver _GrFontDriverRAW =
    rir::fontfile::DriverOps<rir::fontfile::RawFont>::record("RAW", ".psf", 0);
