/*
 * The characters of one conio write, and how a terminal shows them.
 *
 * The text screen holds code page 437 bytes, as the old video memory did; a
 * terminal shows each as its Unicode character. One write (a cputs, a
 * cprintf, a putch) is read as UTF-8 when the whole of it is well-formed
 * UTF-8 with at least one multi-byte character, its two-byte characters
 * all Latin, Greek or Cyrillic (U+00A0-U+017F, U+0370-U+04FF): a program's
 * own UTF-8 text then stays as it is, one character to a cell. Anything
 * else is code page 437, byte by byte, which is what old programs' line art
 * and accents are (a box edge such as 218 196 196 191 is never well-formed
 * UTF-8, and 201 187 is a phonetic sign).
 * Internal to the library.
 */
#ifndef DOS_CP437TEXT_H
#define DOS_CP437TEXT_H

#include <string>
#include <string_view>
#include <vector>

namespace dos {

/* A character of the text screen: the code page 437 byte that gettext gives
 * for it, and the character shown. shown is below 0x20 only for the bytes
 * that conio acts on rather than shows: bell, backspace, line feed and
 * carriage return. */
struct TextChar {
    unsigned char code;
    char32_t shown;
};

std::vector<TextChar> decode_text(std::string_view bytes);

/* The character shown for a code page 437 byte (0 shows as a space). */
char32_t shown_of(unsigned char code);
/* The code page 437 byte of a character, '?' for one the code page lacks. */
unsigned char code_of(char32_t shown);

void append_utf8(std::string &out, char32_t c);

} // namespace dos

#endif
