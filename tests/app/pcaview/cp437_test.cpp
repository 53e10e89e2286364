// File names as the user wrote them: UTF-8 put into the glyphs of the
// built-in fonts' code page, '?' for characters it lacks, and bytes that
// are not UTF-8 left as they are.
#include "pcaview.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *utf8;
    const char *glyphs;
};

TEST(Cp437, DecodesUtf8IntoTheCodePage) {
    const Case kCases[] = {
        {"run1.eig", "run1.eig"},
        {"\xC3\x9C"
         "bung_\xC3\xA9.eig",
         "\x9A"
         "bung_\x82.eig"}, // Übung_é
        {"Stra\xC3\x9F"
         "e Ma\xC3\xB1"
         "ana",
         "Stra\xE1"
         "e Ma\xA4"
         "ana"},
        {"\xCE\xB1\xCE\xB2\xCE\xA3\xCE\xBC\xC2\xB5", "\xE0\xE1\xE4\xE6\xE6"}, // αβΣμµ
        {"\xE2\x94\x80\xE2\x95\x94\xE2\x96\x88\xC2\xA0", "\xC4\xC9\xDB\xFF"}, // ─╔█ and NBSP
        {"\xE2\x99\xA5\xE2\x86\x92\xE2\x8C\x82", "\x03\x1A\x7F"},             // ♥→⌂
        {"\xE2\x82\xAC \xE6\x97\xA5 \xF0\x9F\x98\x80", "? ? ?"}, // € 日 and an emoji
        {"\xC3\x9C\xC3", "\x9A\xC3"},                            // cut short
    };
    for (const Case &c : kCases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.glyphs) << c.utf8;
}

// What is not well-formed UTF-8 is drawn byte by byte, as a name in a
// single-byte encoding would be.
TEST(Cp437, KeepsBytesThatAreNotUtf8) {
    const Case kCases[] = {
        {"\x9A"
         "bung",
         "\x9A"
         "bung"},                                 // a lone continuation byte
        {"\xFF\xFE", "\xFF\xFE"},                 // never in UTF-8
        {"\xC0\xAF", "\xC0\xAF"},                 // an overlong '/'
        {"\xE0\x80\xAF", "\xE0\x80\xAF"},         // another
        {"\xED\xA0\x80", "\xED\xA0\x80"},         // a surrogate
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, // beyond U+10FFFF
        {"\xC3"
         "A",
         "\xC3"
         "A"}, // lead without its continuation
    };
    for (const Case &c : kCases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.glyphs) << c.utf8;
}

} // namespace
