// The picture's name: the file's own name with ".png", or no name at all
// when a part of it does not fit or the picture would replace the file.
#include "pcaview.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace {

// The label names each test instance and is what PrintTo shows.
struct NameCase {
    const char *label;
    std::string input, png; // png empty: no name may be formed
};

// Without this, GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const NameCase &c, std::ostream *os) {
    *os << c.label;
}

class PngName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PngName, IsTheInputsOwnNameOrNone) {
    const NameCase &c = GetParam();
    char out[kPngNameSize];
    // The function writes the name into out and returns null on success. On refusal it returns a
    // reason and leaves out empty.
    const char *reason = png_name_for(c.input.c_str(), out);
    EXPECT_EQ(out, c.png);
    EXPECT_EQ(reason == nullptr, !c.png.empty()) << (reason ? reason : "");
}

// A single name component of 256 characters is too long, so it is refused both as a file name and
// as a directory.
const std::string kLong(256, 'f');

INSTANTIATE_TEST_SUITE_P(
    Names, PngName,
    ::testing::Values(NameCase{"relative", "data/run1.eig", "data/run1.png"},
                      NameCase{"no_extension", "run1", "run1.png"},
                      NameCase{"dotted_directory", "dir.d/file", "dir.d/file.png"},
                      NameCase{"dos_path", "C:\\data\\run1.eig", "C:\\data\\run1.png"},
                      NameCase{"capital_extension", "/abs/x.EIG", "/abs/x.png"},
                      NameCase{"file_name_too_long", kLong + ".eig", ""},
                      NameCase{"directory_too_long", kLong + "/x.eig", ""},
                      NameCase{"whole_name_too_long",
                               std::string(200, 'd') + "/" + std::string(70, 'f') + ".eig", ""},
                      NameCase{"already_png", "x.png", ""}),
    [](const auto &test) { return std::string(test.param.label); });

TEST(PngName, ANameThatLeadsToTheFileItselfIsRefused) {
    ScratchDir dir("savepicture_test_");
    const std::string data = (dir / "run.eig").string(), png = (dir / "run.png").string();
    std::ofstream(data) << "1 2\n";
    // run.png is a link to run.eig, so saving under that name would overwrite the data file and is
    // refused.
    std::filesystem::create_symlink("run.eig", png);
    char out[kPngNameSize];
    EXPECT_NE(png_name_for(data.c_str(), out), nullptr);
    EXPECT_STREQ(out, "");
}

} // namespace
