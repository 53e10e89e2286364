/*
 * What the font file drivers share: reading a whole font file into memory,
 * bounds-checked little-endian fields over those bytes, and the header
 * values a driver reports. Each driver parses the bytes it read and nothing
 * else, so a truncated or lying file is refused instead of read past its end.
 * Font files are small; a file above kMaxFontFileBytes is refused unread.
 * Internal to the library.
 */
#ifndef RIR_FONTS_FONTFILE_H
#define RIR_FONTS_FONTFILE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rir::fontfile {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kMaxFontFileBytes = 64u << 20;
/* A stroked font's offsets are 16 bits wide, counted from a header that is
 * itself at a 16-bit offset: no character starts beyond 3 x 64 KiB, and a
 * file longer than that plus 64 KiB of strokes for the last one is no font. */
inline constexpr std::size_t kMaxStrokeFontBytes = 4u * 65536;

/* The whole file; false when it cannot be opened or read, or is longer than
 * `max_bytes` (a regular file's size is checked before anything is read). */
bool read_file(const char *path, Bytes &out, std::size_t max_bytes = kMaxFontFileBytes);

/* The file's base name: the part after the last "/" or backslash, or, with
 * neither, after the last ":" unless nothing follows it. */
std::string_view base_name(std::string_view path);

class ByteView {
  public:
    ByteView() = default;
    ByteView(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::size_t size() const { return size_; }
    const std::uint8_t *data() const { return data_; }
    /* True when the n bytes at offset lie inside the view. */
    bool has(std::uint64_t offset, std::uint64_t n) const {
        return offset <= size_ && n <= size_ - offset;
    }
    /* The getters trust their caller to have checked has(). */
    unsigned u8(std::size_t at) const { return data_[at]; }
    unsigned u16(std::size_t at) const { return data_[at] | data_[at + 1] << 8; }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    }
    ByteView sub(std::size_t offset, std::size_t n) const { return {data_ + offset, n}; }

  private:
    const std::uint8_t *data_ = nullptr;
    std::size_t size_ = 0;
};

/* The header values a driver reports, before they go into a font record. */
struct FontFacts {
    std::string name, family;
    bool proportional = false, scalable = false;
    unsigned width = 0, height = 0, baseline = 0, ulpos = 0, ulheight = 0;
    unsigned minchar = 0, numchars = 0;

    /* The underline most formats get: height / 15 rows, at least one, at the
     * bottom of the cell. */
    void underline_at_bottom() {
        ulheight = std::max(1u, height / 15);
        ulpos = height - std::min(ulheight, height);
    }
};

} // namespace rir::fontfile

#endif
