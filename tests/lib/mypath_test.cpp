// Path splitting and joining: tables of paths with the parts they must give,
// the overflow rules, and the round trip the program uses to name a PNG.
#include "sundry.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// One row of the split table: a path and the four parts explode_path must give for it.
struct Split {
    const char *path;
    const char *drive, *directory, *filename, *extension;
};

TEST(ExplodePath, SplitsDosAndPosixPaths) {
    // Only the last dot of the final component starts the extension, so "run1.tar.gz" keeps
    // "run1.tar" as the name and a leading dot leaves the name empty; either slash ends the
    // directory.
    const Split kCases[] = {
        {"C:\\data\\run1.eig", "C:", "\\data\\", "run1", ".eig"},
        {"data/run1", "", "data/", "run1", ""},
        {"C:run1.eig", "C:", "", "run1", ".eig"},
        {"dir.d/file", "", "dir.d/", "file", ""},
        {"/x/.hidden", "", "/x/", "", ".hidden"},
        {".eig", "", "", "", ".eig"},
        {"run1.tar.gz", "", "", "run1.tar", ".gz"},
        {"/run1.eig", "", "/", "run1", ".eig"},
        {"a/b\\c/d.e", "", "a/b\\c/", "d", ".e"},
        {"name.", "", "", "name", "."},
        {"", "", "", "", ""},
    };
    for (const Split &c : kCases) {
        // Each buffer starts as "?", so a part left unwritten fails instead of passing as empty;
        // drive holds two characters and the terminator, as in "C:".
        char drive[3] = "?", dir[256] = "?", file[256] = "?", ext[256] = "?";
        EXPECT_EQ(explode_path(c.path, drive, dir, file, ext), 0) << c.path;
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.directory) << c.path;
        EXPECT_STREQ(file, c.filename) << c.path;
        EXPECT_STREQ(ext, c.extension) << c.path;
    }
}

TEST(ExplodePath, NullPathAndNullParts) {
    char drive[3] = "?", dir[256] = "?", file[256] = "?", ext[256] = "?";
    EXPECT_EQ(explode_path(nullptr, drive, dir, file, ext), 0);
    EXPECT_STREQ(drive, "");
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(file, "");
    EXPECT_STREQ(ext, "");
    // A null part pointer is skipped while the other parts are still filled.
    EXPECT_EQ(explode_path("C:\\data\\run1.eig", nullptr, nullptr, file, nullptr), 0);
    EXPECT_STREQ(file, "run1");
}

TEST(ExplodePath, CutsAPartThatDoesNotFitAndLeavesTheRestEmpty) {
    char drive[3] = "?", dir[256] = "?", file[256] = "?", ext[256] = "?";
    const std::string long_name = "d/" + std::string(256, 'f') + ".eig";
    // The 256-character name is cut to 255 plus the terminator and 38 is returned; the extension,
    // filled before the name, is whole, and directory and drive, after the cut, stay empty.
    EXPECT_EQ(explode_path(long_name.c_str(), drive, dir, file, ext), 38);
    EXPECT_EQ(std::string(file), std::string(255, 'f'));
    EXPECT_STREQ(ext, ".eig");
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(drive, "");

    // "AB:" does not fit drive[3], so it is cut to "AB" and reported, yet the directory is still
    // filled.
    EXPECT_EQ(explode_path("AB:x/f.e", drive, dir, file, ext), 38) << "a drive of 3 characters";
    EXPECT_STREQ(drive, "AB");
    EXPECT_STREQ(dir, "x/");

    char small[4];
    // A four-byte extension buffer keeps ".lo"; a null buffer of size zero skips that part.
    EXPECT_EQ(explode_path_n("a/b.long", nullptr, 0, nullptr, 0, file, 256, small, 4), 38);
    EXPECT_STREQ(small, ".lo");
    EXPECT_STREQ(file, "") << "the file name comes after the extension";
}

struct Join {
    const char *drive, *directory, *filename, *extension;
    const char *path;
};

TEST(CombinePath, JoinsPartsAddingTheSeparators) {
    const Join kCases[] = {
        {"C", "x", "f", "png", "C:x/f.png"},
        {"C:", "\\data\\", "run1", ".png", "C:\\data\\run1.png"},
        {"", "data/", "run1", ".png", "data/run1.png"},
        {nullptr, nullptr, "run1", ".png", "run1.png"},
        {nullptr, "a\\b", nullptr, nullptr, "a\\b/"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Join &c : kCases) {
        // A missing ':', '/' or '.' is added between parts; the backslash inside "a\\b" is not at
        // its end, so '/' is appended.
        char path[260] = "?";
        EXPECT_EQ(combine_path(path, c.drive, c.directory, c.filename, c.extension), 0);
        EXPECT_STREQ(path, c.path);
    }
}

TEST(CombinePath, KeepsWhatFitsAndReportsTheOverflow) {
    char path[5];
    // Five bytes keep four characters: a longer result is cut and returns 38, exactly four return
    // 0.
    EXPECT_EQ(combine_path_n(path, sizeof path, nullptr, nullptr, "abcdef", nullptr), 38);
    EXPECT_STREQ(path, "abcd");
    EXPECT_EQ(combine_path_n(path, sizeof path, nullptr, nullptr, "abcd", nullptr), 0);
    EXPECT_STREQ(path, "abcd");
    // "C" and "dir" would give "C:dir/", so the added separators push it past the limit and it is
    // cut to "C:di".
    EXPECT_EQ(combine_path_n(path, sizeof path, "C", "dir", nullptr, nullptr), 38)
        << "the added separator must fit too";
    EXPECT_STREQ(path, "C:di");
    EXPECT_EQ(combine_path_n(path, sizeof path, nullptr, nullptr, "abc", "e"), 38);
    EXPECT_STREQ(path, "abc.");
    EXPECT_EQ(combine_path_n(path, 1, nullptr, nullptr, "a", nullptr), 38);
    EXPECT_STREQ(path, "");
    // A null destination is accepted and reports no overflow.
    EXPECT_EQ(combine_path_n(nullptr, 10, "C", "d", "f", "e"), 0);
}

TEST(CombinePath, RenamesAFileToPngBesideIt) {
    // Exploding and recombining with ".png" replaces only the extension: "run1" gets ".png"
    // appended, and the dot in directory "a.b" is left alone.
    for (const char *path : {"C:\\data\\run1.eig", "data/run1.eig", "run1", "../a.b/run1.eig"}) {
        char drive[3], dir[256], file[256], ext[256], png[260];
        ASSERT_EQ(explode_path(path, drive, dir, file, ext), 0);
        ASSERT_EQ(combine_path(png, drive, dir, file, ".png"), 0);
        const std::string expected =
            std::string(path, std::string(path).size() - std::string(ext).size()) + ".png";
        EXPECT_EQ(png, expected);
    }
}

} // namespace
