// Text as the user wrote it, for the page: UTF-8 decoded and each character
// put in the code page 437 glyph of the built-in fonts that shows it, '?'
// where the code page has none. A byte that does not begin a well-formed
// UTF-8 sequence (a name in a single-byte encoding) stays as it is, and so
// is drawn as the glyph of that byte.
//
// The glyphs are looked up in the fonts' own code page table; two Greek
// letters that the code page draws with a lookalike (beta as sharp s, mu as
// the micro sign) are added, since a writer of Greek means them.
#include "pcaview.h"
#include "rirfont.h"

#include <string>
#include <string_view>

namespace {

// Greek letters that the code page draws with a lookalike.
struct Lookalike {
    char32_t unicode;
    unsigned char code;
};
constexpr Lookalike kLookalikes[] = {
    {0x03B2, 0xE1}, // beta as sharp s
    {0x03BC, 0xE6}, // mu as the micro sign
};

char glyph_for(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    // Code 0 is the blank glyph, which the plain space stands for.
    for (unsigned code = 1; code < 256; ++code)
        if (GrCP437ToUnicode(static_cast<unsigned char>(code)) == c) return static_cast<char>(code);
    for (const Lookalike &l : kLookalikes)
        if (l.unicode == c) return static_cast<char>(l.code);
    return '?';
}

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The character of the well-formed sequence at text[i], and its length;
// length 0 when the bytes there are not one (overlong forms, surrogates
// and values beyond U+10FFFF are not).
struct Decoded {
    char32_t c;
    size_t length;
};
Decoded decode(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    size_t length;
    char32_t c, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {0, 0};
    }
    if (i + length > text.size()) return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        if (!continuation(b(k))) return {0, 0};
        c = (c << 6) | (b(k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

} // namespace

std::string utf8_to_cp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const Decoded d = byte < 0x80 ? Decoded{byte, 1} : decode(text, i);
        if (d.length == 0) {
            out += text[i++];
            continue;
        }
        out += glyph_for(d.c);
        i += d.length;
    }
    return out;
}
