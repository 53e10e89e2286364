/*
 * Loading fonts by name: normalisation of the name, the extension tried
 * after the bare name, paths that skip the search path, the search path
 * itself (GrSetFontPath and RIRFONT), and the bounds on names and entries.
 */
#include "font_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

// Copies the loader's global list, `path_count` entries, into strings so that whole lists compare
// in one `EXPECT_EQ`; with `path_count` at -1 (unset) the loop runs no times and the result is
// empty.
std::vector<std::string> search_path() {
    std::vector<std::string> v;
    for (int i = 0; i < _GrFontFileInfo.path_count; ++i) v.push_back(_GrFontFileInfo.path[i]);
    return v;
}

/* Puts the search path back to "not set" around each test. */
class FontSearch : public ::testing::Test {
  protected:
    ScratchDir dir{"loadfont_test"};
    // Captured when the fixture is constructed, before `SetUp` moves into the scratch directory,
    // so that `TearDown` can go back to it.
    std::filesystem::path saved_cwd = std::filesystem::current_path();

    // The path is unset and `RIRFONT` removed, so every test starts with the path read from the
    // environment on first need; the same font is written at the top and under "Fonts" to tell
    // case-sensitive directory lookups apart.
    void SetUp() override {
        unset_path();
        // File names are lower-cased; directories keep their case.
        write_file(dir / "kjdf.fnt", native_font_bytes(NativeFontFile{}));
        std::filesystem::create_directory(dir / "Fonts");
        write_file(dir / "Fonts" / "kjdf.fnt", native_font_bytes(NativeFontFile{}));
        std::filesystem::create_directory(dir / "elsewhere");
        std::filesystem::current_path(dir.path());
        unsetenv("RIRFONT");
    }
    void TearDown() override {
        std::filesystem::current_path(saved_cwd);
        unset_path();
        unsetenv("RIRFONT");
    }
    // `GrSetFontPath(";")` leaves zero entries, as the `nothing_left` case shows; freeing the
    // array and setting `path_count` to -1 then marks the path as never set, the state in which
    // the next load consults `RIRFONT`.
    static void unset_path() {
        GrSetFontPath(";"); // frees the old list
        std::free(_GrFontFileInfo.path);
        _GrFontFileInfo.path = nullptr;
        _GrFontFileInfo.path_count = -1;
    }
};

// Leading blanks go, the name ends at the next blank and is lower-cased, so "  Kjdf.FNT more"
// becomes "kjdf.fnt" in the working directory; "test" and the 32..127 range come from the default
// `NativeFontFile`.
TEST_F(FontSearch, NameIsTrimmedCutAtABlankAndLowerCased) {
    FontPtr f(GrLoadFont("  Kjdf.FNT more"));
    ASSERT_TRUE(f);
    EXPECT_STREQ(f->h.name, "test");
    EXPECT_EQ(f->h.minchar, 32u);
    EXPECT_EQ(f->h.numchars, 96u);
}

TEST_F(FontSearch, OnlyTheFileNameIsLowerCased) {
    EXPECT_TRUE(FontPtr(GrLoadFont("Fonts/KJDF.FNT")));
    EXPECT_TRUE(FontPtr(GrLoadFont("Fonts\\Kjdf")));
    // Lower-casing the directory too would look in a "fonts" directory that does not exist here.
    EXPECT_FALSE(FontPtr(GrLoadFont("fonts/kjdf.fnt")));
    EXPECT_TRUE(FontPtr(GrLoadFont((dir.path() / "Fonts" / "KJDF.fnt").c_str())));
}

// "kjd" fails because neither "kjd" nor "kjd.fnt" exists; a name of blanks only is empty after
// trimming and is refused.
TEST_F(FontSearch, DriverExtensionIsTriedAfterTheBareName) {
    EXPECT_TRUE(FontPtr(GrLoadFont("KJDF")));
    EXPECT_FALSE(FontPtr(GrLoadFont("kjd")));
    EXPECT_FALSE(FontPtr(GrLoadFont("   ")));
}

// `GR_FONTCVT_RANGE` with 65..90 keeps "A" to "Z", so `numchars` is 90 - 65 + 1 = 26.
TEST_F(FontSearch, ConversionIsAppliedToTheLoadedFont) {
    FontPtr f(
        GrLoadConvertedFont("kjdf.fnt", GR_FONTCVT_RESIZE | GR_FONTCVT_RANGE, 16, 32, 65, 90));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->h.height, 32u);
    EXPECT_EQ(f->h.width, 16u);
    EXPECT_EQ(f->h.minchar, 65u);
    EXPECT_EQ(f->h.numchars, 26u);
}

TEST_F(FontSearch, SearchPathDirectoriesAreTriedInOrder) {
    std::filesystem::current_path(dir / "elsewhere");
    EXPECT_FALSE(FontPtr(GrLoadFont("kjdf.fnt")));
    GrSetFontPath("missing;../fonts;..\\Fonts");
    // Backslashes become slashes and each entry gains one trailing slash; "missing/" is skipped
    // silently and the font is found under "../Fonts/".
    EXPECT_EQ(search_path(), (std::vector<std::string>{"missing/", "../fonts/", "../Fonts/"}));
    EXPECT_TRUE(FontPtr(GrLoadFont("kjdf.fnt")));
    // A path is tried as it stands only.
    EXPECT_FALSE(FontPtr(GrLoadFont("/kjdf.fnt")));
    EXPECT_FALSE(FontPtr(GrLoadFont("\\kjdf.fnt")));
    write_file(dir / "fonts" / "x:kjdf.fnt", native_font_bytes(NativeFontFile{}));
    EXPECT_FALSE(FontPtr(GrLoadFont("x:kjdf.fnt")));
}

// An absent or empty `RIRFONT` leaves `path_count` at -1, so each load reads the environment again
// until a non-empty value sets the list once.
TEST_F(FontSearch, RirfontIsReadWhenThePathIsFirstNeeded) {
    std::filesystem::current_path(dir / "elsewhere");
    EXPECT_FALSE(FontPtr(GrLoadFont("kjdf.fnt")));
    EXPECT_EQ(_GrFontFileInfo.path_count, -1); // unset: asked again next time

    setenv("RIRFONT", "", 1);
    EXPECT_FALSE(FontPtr(GrLoadFont("kjdf.fnt")));
    EXPECT_EQ(_GrFontFileInfo.path_count, -1);

    setenv("RIRFONT", "../Fonts", 1);
    EXPECT_TRUE(FontPtr(GrLoadFont("kjdf.fnt")));
    EXPECT_EQ(search_path(), std::vector<std::string>{"../Fonts/"});
}

// In `RIRFONT` a blank also separates entries, so "d:/more fonts" splits into "d:/more/" and
// "fonts/"; a colon after a single letter stays part of a drive.
TEST_F(FontSearch, RirfontWithDrivesAndBlanks) {
    setenv("RIRFONT", "c:\\Fonts;d:/more fonts", 1);
    EXPECT_FALSE(FontPtr(GrLoadFont("nothing")));
    EXPECT_EQ(search_path(), (std::vector<std::string>{"c:/Fonts/", "d:/more/", "fonts/"}));
}

struct PathCase {
    const char *name;
    std::string text;
    std::vector<std::string> entries;
};

void PrintTo(const PathCase &c, std::ostream *os) {
    *os << c.name;
}

// 200 characters is the longest entry kept, giving 201 with its slash; the 201-character entry in
// `longer_entry_dropped` is left out whole rather than cut.
const std::string long_entry(200, 'a');

// A colon separates entries except right after a lone drive letter, so "ab:c" splits but "c:"
// would not.
const PathCase path_cases[] = {
    {"colons_separate", "x/y:z", {"x/y/", "z/"}},
    {"drive_letter_only_second", "ab:c", {"ab/", "c/"}},
    {"empty_entries_dropped", ";; \t;a;", {"a/"}},
    {"slash_not_doubled", "dir/ dir\\", {"dir/", "dir/"}},
    {"long_entry_kept", long_entry, {long_entry + "/"}},
    {"longer_entry_dropped", std::string("a;").append(long_entry).append("b;c"), {"a/", "c/"}},
    {"nothing_left", ";", {}},
};

// Derives from `FontSearch` so that each parsed case starts from an unset path.
class FontPathParse : public FontSearch, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FontPathParse, Entries) {
    GrSetFontPath(GetParam().text.c_str());
    EXPECT_EQ(_GrFontFileInfo.path_count, static_cast<int>(GetParam().entries.size()));
    EXPECT_EQ(search_path(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontPathParse, ::testing::ValuesIn(path_cases),
                         [](const auto &c) { return std::string(c.param.name); });

// d0..d100 give 101 entries; only the first 100 are kept, so the last is "d99/".
TEST_F(FontSearch, AtMostAHundredEntries) {
    std::string text;
    for (int i = 0; i < 101; ++i) text.append("d").append(std::to_string(i)).append(";");
    GrSetFontPath(text.c_str());
    ASSERT_EQ(_GrFontFileInfo.path_count, 100);
    EXPECT_STREQ(_GrFontFileInfo.path[99], "d99/");
}

// Unlike ";", which clears the list, null and "" leave the previous list in place.
TEST_F(FontSearch, NullOrEmptyPathChangesNothing) {
    GrSetFontPath("a");
    GrSetFontPath(nullptr);
    GrSetFontPath("");
    EXPECT_EQ(search_path(), std::vector<std::string>{"a/"});
}

// A 200-character name loads; one more character is refused outright instead of being cut back to
// 200, which would have found the first file.
TEST_F(FontSearch, OverlongNameIsRefusedNotCut) {
    const std::string name(200, 'k');
    write_file(dir / name, native_font_bytes(NativeFontFile{}));
    EXPECT_TRUE(FontPtr(GrLoadFont(name.c_str())));
    const std::string longer = name + "k";
    write_file(dir / longer, native_font_bytes(NativeFontFile{}));
    EXPECT_FALSE(FontPtr(GrLoadFont(longer.c_str())));
}

} // namespace
