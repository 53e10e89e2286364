/*
 * Code page 437 and UTF-8 for the terminal's text screen (cp437text.h).
 * The code page's Unicode table is the built-in fonts' own (rirfont.h).
 */
#include "cp437text.h"

#include "rirfont.h"

#include <optional>

namespace dos {

namespace {

bool acted_on(unsigned char c) {
    return c == '\a' || c == '\b' || c == '\n' || c == '\r';
}

/* The character of a multi-byte UTF-8 sequence at the start of bytes and
 * its length; nothing for a malformed, overlong or surrogate sequence. */
struct Utf8Char {
    char32_t value;
    size_t length;
};

std::optional<Utf8Char> multibyte_at(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    size_t length;
    char32_t value, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        value = value << 6 | (c & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return Utf8Char{value, length};
}

/* Two code page 437 characters, a box or block piece and a letter or
 * another piece, can make a two-byte UTF-8 character: 201 187 (the top
 * corners of a double box) read as U+027B. The two-byte characters that
 * text uses are the Latin letters and signs and the Greek and Cyrillic
 * alphabets; the rest of that range (phonetic signs, combining marks,
 * right-to-left scripts) is taken for line art. */
bool text_character(const Utf8Char &c) {
    if (c.length > 2) return true;
    return (c.value >= 0xA0 && c.value <= 0x17F) || (c.value >= 0x370 && c.value <= 0x4FF);
}

bool utf8_text(std::string_view bytes) {
    bool multibyte = false;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto c = multibyte_at(bytes.substr(i));
        if (!c || !text_character(*c)) return false;
        multibyte = true;
        i += c->length;
    }
    return multibyte;
}

TextChar byte_char(unsigned char c) {
    return {c, acted_on(c) ? char32_t{c} : shown_of(c)};
}

} // namespace

char32_t shown_of(unsigned char code) {
    return static_cast<char32_t>(GrCP437ToUnicode(code));
}

unsigned char code_of(char32_t shown) {
    for (int code = 1; code < 256; ++code)
        if (shown_of(static_cast<unsigned char>(code)) == shown)
            return static_cast<unsigned char>(code);
    return '?';
}

std::vector<TextChar> decode_text(std::string_view bytes) {
    std::vector<TextChar> chars;
    chars.reserve(bytes.size());
    if (!utf8_text(bytes)) {
        for (char c : bytes) chars.push_back(byte_char(static_cast<unsigned char>(c)));
        return chars;
    }
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            chars.push_back(byte_char(c));
            ++i;
            continue;
        }
        const Utf8Char u = *multibyte_at(bytes.substr(i));
        chars.push_back({code_of(u.value), u.value});
        i += u.length;
    }
    return chars;
}

void append_utf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace dos
