// pcaeig: from a table of data to the eigen-analysis file that pcaview
// draws. For each table named: read it, compute its principal components
// and the noise level of each root by parallel analysis, and write the
// file beside the table (data.csv gives data.eig) or where -o says, then
// print a summary of the analysis unless told to be quiet.
//
// A table that cannot be analysed is reported with its name and the reason,
// leaves no output file, and makes the exit status 1; the other tables are
// still done.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "csvtable.h"
#include "eigwriter.h"
#include "loadingstable.h"
#include "matrixinput.h"
#include "options.h"
#include "parallel.h"
#include "rotation.h"
#include "scores.h"
#include "statfile.h"
#include "statistics.h"
#include "summary.h"
#include "sundry.h"

namespace {

using namespace pcaeig;

bool same_file(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The table's own name with the extension ".eig", as pcaview names its
// pictures; the buffers are sized to the name, so no length limits it.
std::string output_name(const std::string &input) {
    const size_t size = input.size() + 8;
    std::string drive(size, '\0'), dir(size, '\0'), file(size, '\0'), ext(size, '\0'),
        out(size, '\0');
    if (explode_path_n(input.c_str(), drive.data(), size, dir.data(), size, file.data(), size,
                       ext.data(), size) != 0)
        throw TableError("no room to form the name of its output");
    // A dotfile's name is all extension: .hidden gives .hidden.eig, not .eig.
    if (file.c_str()[0] == '\0') file.swap(ext);
    if (combine_path_n(out.data(), size, drive.c_str(), dir.c_str(), file.c_str(), ".eig") != 0)
        throw TableError("no room to form the name of its output");
    out.resize(std::strlen(out.c_str()));
    if (out == input || same_file(out, input))
        throw TableError("its output would take its own name " + out + "; name another with -o");
    return out;
}

// Shows how far the random tables have come, on a terminal, once a run has
// taken longer than a second; the line is taken away again at the end.
class Progress {
  public:
    explicit Progress(const std::string &shown)
        : shown_(shown), start_(std::chrono::steady_clock::now()), terminal_(isatty(2)) {}
    ~Progress() {
        if (written_) std::fputs("\r\x1b[K", stderr);
    }
    void operator()(int done, int total) {
        if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1))
            return;
        std::fprintf(stderr, "\rpcaeig: %s: random table %d of %d", shown_.c_str(), done, total);
        written_ = true;
    }

  private:
    std::string shown_;
    std::chrono::steady_clock::time_point start_;
    bool terminal_, written_ = false;
};

struct FileCloser {
    void operator()(FILE *f) const {
        if (f != stdin) std::fclose(f);
    }
};

void note_columns(const std::string &shown, const char *what,
                  const std::vector<std::string> &names) {
    if (names.empty()) return;
    std::string list;
    for (const std::string &n : names) list += (list.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "pcaeig: %s: %s column%s left out: %s\n", shown.c_str(), what,
                 names.size() == 1 ? "" : "s", list.c_str());
}

// What the reader took on itself to leave out or assume, so that no
// variable comes or goes unseen.
void report_reading(const std::string &shown, const Table &table) {
    if (table.first_line_as_data)
        std::fprintf(stderr,
                     "pcaeig: %s: the first line holds only numbers and is read as data "
                     "(--header yes reads it as the names of the columns)\n",
                     shown.c_str());
    for (const std::string &line : table.repeated_names)
        std::fprintf(stderr, "pcaeig: %s: %s\n", shown.c_str(), line.c_str());
    if (table.row_labels)
        std::fprintf(stderr, "pcaeig: %s: first column with an empty name taken as row labels\n",
                     shown.c_str());
    if (table.decimal_commas_found)
        std::fprintf(stderr,
                     "pcaeig: %s: numbers read with decimal commas, as semicolons separate "
                     "fields written like 1,5 (--decimal point reads them otherwise)\n",
                     shown.c_str());
    if (table.incomplete_rows)
        std::fprintf(stderr, "pcaeig: %s: %zu row%s with missing values left out\n", shown.c_str(),
                     table.incomplete_rows, table.incomplete_rows == 1 ? "" : "s");
    note_columns(shown, "non-numeric", table.non_numeric);
    note_columns(shown, "constant", table.constant);
    for (const std::string &column : table.late_text)
        std::fprintf(stderr,
                     "pcaeig: %s: rows with a missing value in column %s were left out before it "
                     "was found not numeric, and a stream cannot be read a second time to count "
                     "them: give the table as a file, or leave the column out with --exclude\n",
                     shown.c_str(), column.c_str());
}

// What the analysis starts from: the matrix, the spreads of its variables,
// their names, and the rows the matrix stands for and those left out.
struct Source {
    Matrix association;
    std::vector<std::string> labels; // of the variables, where the file has them
    std::vector<double> spread;
    std::vector<std::string> names;
    std::vector<std::string> columns; // as the reader shows them, for reading again
    Eigen::VectorXd means;
    size_t rows = 0, rows_left_out = 0;
};

// Reads a table of data in one pass, keeping only its moments, and notes
// what it left out.
Source table_source(FILE *in, const std::string &shown, const Options &o) {
    Reading how = o.reading;
    how.threads = threads_to_run(o.threads);
    if (!o.row_labels.empty()) how.exclude.push_back(o.row_labels);
    const Table table = read_table_moments(in, how);
    report_reading(shown, table);
    Source s;
    s.names = variable_names(table);
    s.columns = table.names;
    s.means = table.moments.mean();
    s.rows = table.rows;
    s.rows_left_out = table.incomplete_rows;
    s.association = association_matrix(table.moments, table.names, o.covariance, s.spread);
    return s;
}

// Reads an SPSS, Stata or SAS file as table_source reads a table.
Source stat_source(FILE *in, StatFormat format, const std::string &shown, const Options &o) {
    const StatTable file = read_stat_file(in, format, o.reading, o.row_labels);
    report_reading(shown, file.table);
    Source s;
    s.names = variable_names(file.table);
    s.labels = file.labels;
    s.rows = file.table.rows;
    s.rows_left_out = file.table.incomplete_rows;
    s.association =
        association_matrix(file.table.moments, file.table.names, o.covariance, s.spread);
    return s;
}

// The names the output file gives the variables: with --labels, each
// variable's label where it has one.
std::vector<std::string> names_written(const Source &s, const std::string &shown,
                                       const Options &o) {
    if (!o.labels) return s.names;
    if (s.labels.empty()) {
        std::fprintf(stderr, "pcaeig: %s: --labels: the table has no variable labels\n",
                     shown.c_str());
        return s.names;
    }
    std::vector<std::string> names = s.names;
    for (size_t k = 0; k < names.size(); ++k)
        if (!s.labels[k].empty()) names[k] = s.labels[k];
    return names;
}

// A matrix given as such stands for the rows --rows says.
Source matrix_source(FILE *in, const std::string &shown, const Options &o) {
    if (!o.rows) throw TableError("a matrix needs --rows N, the number of rows it was made from");
    Association read = read_association(in, o.reading, o.covariance);
    if (!read.note.empty())
        std::fprintf(stderr, "pcaeig: %s: %s\n", shown.c_str(), read.note.c_str());
    Source s;
    s.rows = o.rows;
    s.association = std::move(read.matrix);
    s.spread = std::move(read.spread);
    s.names = std::move(read.names);
    return s;
}

// The components kept and how they are rotated: as many as --components
// says, or those above the noise level the file holds (at least one).
struct Kept {
    Rotation rotation;
    Rotated rotated;
};

Kept keep_components(const std::string &shown, const Options &o, const Components &c,
                     const std::vector<double> &noise) {
    const size_t variables = static_cast<size_t>(c.loadings.cols());
    size_t k = o.components ? o.components : std::max<size_t>(1, components_above(c.roots, noise));
    if (k > variables)
        throw TableError("--components " + std::to_string(k) + " is more than its " +
                         std::to_string(variables) + " variables");
    Rotation how = o.rotation;
    if (how != Rotation::none && k == 1) {
        std::fprintf(stderr, "pcaeig: %s: one component kept, nothing to rotate\n", shown.c_str());
        how = Rotation::none;
    }
    return {how, rotate(c.loadings.leftCols(static_cast<Eigen::Index>(k)), how)};
}

// Analyses one table; reports and gives false when it cannot. `written`
// holds the outputs of the tables done before in this run, which a later
// one must not write over (same.csv and same.tsv both give same.eig).
bool analyse(const std::string &input, const Options &o, std::vector<std::string> &written) {
    const std::string shown = input == "-" ? "standard input" : input;
    Progress progress(shown);
    try {
        const std::string output = !o.output.empty() ? o.output
                                   : input == "-"    ? "-"
                                                     : output_name(input);
        if (output != "-" && input != "-" && same_file(output, input))
            throw TableError("the output " + output + " is the table itself");
        for (const std::string &earlier : written)
            if (output != "-" && (earlier == output || same_file(earlier, output)))
                throw TableError("its output " + output +
                                 " is that of a table before it in this run, and is not written "
                                 "over; analyse it in a run of its own");
        std::unique_ptr<FILE, FileCloser> in(input == "-" ? stdin
                                                          : std::fopen(input.c_str(), "rb"));
        if (!in) throw TableError(std::string("cannot open it: ") + std::strerror(errno));
        const std::optional<StatFormat> format =
            o.matrix ? std::nullopt : stat_format(in.get(), input);
        if (format && !o.scores.empty())
            throw TableError("--scores reads the table again, which only a text table allows");
        const Source source = o.matrix ? matrix_source(in.get(), shown, o)
                              : format ? stat_source(in.get(), *format, shown, o)
                                       : table_source(in.get(), shown, o);
        in.reset();
        Components components = principal_components(source.association);
        if (o.covariance) loadings_as_correlations(components, source.spread);
        const NoiseLevels levels =
            noise_summary({.rows = source.rows,
                           .cols = source.spread.size(),
                           .replications = o.replications,
                           .seed = o.seed,
                           .percentile = o.percentile,
                           .spread = o.covariance ? source.spread : std::vector<double>{},
                           .simulate = o.simulate,
                           .threads = o.threads,
                           .progress = [&](int done) { progress(done, o.replications); }});
        const std::vector<double> &noise = o.percentile ? levels.percentile : levels.mean;
        const Kept kept = keep_components(shown, o, components, noise);
        const Eigen::Index k = kept.rotated.loadings.cols();
        Matrix loadings = components.loadings;
        loadings.leftCols(k) = kept.rotated.loadings;
        if (!o.scores.empty())
            write_scores_file(
                input, o.reading,
                {.columns = source.columns,
                 .means = source.means,
                 .weights = score_weights(components, source.association, source.spread,
                                          o.covariance, kept.rotated.score_map),
                 .rotation = kept.rotation},
                o.scores);
        const std::string text =
            eig::eig_text({.roots = components.roots,
                           .noise = noise,
                           .loadings = loadings,
                           .names = names_written(source, shown, o),
                           .rotation = kept.rotation == Rotation::none
                                           ? ""
                                           : std::string(rotation_name(kept.rotation)) + " " +
                                                 std::to_string(k)});
        if (int err = eig::write_eig(output, text)) {
            std::fprintf(stderr, "pcaeig: %s: cannot write it: %s\n",
                         output == "-" ? "standard output" : output.c_str(), std::strerror(err));
            return false;
        }
        written.push_back(output);
        if (!o.quiet) {
            const std::string summary =
                summary_text({.table = shown,
                              .output = output == "-" ? "standard output" : output,
                              .rows_used = source.rows,
                              .rows_left_out = source.rows_left_out,
                              .variables = source.names,
                              .labels = source.labels,
                              .roots = components.roots,
                              .noise = levels}) +
                loadings_table({.loadings = kept.rotated.loadings,
                                .correlations = kept.rotated.correlations,
                                .names = source.names,
                                .rotation = kept.rotation,
                                .cutoff = o.cutoff});
            std::fputs(summary.c_str(), output == "-" || o.scores == "-" ? stderr : stdout);
        }
        return true;
    } catch (const TableError &e) {
        std::fprintf(stderr, "pcaeig: %s: %s\n", shown.c_str(), e.what());
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "pcaeig: %s: out of memory\n", shown.c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "pcaeig: %s: %s\n", shown.c_str(), e.what());
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    try {
        o = parse_options(argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "pcaeig: %s\nTry 'pcaeig --help' for the options.\n", e.what());
        return 1;
    }
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("pcaeig %s\n%s\n", PCAEIG_VERSION, Copyright);
        return 0;
    }
    bool all_done = true;
    std::vector<std::string> written;
    for (const std::string &input : o.inputs) all_done = analyse(input, o, written) && all_done;
    return all_done ? 0 : 1;
}
