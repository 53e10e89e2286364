// The built pcaeig run as a user runs it: where it writes, what pcaview's
// reader makes of the file, the streams, and the faults that end a table
// with a message, exit status 1 and no output file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Eigen/Core>
#include <gtest/gtest.h>

#include "pcaview.h"
#include "scratch_dir.h"
#include "statistics.h"
#include "sundry.h"

namespace fs = std::filesystem;

namespace {

// The outcome of one pcaeig run: the exit status (-1 unless the process exited normally) and the
// full text of its standard output and standard error.
struct Result {
    int status = -1;
    std::string out, err;
};

// Reads a whole file as bytes; a file that cannot be opened gives an empty string rather than an
// error.
std::string slurp(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `text` over any earlier file; the temporary stream is closed at the end of the statement,
// so the file is complete before the next line runs.
void spit(const fs::path &file, const std::string &text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Each test gets two scratch directories: `dir_` is pcaeig's working directory, where tables and
// outputs live, and `io_` holds the captured streams, so that tests which count or list the files
// of `dir_` never see them.
class Pcaeig : public ::testing::Test {
  protected:
    // Runs pcaeig in the scratch directory with `input` as its standard input.
    Result run(const std::vector<std::string> &args, const std::string &input = "") {
        // The standard input is written to a file before the fork, even when empty, so that the
        // child always has a regular file to open as descriptor 0.
        spit(io_ / "stdin", input);
        const pid_t child = fork();
        if (child == 0) {
            // The three files are opened before the chdir below, so their paths resolve exactly as
            // they do in the parent.
            const int in = open((io_ / "stdin").c_str(), O_RDONLY);
            const int out = open((io_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open((io_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Any failure to set up the child ends it with status 127, which no test takes for
            // pcaeig's own 0 or 1.
            if (in < 0 || out < 0 || err < 0 || chdir(dir_.path().c_str()) != 0) _exit(127);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            // argv[0] is the binary's path; the const_casts only satisfy execv's signature, and
            // the strings in `args` outlive the call because execv either replaces the process or
            // fails at once.
            std::vector<char *> argv{const_cast<char *>(PCAEIG_BINARY)};
            for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(PCAEIG_BINARY, argv.data());
            // Reached only when execv fails; _exit rather than exit keeps the child from running
            // the parent's atexit handlers or flushing stdio buffers it copied in the fork.
            _exit(127);
        }
        Result r;
        int wstatus = 0;
        // The status stays -1 when the fork or the wait fails, or when the child ends by a signal,
        // so such runs fail any status check.
        if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
            r.status = WEXITSTATUS(wstatus);
        // The streams are read only after the child has exited, so each holds all that pcaeig
        // wrote.
        r.out = slurp(io_ / "stdout");
        r.err = slurp(io_ / "stderr");
        return r;
    }
    // Paths in the working directory; relative names given to pcaeig resolve against the same
    // directory, since the child changes into it.
    fs::path at(const std::string &name) const { return dir_ / name; }

    ScratchDir dir_{"pcaeig_test_"};
    ScratchDir io_{"pcaeig_io_"};
};

// Three variables, the third nearly the sum of the first two.
const std::string kTable = "a,b,c\n"
                           "1,2,3.1\n"
                           "2,1,2.9\n"
                           "3,5,8.2\n"
                           "4,3,6.8\n"
                           "5,4,9.1\n"
                           "6,7,12.8\n";

// The six rows of kTable are stored row by row, three values each, so that the test's own analysis
// starts from the same numbers the program reads.
TEST_F(Pcaeig, WritesBesideTheTableWhatPcaviewReadsBack) {
    fs::create_directory(at("data"));
    spit(at("data/run.csv"), kTable);
    const Result r = run({"data/run.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The summary's first two lines name the table and an output beside it, with the extension
    // swapped for .eig in the same directory.
    EXPECT_TRUE(r.out.starts_with("table      data/run.csv\noutput     data/run.eig\n")) << r.out;

    FILE *in = std::fopen(at("data/run.eig").c_str(), "r");
    ASSERT_NE(in, nullptr);
    // read_eig fills the reader's globals, which the checks below read and deallocate frees at the
    // end.
    ASSERT_EQ(read_eig(in), eig_ok);
    std::fclose(in);
    pcaeig::Table t;
    t.cols = 3;
    t.rows = 6;
    t.names = {"a", "b", "c"};
    t.values = {1, 2, 3.1, 2, 1, 2.9, 3, 5, 8.2, 4, 3, 6.8, 5, 4, 9.1, 6, 7, 12.8};
    std::vector<double> spread;
    const pcaeig::Components c =
        pcaeig::principal_components(pcaeig::association_matrix(t, false, spread));
    ASSERT_EQ(nr, 3);
    for (int k = 0; k < 3; ++k) {
        // The file's roots agree with the in-process analysis only to 1e-5, and its loadings to
        // 1e-6, rather than exactly.
        EXPECT_NEAR(lam[k], c.roots[static_cast<size_t>(k)], 1e-5);
        EXPECT_GT(lnoise[k], 0);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(loa[j][k], c.loadings(j, k), 1e-6);
    }
    EXPECT_GT(lam[0], lnoise[0]); // one strong component
    EXPECT_EQ(nrn, 1);
    EXPECT_EQ(variable_names, (std::vector<std::string>{"a", "b", "c"}));
    deallocate();
}

// The same table gives byte-identical files whether written beside it, to standard output, from
// standard input or under another name, so the file holds nothing of where it came from.
TEST_F(Pcaeig, StreamsAndNamedOutputsGiveTheSameFile) {
    spit(at("t.csv"), kTable);
    ASSERT_EQ(run({"t.csv"}).status, 0);
    const std::string file = slurp(at("t.eig"));
    const Result to_stdout = run({"-o", "-", "t.csv"});
    EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, file);
    const Result from_stdin = run({"-"}, kTable);
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    EXPECT_EQ(from_stdin.out, file);
    const Result named = run({"--threads", "1", "-o", "other.txt", "t.csv"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(slurp(at("other.txt")), file);
    const Result seeded = run({"--seed", "7", "-o", "-", "t.csv"});
    EXPECT_NE(seeded.out, file);
    // The first line, the percent roots, does not depend on the seed; only the noise levels after
    // it change with --seed 7.
    EXPECT_EQ(seeded.out.substr(0, seeded.out.find('\n')), file.substr(0, file.find('\n')));
}

// Replication r's numbers come from the seed and r alone, so the threads
// that run them do not change the file, whichever way the tables are drawn.
TEST_F(Pcaeig, SameSeedSameFileForAnyThreadCount) {
    spit(at("t.csv"), kTable);
    // The replications are checked in both ways of making their tables; within each way, the first
    // thread count's file is the one the others must match.
    for (const std::vector<std::string> &way : {std::vector<std::string>{}, {"--simulate"}}) {
        SCOPED_TRACE(way.empty() ? "drawn" : "simulated");
        std::string first;
        for (const char *threads : {"1", "2", "3"}) {
            std::vector<std::string> args = way;
            // 300 replications instead of the default, so that the nine runs stay short.
            args.insert(args.end(), {"--threads", threads, "--reps", "300", "-o", "-", "t.csv"});
            const Result r = run(args);
            ASSERT_EQ(r.status, 0) << r.err;
            if (first.empty()) first = r.out;
            EXPECT_EQ(r.out, first) << threads << " threads";
        }
    }
}

// The lines of numbers of a file, before its names.
std::vector<std::string> lines_of(const std::string &text) {
    // The loop ends at "# variables" or at the end of the text, so a file without names gives all
    // its lines. For kTable's three variables this gives five lines: the roots, the noise levels
    // and one line of loadings per variable.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && line != "# variables";) lines.push_back(line);
    return lines;
}

// The analysis options change what they should and nothing else.
TEST_F(Pcaeig, OptionsReachTheAnalysis) {
    spit(at("t.csv"), kTable);
    // Each run's file is cut to its lines of numbers, so that only the analysis is compared.
    const auto plain = lines_of(run({"-o", "-", "t.csv"}).out);
    // Two columns, chosen by name and by number, give 2 + 2 = 4 lines.
    const auto two = lines_of(run({"--columns", "c,1", "-o", "-", "t.csv"}).out);
    const auto cov = lines_of(run({"--cov", "-o", "-", "t.csv"}).out);
    const auto p95 = lines_of(run({"--percentile", "95", "-o", "-", "t.csv"}).out);
    const auto semicolon = lines_of(run({"--sep", "semicolon", "-o", "-", "t.csv"}).out);
    const auto simulated = lines_of(run({"--simulate", "-o", "-", "t.csv"}).out);
    ASSERT_EQ(plain.size(), 5u);
    EXPECT_EQ(two.size(), 4u);
    ASSERT_EQ(cov.size(), 5u);
    EXPECT_NE(cov[0], plain[0]);
    ASSERT_EQ(p95.size(), 5u);
    EXPECT_EQ(p95[0], plain[0]);
    EXPECT_NE(p95[1], plain[1]);
    // With semicolons as separators each comma-joined line is one text field, so the run fails and
    // writes nothing.
    EXPECT_EQ(semicolon.size(), 0u) << "one column of text is no table";
    ASSERT_EQ(simulated.size(), 5u);
    EXPECT_EQ(simulated[0], plain[0]);
    EXPECT_NE(simulated[1], plain[1]);
}

// The summary goes where the file does not, or nowhere with --quiet.
TEST_F(Pcaeig, SummaryGoesToTheFreeStream) {
    spit(at("t.csv"), kTable);
    // `beside` is not const, because its summary is edited in place below.
    Result beside = run({"t.csv"});
    const Result piped = run({"-o", "-", "t.csv"});
    const Result quiet = run({"--quiet", "t.csv"});
    const Result quiet_piped = run({"--quiet", "-o", "-", "t.csv"});
    // The only difference between the two summaries is the output's name: the first "t.eig" (five
    // characters) becomes "standard output", and the summary moves to standard error.
    EXPECT_EQ(piped.err, beside.out.replace(beside.out.find("t.eig"), 5, "standard output"));
    // The quiet run further down writes t.eig again, to the same content as the earlier one.
    EXPECT_TRUE(piped.out.starts_with(lines_of(slurp(at("t.eig")))[0]));
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_EQ(quiet_piped.err, "");
    EXPECT_EQ(quiet_piped.out, slurp(at("t.eig")));
}

// Both modes give correlations of the variables with the components: with
// columns of equal variance the covariance matrix is the correlation matrix
// times that variance, so the loadings agree.
TEST_F(Pcaeig, CovarianceLoadingsAreCorrelations) {
    // The first and third columns are kTable's scaled by 1000, so their covariances are a million
    // times larger, yet the loadings stay within -1..1.
    spit(at("scaled.csv"), "a,b,c\n1000,2,3100\n2000,1,2900\n3000,5,8200\n4000,3,6800\n"
                           "5000,4,9100\n6000,7,12800\n");
    auto loadings = [&](const std::vector<std::string> &args) {
        std::vector<double> values;
        const auto lines = lines_of(run(args).out);
        for (size_t j = 2; j < lines.size(); ++j) {
            std::istringstream in(lines[j]);
            for (double v; in >> v;) values.push_back(v);
        }
        return values;
    };
    for (double v : loadings({"--cov", "-o", "-", "scaled.csv"})) {
        EXPECT_GE(v, -1.0);
        EXPECT_LE(v, 1.0);
    }
    // Each column has the variance 2.5; a component's sign is its own.
    spit(at("equal.csv"), "a,b,c\n1,2,5\n2,1,3\n3,3,1\n4,5,2\n5,4,4\n");
    const auto cov = loadings({"--cov", "-o", "-", "equal.csv"});
    const auto cor = loadings({"-o", "-", "equal.csv"});
    ASSERT_EQ(cov.size(), 9u);
    ASSERT_EQ(cor.size(), 9u);
    for (size_t k = 0; k < 3; ++k) {
        // A component's sign is taken from the first variable's loading, so a component flipped
        // between the two modes still compares equal.
        const double sign = cov[k] * cor[k] < 0 ? -1 : 1;
        for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(cov[3 * j + k], sign * cor[3 * j + k], 2e-6);
    }
}

// Columns on a tiny scale give the roots and loadings of the same numbers
// on the usual one: their products must not sink into subnormal numbers.
// Their covariances cannot be held, and the message says they are too small.
TEST_F(Pcaeig, ColumnsOnATinyScaleGiveTheFileOfTheirTable) {
    // The program is expected to print exactly the same file for the tiny table as for kTable.
    spit(at("t.csv"), kTable);
    const std::string usual = run({"-o", "-", "t.csv"}).out;
    for (const char *power : {"e-161", "e-163", "e-300"}) {
        SCOPED_TRACE(power);
        std::string tiny;
        // Appends the power to every field after the header line: "1,2,3.1\n" becomes
        // "1e-161,2e-161,3.1e-161\n" for the first power. The loop ends cleanly because kTable
        // ends with a newline.
        for (size_t from = 0; from < kTable.size();) {
            const size_t end = kTable.find_first_of(",\n", from);
            tiny += kTable.substr(from, end - from);
            if (from >= kTable.find('\n')) tiny += power;
            tiny += kTable[end];
            from = end + 1;
        }
        spit(at("tiny.csv"), tiny);
        // Products of two such values, around 1e-322 or, for e-300, far smaller, lie below the
        // smallest normal double (about 2.2e-308) or underflow to zero, so the correlation path
        // must avoid forming them.
        const Result r = run({"-o", "-", "tiny.csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, usual);
        // Covariances of the same numbers would be as small as those products, so --cov refuses
        // the table with status 1.
        const Result cov = run({"--cov", "-o", "-", "tiny.csv"});
        EXPECT_EQ(cov.status, 1);
        EXPECT_TRUE(cov.err.starts_with("pcaeig: tiny.csv: column \"a\" holds numbers too small "
                                        "for their covariances to be computed"))
            << cov.err;
    }
}

// Two clusters of three variables each, and a seventh of its own.
const std::string kClusters = "a1,a2,a3,b1,b2,b3,c\n"
                              "1,1.2,0.9,5,4.8,5.3,2\n"
                              "2,2.1,1.8,3,3.3,2.9,7\n"
                              "3,2.7,3.2,6,6.1,5.7,1\n"
                              "4,4.3,3.9,2,2.2,2.4,5\n"
                              "5,5.2,4.8,4,3.7,4.1,3\n"
                              "6,5.9,6.3,1,1.4,0.8,6\n"
                              "7,7.1,6.8,6,5.6,6.2,4\n"
                              "8,7.8,8.1,3,3.1,2.7,2\n";

std::vector<double> numbers_of(const std::string &line) {
    std::vector<double> values;
    std::istringstream in(line);
    for (double v; in >> v;) values.push_back(v);
    return values;
}

// A rotation changes the first K columns of loadings and says so in the
// file; the roots, the noise, the other columns and each variable's
// communality over the K stay.
TEST_F(Pcaeig, RotatesTheKeptComponents) {
    // kClusters has seven variables, so each file has 2 + 7 = 9 lines of numbers, and its
    // unrotated file is the reference for both rotations.
    spit(at("t.csv"), kClusters);
    const std::string plain = run({"-o", "-", "t.csv"}).out;
    for (const char *how : {"varimax", "promax"}) {
        SCOPED_TRACE(how);
        const Result r = run({"--rotate", how, "--components", "2", "-o", "-", "t.csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The rotation's line comes after the names, where lines_of stops, so the number lines can
        // be compared directly.
        EXPECT_TRUE(r.out.ends_with(std::string("\nc\n# rotation ") + how + " 2\n")) << r.out;
        const auto rotated = lines_of(r.out), unrotated = lines_of(plain);
        ASSERT_EQ(rotated.size(), 9u);
        EXPECT_EQ(rotated[0], unrotated[0]);
        EXPECT_EQ(rotated[1], unrotated[1]);
        // For each variable, the first loading changes while those on components 3 to 7 stay
        // identical; only varimax, being orthogonal, also keeps the sum of squares over the two
        // rotated loadings.
        for (size_t j = 2; j < 9; ++j) {
            const auto a = numbers_of(rotated[j]), b = numbers_of(unrotated[j]);
            ASSERT_EQ(a.size(), 7u);
            EXPECT_NE(a[0], b[0]);
            EXPECT_EQ(std::vector(a.begin() + 2, a.end()), std::vector(b.begin() + 2, b.end()));
            if (std::string(how) == "varimax")
                EXPECT_NEAR(a[0] * a[0] + a[1] * a[1], b[0] * b[0] + b[1] * b[1], 1e-5);
        }
    }
    // One component has nothing to rotate: a note, and the plain file.
    const Result one = run({"--rotate", "promax", "--components", "1", "-o", "-", "t.csv"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, plain);
    EXPECT_NE(one.err.find("t.csv: one component kept, nothing to rotate"), std::string::npos);
    // --rotate none is the default.
    EXPECT_EQ(run({"--rotate", "none", "-o", "-", "t.csv"}).out, plain);
}

// The summary ends with the loadings table, grouped by the component each
// variable loads on most and sorted by loading within a group.
TEST_F(Pcaeig, SummaryTableOfLoadings) {
    // A cutoff of 0.8 blanks smaller loadings in the summary table and names the variables left
    // with none.
    spit(at("t.csv"), kClusters);
    const Result r = run({"--rotate", "varimax", "--components", "2", "--cutoff", "0.8", "t.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t table = r.out.find("loadings   2 components, varimax, blank below .8\n");
    ASSERT_NE(table, std::string::npos) << r.out;
    std::vector<std::string> rows;
    std::istringstream in(r.out.substr(table));
    // The rows run from the table's title to the end of the summary, so a count of 12 also shows
    // that nothing follows the table.
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 12u) << r.out;
    // Variable names take 11 columns, and each heading takes 7.
    EXPECT_EQ(rows[1], std::string(11, ' ') + "    RC1    RC2     h2");
    std::string order;
    // Rows 2 to 8 are the seven variables; the first word of each is its name.
    for (size_t j = 2; j < 9; ++j) order += rows[j].substr(0, rows[j].find(' ')) + " ";
    // c loads -0.78 on the b cluster's component, below the cutoff.
    EXPECT_TRUE(std::regex_match(order, std::regex("(b[123] ){3}c (a[123] ){3}"))) << order;
    // Index 5 is c's row, the fourth variable; its first 25 columns (11 for the name, 7 each for
    // RC1 and RC2) show only the name, so both loadings are blank.
    EXPECT_EQ(rows[5].substr(0, 25), "c" + std::string(24, ' ')) << rows[5];
    EXPECT_TRUE(rows[9].starts_with("SS loadings")) << rows[9];
    EXPECT_TRUE(rows[10].starts_with("percent")) << rows[10];
    EXPECT_EQ(rows[11], "no loading above .8: c");
    // With --quiet and an output file, nothing at all goes to standard output.
    EXPECT_EQ(run({"--quiet", "--rotate", "varimax", "t.csv"}).out, "");
}

// The scores file: a header, the labels, a line for every row of the table
// (empty fields where a row was left out), and the numbers psych gives.
TEST_F(Pcaeig, ScoresOfEveryRow) {
    // The judges table has 43 rows, so the scores file has 44 lines; the leading empty field of
    // the header stands above the row labels.
    const std::string judges = std::string(FOREIGN_DATA_DIR) + "/psych/USJudgeRatings";
    const Result r = run({"--quiet", "--rotate", "varimax", "--components", "3", "-o", "j.eig",
                          "--scores", "j.csv", judges + ".csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(slurp(at("j.csv")));
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0], ",RC1,RC2,RC3");
    EXPECT_TRUE(lines[1].starts_with("\"AARONSON,L.H.\",")) << lines[1];
    // The first ten rows against psych's scores (whose components have the
    // signs of pcaeig's here); mean 0 and variance 1 over all.
    std::ifstream ref(judges + "_varimax.ref");
    std::string word;
    // Skips the reference file's words up to "scores"; the row count and column count follow, then
    // the scores row by row.
    while (ref >> word && word != "scores") {
    }
    size_t rows, cols;
    ref >> rows >> cols;
    Eigen::VectorXd sum = Eigen::VectorXd::Zero(3), squares = Eigen::VectorXd::Zero(3);
    for (size_t i = 1; i < lines.size(); ++i) {
        // The last three fields; a label may hold commas.
        std::string numbers = lines[i];
        // Dropping three trailing comma-fields leaves only the label, which may itself hold
        // commas; the text after it, less the comma that follows it, holds the three scores.
        for (int c = 0; c < 3; ++c) numbers = numbers.substr(0, numbers.rfind(','));
        std::istringstream fields(lines[i].substr(numbers.size() + 1));
        for (Eigen::Index c = 0; c < 3; ++c) {
            double v;
            char comma;
            fields >> v;
            if (c < 2) fields >> comma;
            sum[c] += v;
            squares[c] += v * v;
            // Only the first `rows` rows have reference scores; these are read in the same
            // row-major order as the loop.
            if (i <= rows) {
                double expected;
                ref >> expected;
                EXPECT_NEAR(v, expected, 1e-6) << "row " << i << ", component " << c;
            }
        }
    }
    for (Eigen::Index c = 0; c < 3; ++c) {
        // Scores have mean 0 over the 43 rows and sample variance 1, hence division by 42 for the
        // squares.
        EXPECT_NEAR(sum[c] / 43, 0, 1e-6);
        EXPECT_NEAR(squares[c] / 42, 1, 1e-5);
    }

    // A row with a missing value keeps its place, with empty fields; with
    // one component and no labels, a field that is quoted empty.
    spit(at("gaps.csv"), kClusters.substr(0, kClusters.find("\n3,")) + "\n3,NA,3.2,6,6.1,5.7,1" +
                             kClusters.substr(kClusters.find("\n4,")));
    ASSERT_EQ(run({"--quiet", "--components", "2", "--scores", "-", "gaps.csv"}).status, 0);
    const Result two = run({"--quiet", "--components", "2", "--scores", "-", "gaps.csv"});
    const auto two_lines = lines_of(two.out);
    // Eight rows plus the header: the row with NA keeps its place as empty fields. The header has
    // no leading empty field because this table has no labels.
    ASSERT_EQ(two_lines.size(), 9u) << two.out;
    EXPECT_EQ(two_lines[0], "PC1,PC2");
    EXPECT_EQ(two_lines[3], ",");
    EXPECT_TRUE(
        std::regex_match(two_lines[4], std::regex("-?[0-9]+\\.[0-9]{6},-?[0-9]+\\.[0-9]{6}")))
        << two_lines[4];
    const Result one = run({"--quiet", "--components", "1", "--scores", "-", "gaps.csv"});
    // With one component, an empty row would be an empty line, so it is written as one quoted
    // empty field instead.
    EXPECT_EQ(lines_of(one.out)[3], "\"\"");
    // The summary moves to the standard error when the scores take the output.
    const Result summary = run({"--components", "1", "--scores", "-", "gaps.csv"});
    EXPECT_EQ(summary.out, one.out);
    EXPECT_TRUE(summary.err.find("loadings   1 component, not rotated") != std::string::npos)
        << summary.err;
}

// The second reading scores the columns analysed, whatever else the table
// holds: a constant column, and one found to be text only after a gap in
// it (whose row then counts, as it does in the analysis).
TEST_F(Pcaeig, ScoresFollowTheColumnsAnalysed) {
    // Column k is constant and column t shows "x" only in its fourth row, after an empty field in
    // its second. Both are left out, so the second row is scored, while the seventh, missing b, is
    // not.
    spit(at("late.csv"), "a,b,c,k,t\n1,2,3.1,5,1\n2,1,2.9,5,\n3,5,8.2,5,2\n4,3,6.8,5,x\n"
                         "5,4,9.1,5,3\n6,7,12.8,5,4\n7,,1,5,5\n");
    const Result r = run({"--quiet", "--components", "2", "--scores", "-", "late.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = lines_of(r.out);
    // The header and seven rows, one per row of the table.
    ASSERT_EQ(lines.size(), 8u) << r.out;
    const std::regex two_scores("-?[0-9]+\\.[0-9]{6},-?[0-9]+\\.[0-9]{6}");
    for (size_t i = 1; i < 7; ++i) EXPECT_TRUE(std::regex_match(lines[i], two_scores)) << lines[i];
    EXPECT_EQ(lines[7], ",");
}

TEST_F(Pcaeig, ScoresNeedAFileToReadAgain) {
    // Each case must be refused before anything is written: neither t.eig nor s.csv may exist
    // afterward.
    spit(at("t.csv"), kClusters);
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{"--scores", "s.csv", "-"}, "--scores reads the table a second time"},
        {{"--scores", "s.csv", "--matrix", "--rows", "8", "t.csv"},
         "--scores needs the rows of a table"},
        {{"--scores", "-", "-o", "-", "t.csv"}, "cannot both go to the standard output"},
        {{"--scores", "s.csv", "t.csv", "t.csv"}, "--scores names the scores of one table"},
        {{"--scores", "no/such/dir/s.csv", "t.csv"}, "t.csv: cannot write the scores to no/such"},
    };
    for (const auto &c : cases) {
        // kClusters is given as standard input for the case that reads the table from "-".
        const Result r = run(c.args, kClusters);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(at("t.eig")));
        EXPECT_FALSE(fs::exists(at("s.csv")));
    }
}

// Unknown rotations, more components than variables, a cutoff above 1 and zero components each end
// the run with status 1.
TEST_F(Pcaeig, RotationOptionsAreChecked) {
    spit(at("t.csv"), kClusters);
    const Result unknown = run({"--rotate", "quartimax", "t.csv"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("--rotate wants varimax, promax or none, not \"quartimax\""),
              std::string::npos);
    const Result many = run({"--components", "8", "t.csv"});
    EXPECT_EQ(many.status, 1);
    EXPECT_NE(many.err.find("t.csv: --components 8 is more than its 7 variables"),
              std::string::npos)
        << many.err;
    // The too-many-components check comes after the table is read, yet still before any output is
    // written.
    EXPECT_FALSE(fs::exists(at("t.eig")));
    EXPECT_EQ(run({"--cutoff", "1.5", "t.csv"}).status, 1);
    EXPECT_EQ(run({"--components", "0", "t.csv"}).status, 1);
}

TEST_F(Pcaeig, ReportsRowsAndColumnsLeftOut) {
    // Row z has an NA, and the id column is text, so one row and one column are left out; these
    // notes still end with status 0 and a written file.
    spit(at("t.csv"), "id,a,b,c\nx,1,2,3.1\ny,2,1,2.9\nz,3,NA,8.2\nw,4,3,6.8\nv,5,4,9.1\n");
    const Result r = run({"t.csv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "pcaeig: t.csv: 1 row with missing values left out\n"
                     "pcaeig: t.csv: non-numeric column left out: \"id\"\n");
    EXPECT_TRUE(fs::exists(at("t.eig")));
}

// What the reader took the first line for is said when it could be taken
// either way, and a repeated name is told apart in the output file.
TEST_F(Pcaeig, SaysHowItReadTheHeader) {
    // A header of numbers only is read as data, and the variables are then named 1, 2 and 3 by
    // position.
    spit(at("years.csv"), "1990,1991,1992\n1,2,3\n2,1,5\n3,5,4\n4,4,1\n");
    const Result data = run({"--quiet", "years.csv"});
    EXPECT_EQ(data.status, 0);
    EXPECT_EQ(data.err, "pcaeig: years.csv: the first line holds only numbers and is read as data "
                        "(--header yes reads it as the names of the columns)\n");
    EXPECT_TRUE(slurp(at("years.eig")).ends_with("# variables\n1\n2\n3\n"));
    const Result names = run({"--quiet", "--header", "yes", "-o", "-", "years.csv"});
    EXPECT_EQ(names.err, "");
    EXPECT_TRUE(names.out.ends_with("# variables\n1990\n1991\n1992\n")) << names.out;

    // The second "x" is renamed "x.2" after its position among the columns, not after its count.
    spit(at("dup.csv"), "x,y,x,z\n1,2,3,4\n2,1,5,3\n3,5,4,9\n4,4,1,1\n");
    const Result dup = run({"--quiet", "-o", "-", "dup.csv"});
    EXPECT_EQ(dup.status, 0);
    EXPECT_EQ(dup.err, "pcaeig: dup.csv: the header names columns 1 and 3 \"x\": they are told "
                       "apart as \"x\" and \"x.2\"\n");
    EXPECT_TRUE(dup.out.ends_with("# variables\nx\ny\nx.2\nz\n")) << dup.out;
    // Bad option values end with a hint to --help on a second line.
    EXPECT_EQ(run({"--header", "maybe", "dup.csv"}).err,
              "pcaeig: --header wants yes or no, not \"maybe\"\n"
              "Try 'pcaeig --help' for the options.\n");
}

// A column that shows text only far down, after its gaps left rows out: a
// file is read again so that those rows count; a pipe cannot be, and the
// note says so.
TEST_F(Pcaeig, AColumnFoundTextLateCountsItsRowsOrSaysWhy) {
    // Ninety rows in which t is empty for rows 0 to 4, "late" at row 80 and "1" elsewhere, so t is
    // found to be text only after five rows were dropped for its gaps.
    std::string table = "a,t,b\n";
    for (int i = 0; i < 90; ++i)
        table += std::to_string(i) + "," +
                 (i < 5     ? ""
                  : i == 80 ? "late"
                            : "1") +
                 "," + std::to_string(i % 7) + "\n";
    spit(at("t.csv"), table);
    // From a file, the table is read again, so those five rows count and only the column note
    // remains.
    const Result file = run({"--quiet", "t.csv"});
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.err, "pcaeig: t.csv: non-numeric column left out: \"t\"\n");

    // run() gives a regular file as standard input, which can be read twice, so a real pipe
    // through cat is needed here to show the note for a stream.
    const std::string piped = "cd " + dir_.path().string() + " && cat t.csv | " + PCAEIG_BINARY +
                              " --quiet -o p.eig - 2> piped.err";
    ASSERT_EQ(std::system(piped.c_str()), 0);
    EXPECT_EQ(slurp(at("piped.err")),
              "pcaeig: standard input: 5 rows with missing values left out\n"
              "pcaeig: standard input: non-numeric column left out: \"t\"\n"
              "pcaeig: standard input: rows with a missing value in column \"t\" were left out "
              "before it was found not numeric, and a stream cannot be read a second time to "
              "count them: give the table as a file, or leave the column out with --exclude\n");
    EXPECT_TRUE(fs::exists(at("p.eig")));
}

// The roots committed beside a foreign table: one a line, after comments.
std::vector<double> reference_roots(const fs::path &file) {
    // Lines starting with "#" are comments; every other line must parse as a number, or std::stod
    // throws.
    std::vector<double> roots;
    for (const std::string &line : lines_of(slurp(file)))
        if (!line.starts_with("#")) roots.push_back(std::stod(line));
    return roots;
}

// Tables byte for byte as R, numpy and a spreadsheet export write them: the
// variables that come out, the notes on what was left out or assumed, and
// the roots that the writing tool itself computes from the same data.
TEST_F(Pcaeig, ReadsTablesAsTheirToolsWriteThem) {
    // The common note for tables whose first column has an empty header.
    const std::string labels = ": first column with an empty name taken as row labels\n";
    const struct {
        std::string name;
        std::vector<std::string> variables;
        std::vector<std::string> notes; // each after "pcaeig: NAME.csv"
    } cases[] = {
        {"r_write_csv",
         {"rating", "complaints", "privileges", "learning", "raises", "critical", "advance"},
         {labels}},
        {"r_write_csv_no_row_names", {"Murder", "Assault", "UrbanPop", "Rape"}, {}},
        {"r_write_csv2",
         {"Fertility", "Agriculture", "Examination", "Education", "Catholic", "Infant.Mortality"},
         {labels, ": numbers read with decimal commas, as semicolons separate fields written "
                  "like 1,5 (--decimal point reads them otherwise)\n"}},
        {"r_three_constant",
         {"mpg", "disp", "hp", "drat", "wt", "qsec", "carb"},
         {": constant columns left out: \"cyl\", \"vs\", \"am\"\n"}},
        {"numpy_savetxt", {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"}, {}},
        {"spreadsheet_bom_crlf",
         {"Population", "Income", "Illiteracy", "Life Exp", "Murder", "HS Grad", "Frost", "Area"},
         {": non-numeric column left out: \"State\"\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path foreign = fs::path(FOREIGN_DATA_DIR) / c.name;
        const std::string table = c.name + ".csv";
        fs::copy_file(foreign.string() + ".csv", at(table));

        // The names come back from read_table wrapped in double quotes, as the expected list is
        // built below.
        std::unique_ptr<FILE, int (*)(FILE *)> in(std::fopen(at(table).c_str(), "rb"), std::fclose);
        ASSERT_NE(in, nullptr);
        std::vector<std::string> quoted;
        for (const std::string &v : c.variables) quoted.push_back("\"" + v + "\"");
        EXPECT_EQ(pcaeig::read_table(in.get(), {}).names, quoted);

        const Result r = run({"--quiet", "-o", "-", table});
        EXPECT_EQ(r.status, 0);
        std::string notes;
        for (const std::string &n : c.notes) notes += "pcaeig: " + table + n;
        EXPECT_EQ(r.err, notes);
        // The first line holds percent roots. Multiplying by p / 100 gives the roots of the
        // correlation matrix; for example, with p = 4, 62 percent is a root of 2.48.
        std::istringstream first_line(r.out.substr(0, r.out.find('\n')));
        std::vector<double> percent;
        for (double v; first_line >> v;) percent.push_back(v);
        ASSERT_EQ(percent.size(), c.variables.size());
        const std::vector<double> reference = reference_roots(foreign.string() + ".roots");
        // Only the first four roots are committed for each table, and so only those are compared.
        ASSERT_EQ(reference.size(), 4u);
        for (size_t k = 0; k < reference.size(); ++k)
            EXPECT_NEAR(percent[k] / 100 * static_cast<double>(percent.size()), reference[k], 1e-6)
                << "root " << k + 1;
    }
}

TEST_F(Pcaeig, FaultsEndTheTableWithoutOutput) {
    fs::create_directory(at("dir.csv"));
    spit(at("empty.csv"), "");
    spit(at("binary.csv"), std::string("a,b\n1,2\n\0\1\2", 11));
    spit(at("one.csv"), "a,b\n1,x\n2,y\n3,z\n");
    spit(at("short.csv"), "a,b\n1,2\n3,4\n");
    spit(at("constant.csv"), "a,b\n1,2\n3,2\n5,2\n");
    spit(at("ragged.csv"), "a,b\n1,2\n3,4\n5\n");
    // 4e999 overflows a double, so column b is reported as not numeric.
    spit(at("huge.csv"), "a,b\n1,2\n3,4e999\n5,6\n");
    spit(at("t.csv"), kTable);
    // t.eig holds a table, not an output; the case below that names it as input must leave it
    // unchanged.
    spit(at("t.eig"), kTable);
    const struct {
        std::vector<std::string> args;
        std::string message, output;
    } cases[] = {
        {{"missing.csv"},
         "pcaeig: missing.csv: cannot open it: No such file or directory\n",
         "missing.eig"},
        {{"dir.csv"}, "pcaeig: dir.csv: cannot read it: Is a directory\n", "dir.eig"},
        {{"empty.csv"}, "pcaeig: empty.csv: the file is empty\n", "empty.eig"},
        {{"binary.csv"},
         "pcaeig: binary.csv: line 3: a NUL byte: this is not a text file\n",
         "binary.eig"},
        {{"one.csv"},
         "pcaeig: one.csv: fewer than 2 numeric columns (1); not numeric: \"b\" (line 2: x)\n",
         "one.eig"},
        {{"short.csv"}, "pcaeig: short.csv: fewer than 3 complete rows (2)\n", "short.eig"},
        {{"constant.csv"},
         "pcaeig: constant.csv: fewer than 2 numeric columns (1) once the constant ones are "
         "left out: \"b\"\n",
         "constant.eig"},
        {{"ragged.csv"},
         "pcaeig: ragged.csv: line 4 has 1 field, not 2 like line 1\n",
         "ragged.eig"},
        {{"huge.csv"},
         "pcaeig: huge.csv: fewer than 2 numeric columns (1); not numeric: \"b\" (line 3: "
         "4e999)\n",
         "huge.eig"},
        {{"-o", "no/such/dir.eig", "t.csv"},
         "pcaeig: no/such/dir.eig: cannot write it: No such file or directory\n",
         "no/such/dir.eig"},
        {{"t.eig"},
         "pcaeig: t.eig: its output would take its own name t.eig; name another with -o\n",
         ""},
        {{"-o", "./t.csv", "t.csv"}, "pcaeig: t.csv: the output ./t.csv is the table itself\n", ""},
        {{"--reps", "0", "t.csv"},
         "pcaeig: --reps wants a number from 1 to 1000000, not \"0\"\n"
         "Try 'pcaeig --help' for the options.\n",
         ""},
        {{"--percentile", "nan", "t.csv"},
         "pcaeig: --percentile wants a number from 0 to 100, not \"nan\"\n"
         "Try 'pcaeig --help' for the options.\n",
         ""},
        {{"-zq", "t.csv"}, "pcaeig: unknown option -z\nTry 'pcaeig --help' for the options.\n", ""},
        {{"--colums", "a", "t.csv"},
         "pcaeig: unknown option --colums; did you mean --columns?\n"
         "Try 'pcaeig --help' for the options.\n",
         ""},
        {{"--decimal", "dot", "t.csv"},
         "pcaeig: --decimal wants point or comma, not \"dot\"\n"
         "Try 'pcaeig --help' for the options.\n",
         ""},
        {{"--columns", "a,bb", "t.csv"},
         "pcaeig: t.csv: there is no column \"bb\"; did you mean \"b\"?\n",
         ""},
        {{"-o", "x.eig", "t.csv", "t.csv"},
         "pcaeig: -o names the output of one table, not of 2\n"
         "Try 'pcaeig --help' for the options.\n",
         "x.eig"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
        // An empty `output` marks cases whose refusal comes before any output name is formed, so
        // there is no file to look for.
        if (!c.output.empty()) {
            EXPECT_FALSE(fs::exists(at(c.output)));
        }
    }
    EXPECT_EQ(slurp(at("t.eig")), kTable) << "the table named like an output is untouched";
    std::vector<std::string> left;
    // Only names starting with a dot are checked, as temporary files in the working directory.
    for (const auto &e : fs::directory_iterator(dir_.path()))
        if (e.path().filename().string().starts_with(".")) left.push_back(e.path());
    EXPECT_EQ(left, std::vector<std::string>{}) << "no temporary file is left behind";
}

// kTable's values held in memory row by row, for tests that analyse it without reading a file.
pcaeig::Table the_table() {
    pcaeig::Table t;
    t.cols = 3;
    t.rows = 6;
    t.names = {"a", "b", "c"};
    t.values = {1, 2, 3.1, 2, 1, 2.9, 3, 5, 8.2, 4, 3, 6.8, 5, 4, 9.1, 6, 7, 12.8};
    return t;
}

// The table's matrix, to full precision; with `names`, a header row and a
// first column of names as R's write.csv writes them.
std::string matrix_text(bool covariance, bool names) {
    pcaeig::Table t = the_table();
    std::vector<double> spread;
    const pcaeig::Matrix m = pcaeig::association_matrix(t, covariance, spread);
    // With names, the header starts with an empty quoted field over the column of row names.
    std::string text = names ? "\"\",\"a\",\"b\",\"c\"\n" : "";
    char number[40];
    for (int i = 0; i < 3; ++i) {
        if (names) text += std::string("\"") + "abc"[i] + "\",";
        for (int j = 0; j < 3; ++j) {
            // %.17g prints each double with enough digits to read back the same value, so the
            // matrix file loses nothing of the matrix.
            std::snprintf(number, sizeof number, "%s%.17g", j ? "," : "", m(i, j));
            text += number;
        }
        text += "\n";
    }
    return text;
}

// A matrix analysed as made from N rows is the table of N rows analysed.
TEST_F(Pcaeig, MatrixGivesTheFileOfItsTable) {
    spit(at("t.csv"), kTable);
    for (const bool covariance : {false, true}) {
        for (const bool names : {false, true}) {
            SCOPED_TRACE(std::string(covariance ? "covariance" : "correlation") +
                         (names ? ", named" : ""));
            spit(at("m.csv"), matrix_text(covariance, names));
            std::vector<std::string> mode;
            if (covariance) mode.push_back("--cov");
            std::vector<std::string> from_matrix = mode, from_table = mode;
            from_matrix.insert(from_matrix.end(),
                               {"--quiet", "--matrix", "--rows", "6", "-o", "-", "m.csv"});
            from_table.insert(from_table.end(), {"--quiet", "-o", "-", "t.csv"});
            const Result m = run(from_matrix);
            ASSERT_EQ(m.status, 0) << m.err;
            EXPECT_EQ(m.err, "");
            const std::string table_file = run(from_table).out;
            // Without a header row the matrix names its variables by number.
            if (names)
                EXPECT_EQ(m.out, table_file);
            else
                EXPECT_EQ(lines_of(m.out), lines_of(table_file));
        }
    }
}

TEST_F(Pcaeig, FaultyMatricesAreRefused) {
    // The 0.31 at row 3, column 2 against 0.3 at row 2, column 3 makes the matrix asymmetric;
    // positions in messages count from 1.
    spit(at("asym.csv"), "1,0.5,0.2\n0.5,1,0.3\n0.2,0.31,1\n");
    spit(at("wide.csv"), "1,0.5,0.2,0\n0.5,1,0.3,0\n0.2,0.3,1,0\n");
    spit(at("diag.csv"), "1,0.5,0.2\n0.5,2,0.3\n0.2,0.3,1\n");
    spit(at("negvar.csv"), "1,0.5,0.2\n0.5,0,0.3\n0.2,0.3,1\n");
    spit(at("gap.csv"), "1,0.5,0.2,0\n0.5,1,NA,0\n0.2,0.3,1,0\n0,0,0,1\n");
    spit(at("ok.csv"), "1,0.5,0.2\n0.5,1,0.3\n0.2,0.3,1\n");
    // A correlation of 1.2; in covbeyond, a covariance of 5 between two variances of 4 exceeds
    // their product of spreads, 4, giving 1.25.
    spit(at("beyond.csv"), "1,1.2,0\n1.2,1,0\n0,0,1\n");
    spit(at("covbeyond.csv"), "4,5,0\n5,4,0\n0,0,1\n");
    // The vector (1, -1, 1) is an eigenvector with root -0.8, while the roots sum to the trace, 3;
    // this file also has a header and labels. In covnegroot the trace is 4 + 1 + 1 = 6.
    spit(at("negroot.csv"), ",a,b,c\na,1,0.9,-0.9\nb,0.9,1,0.9\nc,-0.9,0.9,1\n");
    spit(at("covnegroot.csv"), "4,1.8,-1.8\n1.8,1,0.9\n-1.8,0.9,1\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--matrix", "--rows", "9", "asym.csv"},
         "pcaeig: asym.csv: the matrix is not symmetric: row 3, column 2 differs from row 2, "
         "column 3\n"},
        {{"--matrix", "--rows", "9", "wide.csv"},
         "pcaeig: wide.csv: the matrix is not square: 3 rows of 4 numbers\n"},
        {{"--matrix", "--rows", "9", "diag.csv"},
         "pcaeig: diag.csv: a correlation matrix has ones on its diagonal, not 2.000000 at row 2, "
         "column 2 (--cov for a covariance matrix)\n"},
        {{"--matrix", "--cov", "--rows", "9", "negvar.csv"},
         "pcaeig: negvar.csv: a covariance matrix needs positive variances on its diagonal, not "
         "0.000000 at row 2, column 2\n"},
        {{"--matrix", "--rows", "9", "gap.csv"},
         "pcaeig: gap.csv: the matrix has a missing value in 1 row\n"},
        {{"--matrix", "ok.csv"},
         "pcaeig: ok.csv: a matrix needs --rows N, the number of rows it was made from\n"},
        {{"--matrix", "--rows", "1", "ok.csv"},
         "pcaeig: --rows wants a number from 2 to 9223372036854775807, not \"1\"\n"
         "Try 'pcaeig --help' for the options.\n"},
        {{"--rows", "9", "ok.csv"},
         "pcaeig: --rows is for --matrix\nTry 'pcaeig --help' for the options.\n"},
        {{"--matrix", "--rows", "9", "beyond.csv"},
         "pcaeig: beyond.csv: the correlation 1.2 at row 2, column 1 is beyond -1..1: no data "
         "give this matrix\n"},
        {{"--matrix", "--cov", "--rows", "9", "covbeyond.csv"},
         "pcaeig: covbeyond.csv: the covariance 5 at row 2, column 1 is larger than the product "
         "of the two spreads (a correlation of 1.25): no data give this matrix\n"},
        {{"--matrix", "--rows", "9", "negroot.csv"},
         "pcaeig: negroot.csv: the smallest latent root is -0.8, below zero (of 3 in all): no "
         "data give this correlation matrix; pairwise-complete or rounded matrices can be like "
         "this\n"},
        {{"--matrix", "--cov", "--rows", "9", "covnegroot.csv"},
         "pcaeig: covnegroot.csv: the smallest latent root is -1.15663, below zero (of 6 in all): "
         "no "
         "data give this covariance matrix; pairwise-complete or rounded matrices can be like "
         "this\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
    }
    // Ten files were written above, so a count of ten shows that no case left an output behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 10)
        << "no output written";
    // Runs after the count, so the output written here does not affect it.
    EXPECT_EQ(run({"--matrix", "--rows", "2", "ok.csv"}).status, 0) << "two rows suffice";
}

// A root below zero by rounding alone (here -2e-10 of 3) is no variance:
// taken as 0, said so, and never printed as a negative percent.
TEST_F(Pcaeig, MatrixRootBelowZeroByRoundingIsTakenAsZero) {
    // The vector (1, 1, 1) gives the root 1 - 2 × 0.5000000001 = -2e-10; the other two roots are
    // 1.5000000001.
    spit(at("m.csv"), "1,-0.5000000001,-0.5000000001\n-0.5000000001,1,-0.5000000001\n"
                      "-0.5000000001,-0.5000000001,1\n");
    const Result r = run({"--matrix", "--rows", "50", "m.csv"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "pcaeig: m.csv: the smallest latent root, -2e-10, is below zero only by "
                     "rounding and taken as 0\n");
    const std::string first = lines_of(slurp(at("m.eig")))[0];
    // The first line of the file holds the percent roots, which must show no minus sign.
    EXPECT_EQ(first.find('-'), std::string::npos) << first;
    EXPECT_EQ(r.out.find("-0.00"), std::string::npos) << r.out;
}

// Two tables that would give one output: the first's stays, the second is
// refused. A dotfile's output keeps its name.
TEST_F(Pcaeig, NoOutputIsWrittenOverInARun) {
    spit(at("same.csv"), kTable);
    std::string tabbed = kTable;
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    // Cutting at the newline before the last row drops kTable's sixth row, so same.tsv is a
    // different table with the same output name; same.eig then matching same.csv's file shows that
    // the first output was kept.
    spit(at("same.tsv"), tabbed.substr(0, tabbed.rfind('\n', tabbed.size() - 2) + 1));
    const Result both = run({"--quiet", "same.csv", "same.tsv"});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.err, "pcaeig: same.tsv: its output same.eig is that of a table before it in "
                        "this run, and is not written over; analyse it in a run of its own\n");
    EXPECT_EQ(slurp(at("same.eig")), run({"-o", "-", "same.csv"}).out);

    spit(at(".hidden"), kTable);
    EXPECT_EQ(run({"--quiet", ".hidden"}).status, 0);
    // Only a leading dot is not taken as the start of an extension, so the output is .hidden.eig
    // rather than .eig.
    EXPECT_TRUE(fs::exists(at(".hidden.eig")));
    EXPECT_FALSE(fs::exists(at(".eig")));
}

// One table that fails does not stop the others, but the status tells.
TEST_F(Pcaeig, GoesOnAfterAFaultyTable) {
    spit(at("t.csv"), kTable);
    // The missing table fails first, yet t.csv is still analysed; the status of 1 reports the
    // earlier failure.
    const Result r = run({"missing.csv", "t.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(fs::exists(at("t.eig")));
}

TEST_F(Pcaeig, HelpAndVersion) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: pcaeig [options] data.csv ...\n")) << help.out;
    const Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("pcaeig ")) << version.out;
    EXPECT_TRUE(version.out.ends_with(std::string("\n") + Copyright + "\n")) << version.out;
    const Result none = run({});
    EXPECT_EQ(none.status, 1);
    // With no arguments at all, the run fails with status 1 and a message.
    EXPECT_TRUE(none.err.starts_with("pcaeig: no table named\n")) << none.err;
}

} // namespace
