// Figures for reports: --save runs through the files without keys and goes
// on past a bad one; pictures land beside the files or in --output under
// names that do not collide; SVG and PDF pictures of the diagrams match
// their PNGs; --title replaces the path.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../../../bench/eig_files.h"
#include "export.h"
#include "program_runner.h"
#include "scratch_dir.h"
#include "vector_picture.h"

namespace fs = std::filesystem;

namespace {

class Export : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(work_ / "out");
        fs::copy_file(fs::path(TEST_FIXTURES_DIR) / "twelve.eig", work_ / "a.eig");
    }
    Outcome run(const std::vector<std::string> &args, const std::string &keys = "") {
        return run_pcaview(work_, root_.path(), args, keys);
    }
    // The files in the working directory and below, but the inputs and log.
    std::vector<std::string> pictures() const {
        std::vector<std::string> found;
        for (const auto &e : fs::recursive_directory_iterator(work_)) {
            const std::string name = fs::relative(e.path(), work_).string();
            if (e.is_regular_file() && e.path().extension() != ".eig" && name != "logfile")
                found.push_back(name);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    ScratchDir root_{"export_test_"};
    const fs::path work_ = root_ / "work";
};

struct OptionCase {
    const char *label;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> pictures; // sorted
};

void PrintTo(const OptionCase &c, std::ostream *os) {
    *os << c.label;
}

class ExportOptions : public Export, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ExportOptions, ExitStatusAndPictures) {
    const OptionCase &c = GetParam();
    const Outcome out = run(c.args);
    EXPECT_EQ(out.status, c.status) << out.err;
    EXPECT_EQ(pictures(), c.pictures) << out.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportOptions,
    ::testing::Values(
        OptionCase{"save_png", {"--save", "a.eig"}, 0, {"a.png"}},
        OptionCase{"second_diagram_own_name", {"--save", "-2", "a.eig"}, 0, {"a-2.png"}},
        OptionCase{"second_diagram_page", {"--save", "-2", "-p4", "a.eig"}, 0, {"a-2-p4.png"}},
        OptionCase{"second_diagram_first_page", {"--save", "-2", "-p1", "a.eig"}, 0, {"a-2.png"}},
        OptionCase{
            "second_diagram_page_as_drawn", {"--save", "-2", "-p99", "a.eig"}, 0, {"a-2-p10.png"}},
        OptionCase{"third_diagram_own_name", {"--save", "-3", "a.eig"}, 0, {"a-3.png"}},
        OptionCase{"svg_in_colour", {"--save", "-c", "--format", "svg", "a.eig"}, 0, {"a.svg"}},
        OptionCase{"pdf_large", {"--save", "-g6", "--format=pdf", "a.eig"}, 0, {"a.pdf"}},
        OptionCase{"into_folder", {"--save", "--output", "out", "a.eig"}, 0, {"out/a.png"}},
        OptionCase{"title", {"--save", "--title", "Figure 1", "a.eig"}, 0, {"a.png"}},
        OptionCase{"no_files", {"--save"}, 0, {}},
        OptionCase{"missing_file", {"--save", "a.eig", "b.eig"}, 1, {"a.png"}},
        OptionCase{"unknown_format", {"--save", "--format", "gif", "a.eig"}, 1, {}},
        OptionCase{"missing_folder", {"--save", "--output", "none", "a.eig"}, 1, {}},
        OptionCase{"folder_is_a_file", {"--output", "a.eig", "a.eig"}, 1, {}},
        OptionCase{"no_graphics_mode", {"--save", "-g0", "a.eig"}, 1, {}},
        OptionCase{"options_after_the_file_count", {"--save", "a.eig", "-2"}, 0, {"a-2.png"}}),
    [](const auto &test) { return std::string(test.param.label); });

TEST_F(Export, ABatchGoesOnPastABadFileAndNamesIt) {
    fs::create_directory(work_ / "runs");
    fs::copy_file(work_ / "a.eig", work_ / "runs" / "first.eig");
    std::ofstream(work_ / "runs" / "broken.eig") << "1 2 3\n1 1\n";
    fs::copy_file(work_ / "a.eig", work_ / "runs" / "last.eig");
    const Outcome out =
        run({"--save", "--title", "Run", "runs/first.eig", "runs/broken.eig", "runs/last.eig"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"runs/first.png", "runs/last.png"}));
    EXPECT_NE(out.err.find("runs/broken.eig"), std::string::npos) << out.err;
    EXPECT_EQ(file_bytes(work_ / "runs" / "first.png"), file_bytes(work_ / "runs" / "last.png"))
        << "the file after the bad one is drawn as if it came first";
}

TEST_F(Export, AFileThatCannotBeDrawnLeavesTheNextOneAsIfItCameFirst) {
    // One variable: the roots diagram finds its axis range empty half-way
    // through the drawing; the file after it is drawn as if alone.
    std::ofstream(work_ / "one.eig") << "5\n1\n0.5\n";
    ASSERT_EQ(run({"--save", "--title", "T", "a.eig"}).status, 0);
    const std::vector<unsigned char> alone = file_bytes(work_ / "a.png");
    fs::remove(work_ / "a.png");
    const Outcome out = run({"--save", "--title", "T", "one.eig", "a.eig"});
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.err.find("one.eig"), std::string::npos) << out.err;
    EXPECT_EQ(file_bytes(work_ / "a.png"), alone);
}

TEST_F(Export, BothDiagramsOfAFileLiveSideBySideAndTheKeyKeepsItsName) {
    ASSERT_EQ(run({"--save", "a.eig"}).status, 0);
    ASSERT_EQ(run({"--save", "-2", "a.eig"}).status, 0);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"a-2.png", "a.png"}));
    EXPECT_NE(file_bytes(work_ / "a.png"), file_bytes(work_ / "a-2.png"));

    // The s key names the picture as it always has, in the chosen folder and
    // format; the roots-and-noise picture has its own name.
    fs::remove(work_ / "a.png");
    ASSERT_EQ(run({"-2", "a.eig"}, "s").status, 0);
    ASSERT_EQ(run({"--output", "out", "--format", "pdf", "a.eig"}, "s").status, 0);
    ASSERT_EQ(run({"-3", "a.eig"}, "s").status, 0);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"a-2.png", "a-3.png", "a.png", "out/a.pdf"}));
}

// Two files of one name from two folders, saved into one folder: the first
// picture keeps the name, the second is refused with a warning that names
// both, and the run's status tells that a picture is missing.
TEST_F(Export, ABatchNeverPutsTwoPicturesUnderOneName) {
    fs::create_directories(work_ / "x");
    fs::create_directories(work_ / "y");
    fs::copy_file(work_ / "a.eig", work_ / "x" / "a.eig");
    ASSERT_GT(write_eig_file((work_ / "y" / "a.eig").string(), 20), 0);
    ASSERT_EQ(run({"--save", "--output", "out", "x/a.eig"}).status, 0);
    const std::vector<unsigned char> first = file_bytes(work_ / "out" / "a.png");
    fs::remove(work_ / "out" / "a.png");

    const Outcome out = run({"--save", "--output", "out/", "x/a.eig", "y/a.eig", "./x/a.eig"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(file_bytes(work_ / "out" / "a.png"), first);
    EXPECT_NE(out.err.find("\nWarning: the picture of y/a.eig is not saved: out/a.png holds the "
                           "picture of x/a.eig from this run\n"),
              std::string::npos)
        << out.err;
    EXPECT_NE(out.err.find("\nWarning: the picture of ./x/a.eig is not saved"), std::string::npos)
        << out.err;
}

// Run from a script with standard input closed, the batch reads its keys
// from the null device like any other run.
TEST_F(Export, ABatchRunsWithStandardInputClosed) {
    const std::string command =
        "cd '" + work_.string() + "' && '" PCAVIEW_BINARY "' --save a.eig 0<&- 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(pictures(), std::vector<std::string>{"a.png"});
}

// Whether standard input was closed or open on a file, the batch leaves
// the null device there and no other descriptor open. Run in a child, as
// it changes the process's standard input.
TEST(Batch, KeyInputIsTheNullDevice) {
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "standard input closed" : "standard input open");
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (closed) close(STDIN_FILENO);
            const int free_before = fcntl(STDOUT_FILENO, F_DUPFD, 3);
            close(free_before);
            prepare_batch();
            struct stat input, null;
            const bool is_null = fstat(STDIN_FILENO, &input) == 0 &&
                                 stat("/dev/null", &null) == 0 && S_ISCHR(input.st_mode) &&
                                 input.st_rdev == null.st_rdev;
            const bool none_left = fcntl(STDOUT_FILENO, F_DUPFD, 3) == free_before;
            _exit(is_null && none_left ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(Export, TheTitleReplacesThePath) {
    fs::create_directory(work_ / "elsewhere");
    fs::copy_file(work_ / "a.eig", work_ / "elsewhere" / "a.eig");
    ASSERT_EQ(run({"--save", "--output", "out", "a.eig"}).status, 0);
    fs::rename(work_ / "out" / "a.png", work_ / "plain.png");
    ASSERT_EQ(run({"--save", "--output", "out", "elsewhere/a.eig"}).status, 0);
    EXPECT_NE(file_bytes(work_ / "plain.png"), file_bytes(work_ / "out" / "a.png"));

    ASSERT_EQ(run({"--save", "--title", "Run 1", "a.eig"}).status, 0);
    ASSERT_EQ(run({"--save", "--title", "Run 1", "elsewhere/a.eig"}).status, 0);
    EXPECT_EQ(file_bytes(work_ / "a.png"), file_bytes(work_ / "elsewhere" / "a.png"));
    EXPECT_NE(file_bytes(work_ / "a.png"), file_bytes(work_ / "plain.png"));
}

// The diagrams of a 20-variable analysis, each format against the PNG.
class VectorDiagram : public Export, public ::testing::WithParamInterface<const char *> {};

TEST_P(VectorDiagram, MatchesThePngAndStaysSharp) {
    ASSERT_GT(write_eig_file((work_ / "twenty.eig").string(), 20), 0);
    for (const char *diagram : {"-1", "-2", "-3"}) {
        SCOPED_TRACE(diagram);
        ASSERT_EQ(run({"--save", diagram, "twenty.eig"}).status, 0);
        ASSERT_EQ(run({"--save", diagram, "--text", "shapes", "--format", GetParam(), "twenty.eig"})
                      .status,
                  0);
        const std::string base = std::string("twenty") + (diagram[1] == '1' ? "" : diagram);
        const fs::path vector = work_ / (base + "." + GetParam());
        if (std::string(GetParam()) == "svg") {
            EXPECT_TRUE(well_formed_xml(vector));
            EXPECT_LE(fs::file_size(vector), 200u * 1024);
        }
        const Picture screen = read_png(work_ / (base + ".png"));
        const fs::path raster = root_ / "raster.png";
        ASSERT_TRUE(rasterise(vector, raster, 1));
        EXPECT_GE(agreement(screen, read_png(raster), 1).near, 0.995);
        // The title line at four times the size: crisp glyph edges.
        ASSERT_TRUE(rasterise(vector, raster, 4));
        EXPECT_GE(agreement(screen, read_png(raster), 4, 0, 0, 639, 31).near, 0.999);
    }
}

TEST_P(VectorDiagram, HoldsItsLabelsAsText) {
    ASSERT_GT(write_eig_file((work_ / "twenty.eig").string(), 20), 0);
    const char *title = "Figure 7 of the report";
    ASSERT_EQ(run({"--save", "--title", title, "twenty.eig"}).status, 0);
    ASSERT_EQ(run({"--save", "--title", title, "--format", GetParam(), "twenty.eig"}).status, 0);
    const fs::path vector = work_ / (std::string("twenty.") + GetParam());
    std::string text;
    if (std::string(GetParam()) == "svg") {
        EXPECT_TRUE(well_formed_xml(vector));
        const std::vector<unsigned char> bytes = file_bytes(vector);
        text = std::string(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(">Figure 7 of the report</text>"), std::string::npos);
    } else {
        const fs::path extracted = root_ / "text.txt";
        ASSERT_EQ(std::system(
                      ("pdftotext '" + vector.string() + "' '" + extracted.string() + "'").c_str()),
                  0);
        const std::vector<unsigned char> bytes = file_bytes(extracted);
        text = std::string(bytes.begin(), bytes.end());
        // Each string whole on a line of its own, in the 8 x 8 font (the
        // title) as in the 8 x 16 font.
        for (const char *line :
             {"\nFigure 7 of the report\n", "Latent Roots & Component Loadings\n", "\nRoot No.\n",
              "\nL-Ln(%)\n"})
            EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("--text"), std::string::npos);
    const Picture screen = read_png(work_ / "twenty.png");
    const fs::path raster = root_ / "raster.png";
    ASSERT_TRUE(rasterise(vector, raster, 1));
    EXPECT_GE(agreement(screen, read_png(raster), 1).near, 0.99);
}

TEST_F(Export, TextTakesTextOrShapes) {
    EXPECT_EQ(run({"--save", "--text", "glyphs", "a.eig"}).status, 1);
    EXPECT_EQ(pictures(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorDiagram, ::testing::Values("svg", "pdf"));

} // namespace
