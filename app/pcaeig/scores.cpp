// The scores of the kept components (see scores.h).
#include "scores.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "sundry.h"

#include "loadingstable.h"

namespace pcaeig {

namespace {

// A label as a CSV field: quoted when it holds what would split it.
void append_label(std::string &line, std::string_view label) {
    // Only a comma, a quote or a line end could split or break the field, so any other label goes
    // out as it is.
    if (label.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += label;
        return;
    }
    // The quoted form doubles each quote inside, so a"b becomes "a""b".
    line += '"';
    for (char c : label) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

// Writes v with six fixed decimals and no exponent.
void append_number(std::string &line, double v) {
    char number[64];
    const char *end =
        std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, 6).ptr;
    const char *start = number;
    // A small negative value such as -0.0000001 rounds to "-0.000000"; the sign is skipped so that
    // it prints as 0.000000.
    if (*start == '-' && std::string_view(start + 1, end) == "0.000000") ++start;
    line.append(start, end);
}

// Where each analysed column's value sits among a row's values. The
// reader only ever leaves columns out, so the places change only when the
// number of values does.
class ColumnPlaces {
  public:
    explicit ColumnPlaces(const std::vector<std::string> &columns) : columns_(columns) {}

    // Maps each analysed column to its index in row.values by finding its name in row.columns and
    // then that column in row.active. For example, with columns a,b,c,d, active {0,1,3} and
    // analysed {b,d}, b is column 1 at place 1 and d is column 3 at place 2. The places are
    // computed again only when the count of active columns changes.
    const std::vector<size_t> &of(const RowView &row) {
        if (row.active.size() == values_) return places_;
        places_.clear();
        for (const std::string &name : columns_) {
            const auto chosen = std::find(row.columns.begin(), row.columns.end(), name);
            const auto place = std::find(row.active.begin(), row.active.end(),
                                         static_cast<size_t>(chosen - row.columns.begin()));
            // A column that has left the header, or is no longer active, leaves the weights with
            // nothing to apply to.
            if (chosen == row.columns.end() || place == row.active.end())
                throw TableError("column " + name +
                                 " no longer holds numbers on reading the table again");
            places_.push_back(static_cast<size_t>(place - row.active.begin()));
        }
        values_ = row.active.size();
        return places_;
    }

  private:
    const std::vector<std::string> &columns_;
    std::vector<size_t> places_;
    // No real count equals SIZE_MAX, so the first row always computes the places.
    size_t values_ = SIZE_MAX;
};

// Carries write_scores's arguments through replace_file's void pointer, and brings back the
// message of a fault.
struct ScoresJob {
    FILE *in;
    const Reading &how;
    const ScoreModel &model;
    std::string fault = {};
};

// replace_file's writer: a fault of the table is kept for the message, and
// leaves the file as it was.
int write_job(FILE *out, void *arg) {
    auto *job = static_cast<ScoresJob *>(arg);
    try {
        write_scores(job->in, job->how, job->model, out);
    } catch (const std::exception &e) {
        job->fault = e.what();
        return -1;
    }
    return 0;
}

} // namespace

Matrix score_weights(const Components &c, const Matrix &association,
                     const std::vector<double> &spread, bool covariance, const Matrix &score_map) {
    // k, the number of kept components, comes from score_map's rows; p is the number of variables.
    const Eigen::Index k = score_map.rows(), p = c.loadings.rows();
    const double total = association.trace();
    Matrix w = c.loadings.leftCols(k);
    for (Eigen::Index j = 0; j < p; ++j) {
        const double s = spread[static_cast<size_t>(j)];
        // The loadings are correlations, so each variable's weights are rescaled by its standard
        // deviation (times s for a covariance analysis, divided by s for a correlation one); after
        // the division by each root below, the weights apply to the raw values less the means.
        w.row(j) *= covariance ? s : 1 / s;
    }
    for (Eigen::Index m = 0; m < k; ++m) {
        // roots holds each component's share of the total variance in percent, so a share of 40
        // with a trace of 5 gives an eigenvalue of 2.
        const double root = c.roots[static_cast<size_t>(m)] / 100 * total;
        // The negated test refuses a NaN root as well as one at or below 1e-12 of the total.
        if (!(root > 1e-12 * total))
            throw TableError("component " + std::to_string(m + 1) +
                             " has no variance, so it has no scores; keep fewer with "
                             "--components");
        w.col(m) /= root;
    }
    // score_map turns unit-variance unrotated scores into rotated ones, so applying it here gives
    // the rotated scores in one product per row.
    return w * score_map;
}

void write_scores(FILE *in, const Reading &how, const ScoreModel &model, FILE *out) {
    const Eigen::Index p = model.weights.rows(), k = model.weights.cols();
    ColumnPlaces places(model.columns);
    Eigen::VectorXd centred(p), scores(k);
    std::string line;
    // The header waits for the first row, because only a row tells whether the table has labels.
    bool header = true;
    read_rows(in, how, [&](const RowView &row) {
        if (header) {
            // An empty name heads the labels, as R writes row names.
            std::string names;
            for (Eigen::Index m = 0; m < k; ++m) {
                // With labels, the first header field is left empty and every name follows a
                // comma; without them, the first name has none.
                if (row.labelled || m) names += ',';
                names += component_name(model.rotation, static_cast<size_t>(m));
            }
            line = names + '\n';
            std::fputs(line.c_str(), out);
            header = false;
        }
        line.clear();
        if (row.labelled) {
            append_label(line, row.label);
            line += ',';
        }
        const std::vector<size_t> &at = places.of(row);
        bool complete = true;
        // The first NaN marks the row incomplete and ends the loop; the partly filled centred
        // vector is then not used.
        for (Eigen::Index j = 0; j < p && complete; ++j) {
            const double v = row.values[at[static_cast<size_t>(j)]];
            complete = !std::isnan(v);
            centred[j] = v - model.means[j];
        }
        if (complete) {
            scores.noalias() = model.weights.transpose() * centred;
            for (Eigen::Index m = 0; m < k; ++m) {
                if (m) line += ',';
                append_number(line, scores[m]);
            }
        } else {
            // The k empty fields need k-1 commas after the label's comma; with k = 3 and a label
            // this gives "label,,,".
            line.append(static_cast<size_t>(k - 1), ',');
            // A line of one empty field would read as a blank line.
            if (line.empty()) line = "\"\"";
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    });
}

void write_scores_file(const std::string &table, const Reading &how, const ScoreModel &model,
                       const std::string &name) {
    // The table is opened again by its name because the scores need a second pass over its rows.
    const std::unique_ptr<FILE, int (*)(FILE *)> in(std::fopen(table.c_str(), "rb"), std::fclose);
    if (!in)
        throw TableError(std::string("cannot open it again for the scores: ") +
                         std::strerror(errno));
    // For "-" the scores go straight to stdout, with no replace_file; the flush and the error flag
    // are checked so that a failed write is still reported.
    if (name == "-") {
        write_scores(in.get(), how, model, stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            throw TableError("cannot write the scores to the standard output");
        return;
    }
    ScoresJob job{.in = in.get(), .how = how, .model = model};
    // Cleared so that a failure that sets no errno is reported as EIO rather than with an older
    // error.
    errno = 0;
    if (replace_file(name.c_str(), write_job, &job) == 0) return;
    // A fault of the table comes first, since the I/O failure only follows from it.
    if (!job.fault.empty()) throw TableError(job.fault);
    throw TableError("cannot write the scores to " + name + ": " +
                     std::strerror(errno ? errno : EIO));
}

} // namespace pcaeig
