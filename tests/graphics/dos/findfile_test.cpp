// findfirst and findnext on a scratch folder: patterns, the attributes that
// let directories and hidden entries in, order, the end of the search, and
// what is reported of each entry.
#include "dir.h"
#include "dos.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class FindFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each file holds five bytes; the size tests rely on that.
        for (const char *name : {"b.dat", "A.DAT", "c.txt", "noext", ".hidden"})
            std::ofstream(dir_ / name) << "12345";
        // This folder's name matches *.dat, so it shows up in a "*.dat" search only when FA_DIREC
        // is asked for.
        std::filesystem::create_directory(dir_ / "sub.dat");
        // The read-only mode is what findfirst reports as FA_RDONLY in the attribute test.
        chmod((dir_ / "c.txt").c_str(), 0444);
    }

    // Collects ff_name for each match until findfirst or findnext returns nonzero. It then expects
    // errno to be ENOENT, so that a search only counts as ended by running out of entries. This
    // holds even when nothing matched.
    std::vector<std::string> found(const std::string &pattern, int attrib) {
        std::vector<std::string> names;
        ffblk f{};
        const std::string path = (dir_.path() / pattern).string();
        for (int r = findfirst(path.c_str(), &f, attrib); r == 0; r = findnext(&f))
            names.emplace_back(f.ff_name);
        EXPECT_EQ(errno, ENOENT) << pattern;
        return names;
    }

    ScratchDir dir_{"findfile"};
};

using Names = std::vector<std::string>;

TEST_F(FindFile, PatternsAndAttributesPickTheEntriesInOrder) {
    struct Case {
        const char *pattern;
        int attrib;
        Names want;
    };
    // With attrib 0, directories and dot-names are left out. FA_HIDDEN adds .hidden. FA_DIREC adds
    // sub.dat together with "." and "..". FA_LABEL alone matches nothing here. "?.TXT" finding
    // c.txt shows that matching ignores case.
    const Case cases[] = {
        {"*.*", 0, {"A.DAT", "b.dat", "c.txt", "noext"}},
        {"*", 0, {"A.DAT", "b.dat", "c.txt", "noext"}},
        {"*.dat", 0, {"A.DAT", "b.dat"}},
        {"?.TXT", 0, {"c.txt"}},
        {"*.dat", FA_DIREC, {"A.DAT", "b.dat", "sub.dat"}},
        {"*.*", FA_HIDDEN, {".hidden", "A.DAT", "b.dat", "c.txt", "noext"}},
        {"*.*", FA_DIREC, {".", "..", "A.DAT", "b.dat", "c.txt", "noext", "sub.dat"}},
        {"noext", 0, {"noext"}},
        {"*.none", FA_DIREC | FA_HIDDEN, {}},
        {"*.*", FA_LABEL, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(found(c.pattern, c.attrib), c.want) << c.pattern;
}

TEST_F(FindFile, EachEntryCarriesItsAttributesSizeAndTime) {
    ffblk f{};
    ASSERT_EQ(findfirst((dir_.path() / "c.txt").c_str(), &f, 0), 0);
    // FA_ARCH comes with every plain file; FA_RDONLY comes from the 0444 mode.
    EXPECT_EQ(f.ff_attrib, FA_ARCH | FA_RDONLY);
    EXPECT_EQ(f.ff_fsize, 5);
    struct stat st {};
    ASSERT_EQ(stat((dir_.path() / "c.txt").c_str(), &st), 0);
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    // DOS date word: years since 1980 from bit 9 up, month in bits 5 to 8, day in bits 0 to 4.
    EXPECT_EQ(f.ff_fdate,
              static_cast<unsigned>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday));
    // DOS time word: hours from bit 11, minutes in bits 5 to 10, seconds halved into bits 0 to 4.
    // For example, 13:45:31 gives 26624 | 1440 | 15 = 28079.
    EXPECT_EQ(f.ff_ftime, static_cast<unsigned>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2));

    // A directory reports FA_DIREC alone, without the FA_ARCH of files.
    ASSERT_EQ(findfirst((dir_.path() / "sub.*").c_str(), &f, FA_DIREC), 0);
    EXPECT_EQ(f.ff_attrib, FA_DIREC);
}

TEST_F(FindFile, DosNamesAndMissingFoldersAreTakenAsTheClassicSearchTookThem) {
    // A drive letter is dropped and backslashes separate folders.
    const std::string dos_name = "C:" + dir_.path().string() + "\\*.DAT";
    ffblk f{};
    ASSERT_EQ(findfirst(dos_name.c_str(), &f, 0), 0);
    EXPECT_STREQ(f.ff_name, "A.DAT");
    errno = 0;
    // A missing folder fails findfirst itself rather than giving an empty search.
    EXPECT_EQ(findfirst((dir_.path() / "none" / "*.*").c_str(), &f, 0), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FindFile, AnEntryRemovedDuringTheSearchIsSkippedAndTheRestFound) {
    ffblk f{};
    ASSERT_EQ(findfirst((dir_.path() / "*.*").c_str(), &f, 0), 0);
    EXPECT_STREQ(f.ff_name, "A.DAT");
    std::filesystem::remove(dir_ / "b.dat");
    // The search goes on after b.dat is removed between calls, and the removed name is not
    // returned.
    ASSERT_EQ(findnext(&f), 0);
    EXPECT_STREQ(f.ff_name, "c.txt");
}

TEST_F(FindFile, TheDosFormsWalkTheSameSearch) {
    find_t f{};
    Names names;
    const std::string path = (dir_.path() / "*.dat").string();
    // The _dos forms take the attribute before the block and return 0 on success, as unsigned.
    for (unsigned r = _dos_findfirst(path.c_str(), FA_DIREC, &f); r == 0; r = _dos_findnext(&f)) {
        names.emplace_back(f.name);
        if (names.back() == "b.dat") {
            EXPECT_EQ(f.size, 5);
        }
    }
    EXPECT_EQ(names, Names({"A.DAT", "b.dat", "sub.dat"}));
    // Past the end, the error number itself is returned instead of -1.
    EXPECT_EQ(_dos_findnext(&f), static_cast<unsigned>(ENOENT));
}

} // namespace
