// fnsplit and fnmerge on DOS and Linux names, and getcurdir.
#include "dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(PathParts, SplitFindsDriveFoldersNameAndExtension) {
    struct Case {
        const char *path, *drive, *dir, *name, *ext;
        int flags;
    };
    // The extension starts at the last dot, so data.tar.gz keeps data.tar as its name. A leading
    // dot and ".." stay in the name. The flags name the parts that are present, with WILDCARDS
    // added when * or ? appears.
    const Case cases[] = {
        {"C:\\TC\\BGI\\EGAVGA.BGI", "C:", "\\TC\\BGI\\", "EGAVGA", ".BGI",
         DRIVE | DIRECTORY | FILENAME | EXTENSION},
        {"/home/ada/data.tar.gz", "", "/home/ada/", "data.tar", ".gz",
         DIRECTORY | FILENAME | EXTENSION},
        {"a:*.*", "a:", "", "*", ".*", DRIVE | FILENAME | EXTENSION | WILDCARDS},
        {"notes", "", "", "notes", "", FILENAME},
        {"dir/", "", "dir/", "", "", DIRECTORY},
        {".profile", "", "", ".profile", "", FILENAME},
        {"../up", "", "../", "up", "", DIRECTORY | FILENAME},
        {"..", "", "", "..", "", FILENAME},
        {"x.", "", "", "x", ".", FILENAME | EXTENSION},
        {"", "", "", "", "", 0},
    };
    for (const Case &c : cases) {
        char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
        EXPECT_EQ(fnsplit(c.path, drive, dir, name, ext), c.flags) << c.path;
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        // Put together again, the parts give the name back.
        char merged[MAXPATH];
        fnmerge(merged, drive, dir, name, ext);
        // Splitting and merging must round-trip every case exactly, the empty path included.
        EXPECT_STREQ(merged, c.path) << c.path;
    }
}

TEST(PathParts, SplitTakesNullPartsAndCutsWhatDoesNotFit) {
    char ext[MAXEXT];
    // A null part is skipped, but the flags still count it.
    EXPECT_EQ(fnsplit("a/b.c", nullptr, nullptr, nullptr, ext), DIRECTORY | FILENAME | EXTENSION);
    EXPECT_STREQ(ext, ".c");
    const std::string long_name(MAXFILE + 10, 'n');
    char name[MAXFILE];
    fnsplit(long_name.c_str(), nullptr, nullptr, name, nullptr);
    // The name is cut to MAXFILE - 1 characters so that the terminator fits.
    EXPECT_EQ(std::string(name), long_name.substr(0, MAXFILE - 1));
}

TEST(PathParts, MergeAddsTheMissingSeparatorsOnly) {
    char path[MAXPATH];
    // fnmerge adds the ':' after the drive and the '.' before the extension, and joins the folder
    // and name with '/' when the folder lacks an ending separator.
    fnmerge(path, "C", "tc", "bgi", "chr");
    EXPECT_STREQ(path, "C:tc/bgi.chr");
    fnmerge(path, nullptr, "/tmp/", "x", nullptr);
    // Extensions are the same, and the expected lists below are in byte order of the names.
    EXPECT_STREQ(path, "/tmp/x");
}

TEST(PathParts, CurrentFolderOfTheOneDrive) {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    char dir[MAXDIR];
    // Drive 0 (the current one) and drive 3 (C) both give the working folder without its leading
    // slash, while drive 1 fails. getdisk counts from 0, so 2 is C.
    ASSERT_EQ(getcurdir(0, dir), 0);
    EXPECT_EQ("/" + std::string(dir), here);
    ASSERT_EQ(getcurdir(3, dir), 0);
    EXPECT_EQ(getcurdir(1, dir), -1);
    EXPECT_EQ(getdisk(), 2);
}

} // namespace
