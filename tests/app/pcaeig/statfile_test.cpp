// SPSS, Stata and SAS files as R's haven writes them (tests/data/foreign/
// make_survey.R): each gives the .eig file of the same data written as CSV
// with its missing values blank, and the analysis R makes of it; damaged
// and truncated files end with a message and no output.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "scratch_dir.h"
#include "statfile.h"
#include "statistics.h"

namespace fs = std::filesystem;

namespace {

// Directory of the R-written data files, fixed at build time; every input the tests use is read
// from here or copied out of it.
const fs::path kForeign = FOREIGN_DATA_DIR;
// Extensions of the binary files, each naming a file survey.<ext> in kForeign that holds the same
// survey data.
const char *const kFormats[] = {"sav", "zsav", "dta", "xpt", "sas7bdat"};

// Reads the whole file as bytes; a file that cannot be opened yields an empty string rather than
// an error, so a missing out or err compares as empty.
std::string slurp(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a fresh scratch directory, and run() executes there, so relative names and any
// .eig written by default land in it.
class StatFile : public ::testing::Test {
  protected:
    // status is the exit code, or -1 when the process did not exit normally; out and err are what
    // it wrote to stdout and stderr.
    struct Result {
        int status;
        std::string out, err;
    };
    // Runs pcaeig in the scratch directory on `args` (a shell word list).
    Result run(const std::string &args) {
        // The scratch path and binary are single-quoted for the shell, but args is not, so it
        // splits into words. Output goes to the files out and err, which each run overwrites and
        // slurp reads back.
        const std::string command =
            "cd '" + dir_.path().string() + "' && '" PCAEIG_BINARY "' " + args + " > out 2> err";
        // std::system returns a wait status, so the exit code must be decoded with WIFEXITED and
        // WEXITSTATUS.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir_ / "out"),
                slurp(dir_ / "err")};
    }
    // Overwriting lets a test copy the same file again under a name already used.
    void copy(const std::string &name, const std::string &as) {
        fs::copy_file(kForeign / name, dir_ / as, fs::copy_options::overwrite_existing);
    }

    ScratchDir dir_{"statfile_test_"};
};

// What R computed: the rows left out, the roots and the loadings.
struct Reference {
    // Count of rows R dropped for missing values; the survey has 60 rows in all.
    size_t left_out = 0;
    std::vector<double> roots;
    // One row per variable, one column per component, indexed as loadings[variable][component].
    std::vector<std::vector<double>> loadings;
};

// Parses lines of a key followed by numbers. Reading the numbers stops at the first word that is
// not one, and unknown keys are ignored. A roots line replaces the roots, each loadings line
// appends a row, and a left_out line without a number throws from at().
Reference reference() {
    Reference r;
    std::istringstream in(slurp(kForeign / "survey.reference"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<double> numbers;
        for (double v; words >> v;) numbers.push_back(v);
        if (key == "left_out") r.left_out = static_cast<size_t>(numbers.at(0));
        if (key == "roots") r.roots = numbers;
        if (key == "loadings") r.loadings.push_back(numbers);
    }
    return r;
}

TEST_F(StatFile, EachFormatGivesTheFileOfItsCsvTwin) {
    copy("survey.csv", "survey.csv");
    // The CSV run is the baseline: each binary format must give byte-identical output.
    const Result csv = run("--quiet --reps 20 -o - survey.csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string notes = ": 8 rows with missing values left out\n"
                              ": non-numeric columns left out: \"id\", \"group\"\n";
    ASSERT_EQ(csv.err, "pcaeig: survey.csv" + notes.substr(0, notes.find('\n') + 1) +
                           "pcaeig: survey.csv" + notes.substr(notes.find('\n') + 1));
    for (const char *format : kFormats) {
        SCOPED_TRACE(format);
        // Each file also under a name that hides its format: the content tells.
        for (const std::string &name :
             {std::string("survey.") + format, std::string(format) + "_renamed.csv"}) {
            // The _renamed.csv copy has a CSV extension but binary content, so the reader must be
            // chosen from the bytes, not the name.
            copy(std::string("survey.") + format, name);
            const Result r = run("--quiet --reps 20 -o - " + name);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, csv.out);
            EXPECT_EQ(r.err, "pcaeig: " + name + notes.substr(0, notes.find('\n') + 1) +
                                 "pcaeig: " + name + notes.substr(notes.find('\n') + 1));
        }
    }
}

// The moments read from each file give R's eigen(cor(na.omit(x))).
TEST_F(StatFile, AgreesWithR) {
    const Reference ref = reference();
    ASSERT_EQ(ref.roots.size(), 6u);
    for (const char *format : kFormats) {
        SCOPED_TRACE(format);
        const fs::path file = kForeign / (std::string("survey.") + format);
        // fclose as deleter closes the file on every exit, including the early return of a failed
        // ASSERT.
        std::unique_ptr<FILE, int (*)(FILE *)> in(std::fopen(file.c_str(), "rb"), std::fclose);
        ASSERT_NE(in, nullptr);
        const std::optional<pcaeig::StatFormat> kind = pcaeig::stat_format(in.get(), file);
        ASSERT_TRUE(kind.has_value());
        const pcaeig::StatTable t = pcaeig::read_stat_file(in.get(), *kind, {}, "");
        EXPECT_EQ(t.table.incomplete_rows, ref.left_out);
        // Rows used are the 60 of the survey less those left out; e.g. with 8 left out, 52.
        EXPECT_EQ(t.table.rows, 60 - ref.left_out);
        std::vector<double> spread;
        const pcaeig::Components c = pcaeig::principal_components(
            pcaeig::association_matrix(t.table.moments, t.table.names, false, spread));
        for (size_t k = 0; k < ref.roots.size(); ++k) {
            // Roots come as percents of the total variance, which for a 6-variable correlation
            // matrix is its trace, 6; e.g. 50 percent gives 50 / 100 * 6 = 3, R's eigenvalue.
            EXPECT_NEAR(c.roots[k] / 100 * 6, ref.roots[k], 1e-6) << "root " << k + 1;
            for (size_t j = 0; j < ref.roots.size(); ++j)
                EXPECT_NEAR(c.loadings(static_cast<Eigen::Index>(j), static_cast<Eigen::Index>(k)),
                            ref.loadings[j][k], 1e-6)
                    << "variable " << j + 1 << ", component " << k + 1;
        }
    }
}

// Names and labels: the summary shows the labels beside the names, --labels
// writes them into the file, and the row labels leave the analysis.
TEST_F(StatFile, NamesLabelsAndRowLabels) {
    copy("survey.sav", "survey.sav");
    // Without -o the .eig is written to survey.eig in the scratch directory, and the summary goes
    // to stdout.
    const Result plain = run("--reps 5 survey.sav");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("variables  6:\n"
                             "  q1   I enjoy my work\n"
                             "  q2   My work is valued\n"
                             "  q3   I would recommend this place\n"
                             "  q4   I see a future here\n"
                             "  q5   Hours, weekly average\n"
                             "  age  Age in years\n"),
              std::string::npos)
        << plain.out;
    const std::string names = slurp(dir_ / "survey.eig");
    EXPECT_TRUE(names.ends_with("# variables\nq1\nq2\nq3\nq4\nq5\nage\n")) << names;

    const Result labelled = run("--quiet --reps 5 --labels -o - survey.sav");
    EXPECT_TRUE(labelled.out.ends_with("# variables\nI enjoy my work\nMy work is valued\n"
                                       "I would recommend this place\nI see a future here\n"
                                       "Hours, weekly average\nAge in years\n"))
        << labelled.out;
    // Text before the first '#' must match the unlabelled file: --labels changes only the
    // variables section.
    EXPECT_EQ(labelled.out.substr(0, labelled.out.find('#')), names.substr(0, names.find('#')));

    // With id as row labels, only group is reported as non-numeric, and the .eig equals the plain
    // one, so row labels do not change the analysis.
    const Result rows = run("--quiet --reps 5 --row-labels id -o - survey.sav");
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(rows.err, "pcaeig: survey.sav: 8 rows with missing values left out\n"
                        "pcaeig: survey.sav: non-numeric column left out: \"group\"\n");
    EXPECT_EQ(rows.out, names);

    // In a CSV the row labels are a column left out, and there are no labels.
    copy("survey.csv", "survey.csv");
    // In a CSV, --labels gives only a note, and the run still succeeds.
    const Result csv = run("--quiet --reps 5 --row-labels id --labels -o - survey.csv");
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, "pcaeig: survey.csv: 8 rows with missing values left out\n"
                       "pcaeig: survey.csv: non-numeric column left out: \"group\"\n"
                       "pcaeig: survey.csv: --labels: the table has no variable labels\n");
    EXPECT_EQ(csv.out, names);

    // A range keeps q1 to q4 and the exclusion drops q3. Over these three columns only 6 rows are
    // incomplete, and no non-numeric note appears because no such column was chosen.
    const Result chosen = run("--quiet --reps 5 --columns q1-q4 --exclude q3 -o - survey.sav");
    EXPECT_EQ(chosen.status, 0);
    EXPECT_TRUE(chosen.out.ends_with("# variables\nq1\nq2\nq4\n")) << chosen.out;
    EXPECT_EQ(chosen.err, "pcaeig: survey.sav: 6 rows with missing values left out\n");
}

// Every case must exit with status 1, print a message starting with the given text, write nothing
// to stdout and leave no .eig file.
TEST_F(StatFile, DamagedFilesEndWithoutOutput) {
    const std::string sav = slurp(kForeign / "survey.sav");
    const std::string xpt = slurp(kForeign / "survey.xpt");
    const std::string sas = slurp(kForeign / "survey.sas7bdat");
    const std::string dta = slurp(kForeign / "survey.dta");
    std::string scrambled = sav;
    // Overwrites 400 bytes from offset 200 with 0xff; this needs survey.sav to be longer than 600
    // bytes.
    for (size_t k = 200; k < 600; ++k) scrambled[k] = static_cast<char>(0xff);
    const struct {
        std::string name, content, args, message;
    } cases[] = {
        {"cut.sav", sav.substr(0, sav.size() * 2 / 3), "",
         "cannot read it as an SPSS file: File did not contain the expected number of rows"},
        {"head.sav", sav.substr(0, 300), "", "cannot read it as an SPSS file: "},
        {"scrambled.sav", scrambled, "", "cannot read it as an SPSS file: "},
        {"text.sav", "a,b\n1,2\n", "", "cannot read it as an SPSS file: "},
        {"cut.dta", dta.substr(0, dta.size() * 2 / 3), "", "cannot read it as a Stata file: "},
        {"cut.xpt", xpt.substr(0, xpt.size() * 2 / 3), "",
         "cannot read it as a SAS transport file: it ends inside one of its 80-byte records"},
        {"cut.sas7bdat", sas.substr(0, sas.size() * 2 / 3), "", "cannot read it as a SAS file: "},
        {"id.sav", sav, "--columns id,q1", "column \"id\" is not numeric: it is a string variable"},
        {"row.sav", sav, "--row-labels ID",
         "there is no variable \"ID\" for --row-labels; did you mean \"id\"?"},
        {"two.sav", sav, "--columns q1 --row-labels q1", "column \"q1\" holds the row labels"},
    };
    // Where a message ends at the colon, only its start is checked, since the reader's own detail
    // follows.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is flushed and closed at the end of this statement, before the
        // program reads the file.
        std::ofstream(dir_ / c.name, std::ios::binary) << c.content;
        const Result r = run(c.args + " " + c.name);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.starts_with("pcaeig: " + c.name + ": " + c.message)) << r.err;
        EXPECT_EQ(r.out, "");
        // The default output name is the part before the first '.' plus .eig; e.g. cut.sav would
        // give cut.eig.
        EXPECT_FALSE(fs::exists(dir_ / (c.name.substr(0, c.name.find('.')) + ".eig")));
    }
}

// The format comes from the first bytes, and from the name only when they
// match none; a pipe is read as text.
TEST(StatFormat, FromContentThenName) {
    // A portable-file signature 456 bytes in is recognised even under a .txt name.
    const std::string portable = std::string(456, ' ') + "SPSSPORT";
    // Case-insensitive extensions fall back to a format; a leading "$FL3" beats a .csv name; a
    // bare "sav" without a dot is not taken as an extension.
    const struct {
        std::string lead, name;
        std::optional<pcaeig::StatFormat> format;
    } cases[] = {
        {portable, "x.txt", pcaeig::StatFormat::por},
        {std::string("\x72\x02\x01\x00", 4) + std::string(100, '\0'), "x", pcaeig::StatFormat::dta},
        {"$FL3", "x.csv", pcaeig::StatFormat::sav},
        {"HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!", "x", pcaeig::StatFormat::xport},
        {"a,b\n1,2\n", "x.DTA", pcaeig::StatFormat::dta},
        {"a,b\n1,2\n", "x.Sav", pcaeig::StatFormat::sav},
        {"a,b\n1,2\n", "x.csv", std::nullopt},
        {"", "sav", std::nullopt},
    };
    ScratchDir dir("statformat_test_");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the one file f; the name given to stat_format is separate, so the
        // name alone is tested.
        std::ofstream(dir / "f", std::ios::binary) << c.lead;
        std::unique_ptr<FILE, int (*)(FILE *)> in(std::fopen((dir / "f").c_str(), "rb"),
                                                  std::fclose);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(pcaeig::stat_format(in.get(), c.name), c.format);
        // stat_format must rewind after peeking, or the reader would miss the leading bytes.
        EXPECT_EQ(std::ftell(in.get()), 0) << "read from the start again";
    }
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen("cat /dev/null", "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    // Even with a .sav name, the empty pipe gives no format: the name fallback does not apply to a
    // pipe.
    EXPECT_EQ(pcaeig::stat_format(pipe.get(), "piped.sav"), std::nullopt);
}

} // namespace
