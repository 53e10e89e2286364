// Reading back a PNG file the library wrote: its IHDR fields as stored,
// and its pixels as 8-bit RGB through libpng's reader.
#ifndef TESTS_PNG_PICTURE_H
#define TESTS_PNG_PICTURE_H

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Rgb &c) {
    return os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

struct Picture {
    // The IHDR fields as stored in the file.
    uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0, compression = 0, filter = 0, interlace = 0;
    std::vector<unsigned char> rgb;

    Rgb at(int x, int y) const {
        // Index of the pixel's red byte. For width 6, pixel (2, 1) gives (1 * 6 + 2) * 3 = 24.
        // Nothing is bounds-checked.
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline std::vector<unsigned char> file_bytes(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which read_png then reports as too
    // short.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t big_endian(const unsigned char *p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline Picture read_png(const std::filesystem::path &path) {
    Picture pic;
    std::vector<unsigned char> bytes = file_bytes(path);
    // Signature, then the IHDR chunk: length, type, 13 bytes of fields.
    EXPECT_GE(bytes.size(), 33u);
    // 33 bytes is the 8-byte signature plus IHDR's length, type, 13 fields and CRC. Returning
    // early avoids indexing past a short file and leaves the Picture zeroed.
    if (bytes.size() < 33) return pic;
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    pic.width = big_endian(&bytes[16]);
    pic.height = big_endian(&bytes[20]);
    pic.bit_depth = bytes[24];
    pic.colour_type = bytes[25];
    pic.compression = bytes[26];
    pic.filter = bytes[27];
    pic.interlace = bytes[28];

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()), 0)
        << image.message;
    // Requesting RGB makes libpng convert any stored depth or colour type to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    pic.rgb.resize(PNG_IMAGE_SIZE(image));
    // Stride 0 means packed rows, which matches the size from PNG_IMAGE_SIZE and the index used by
    // at().
    EXPECT_NE(png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr), 0)
        << image.message;
    png_image_free(&image);
    return pic;
}

#endif
