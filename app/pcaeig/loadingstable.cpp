// The loadings table of the summary (see loadingstable.h).
#include "loadingstable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace pcaeig {

namespace {

constexpr int kNumberWidth = 7;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a name such as "Größe"
// counts 5 and not its 7 bytes, and padding lines up for accented names.
size_t characters(std::string_view utf8) {
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The table is built by appending to one string: for a thousand variables
// the temporaries of string sums, and snprintf, would cost more than all
// the rest.
void append_padded(std::string &text, std::string_view name, size_t width) {
    text.append(name);
    // A name already at least `width` characters long gets no padding; the min keeps the unsigned
    // subtraction from wrapping around.
    text.append(width - std::min(width, characters(name)), ' ');
}

void append_cell(std::string &text, std::string_view cell) {
    // A cell longer than kNumberWidth is appended unpadded and so pushes the rest of its line to
    // the right.
    text.append(kNumberWidth - std::min<size_t>(kNumberWidth, cell.size()), ' ');
    text.append(cell);
}

// Two decimals, right-aligned.
void append_number(std::string &text, double v) {
    char number[64];
    const char *end =
        std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, 2).ptr;
    const char *start = number;
    // A value such as -0.004 is written as "-0.00"; skipping its sign shows 0.00, so a zero never
    // carries a minus.
    if (std::string_view(start, end) == "-0.00") ++start;
    append_cell(text, {start, end});
}

// .45 as researchers write it; 1 and 0 as they are.
std::string cutoff_text(double cutoff) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", cutoff);
    const std::string s = text;
    // "%g" writes 0.45 as "0.45", which becomes ".45"; 1 gives "1" and 0 gives "0", which are kept
    // as they are.
    return s.starts_with("0.") ? s.substr(1) : s;
}

bool orthogonal(const Matrix &correlations) {
    // The tolerance is 0, so any nonzero off-diagonal correlation, however small, makes the
    // components count as oblique.
    return correlations.isIdentity(0);
}

} // namespace

std::string component_name(Rotation r, size_t k) {
    return (r == Rotation::none ? "PC" : "RC") + std::to_string(k + 1);
}

std::vector<double> communalities(const Matrix &loadings, const Matrix &correlations) {
    // With L the loadings and Φ the correlations, the oblique case takes row j of L·Φ times row j
    // of L, which is the diagonal of L Φ Lᵀ without forming that p×p matrix. In the orthogonal
    // case, loadings (0.6, 0.8) give 0.36 + 0.64 = 1.00.
    const Eigen::VectorXd h2 =
        orthogonal(correlations)
            ? Eigen::VectorXd(loadings.rowwise().squaredNorm())
            : Eigen::VectorXd((loadings * correlations).cwiseProduct(loadings).rowwise().sum());
    return {h2.begin(), h2.end()};
}

std::vector<double> explained_variances(const Matrix &loadings, const Matrix &correlations) {
    // With Φ the identity this is each column's sum of squared loadings.
    const Eigen::VectorXd v = (correlations * loadings.transpose() * loadings).diagonal();
    return {v.begin(), v.end()};
}

std::vector<size_t> sorted_variables(const Matrix &loadings) {
    const size_t p = static_cast<size_t>(loadings.rows());
    std::vector<Eigen::Index> group(p);
    std::vector<double> size(p);
    for (size_t j = 0; j < p; ++j)
        size[j] = loadings.row(static_cast<Eigen::Index>(j)).cwiseAbs().maxCoeff(&group[j]);
    std::vector<size_t> order(p);
    std::iota(order.begin(), order.end(), 0);
    // Rows whose largest |loading| is 0.9 on PC2, 0.7 on PC1 and 0.8 on PC1 come out as 0.8, 0.7,
    // 0.9. The stable sort keeps exact ties in input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return group[a] != group[b] ? group[a] < group[b] : size[a] > size[b];
    });
    return order;
}

std::string loadings_table(const LoadingsTable &t) {
    const Eigen::Index p = t.loadings.rows(), k = t.loadings.cols();
    if (p == 0 || k == 0) return "";
    const std::string cut = cutoff_text(t.cutoff);
    const bool oblique = !orthogonal(t.correlations);
    static constexpr char kVariance[] = "SS loadings", kPercent[] = "percent";
    // The first column is at least as wide as "SS loadings" (11 characters), so the labels of the
    // rows under the table fit.
    size_t width = sizeof kVariance - 1;
    for (const std::string &name : t.names) width = std::max(width, characters(name));

    std::string text =
        "loadings   " + std::to_string(k) + " component" + (k == 1 ? "" : "s") +
        (t.rotation == Rotation::none || k < 2 ? std::string(", not rotated")
                                               : std::string(", ") + rotation_name(t.rotation)) +
        ", blank below " + cut + "\n";
    // This is an estimate of p rows, k correlation rows and a few extra lines, each as wide as a
    // full row, so appending rarely reallocates.
    text.reserve(text.size() + static_cast<size_t>(p + k + 4) *
                                   (width + kNumberWidth * static_cast<size_t>(k + 1) + 1));
    append_padded(text, "", width);
    for (Eigen::Index c = 0; c < k; ++c)
        append_cell(text, component_name(t.rotation, static_cast<size_t>(c)));
    append_cell(text, "h2");
    text += '\n';

    const std::vector<double> h2 = communalities(t.loadings, t.correlations);
    std::string unloaded;
    for (size_t j : sorted_variables(t.loadings)) {
        const Eigen::Index row = static_cast<Eigen::Index>(j);
        append_padded(text, t.names[j], width);
        bool loaded = false;
        for (Eigen::Index c = 0; c < k; ++c) {
            const double v = t.loadings(row, c);
            // A loading equal to the cutoff is shown: with .45, -0.45 shows and 0.449 is blank.
            const bool shown = std::abs(v) >= t.cutoff;
            loaded = loaded || shown;
            if (shown)
                append_number(text, v);
            else
                append_cell(text, "");
        }
        // The communality is always shown, whatever the cutoff.
        append_number(text, h2[j]);
        text += '\n';
        if (!loaded) unloaded += (unloaded.empty() ? "" : ", ") + t.names[j];
    }

    const std::vector<double> variance = explained_variances(t.loadings, t.correlations);
    append_padded(text, kVariance, width);
    for (double v : variance) append_number(text, v);
    text += '\n';
    append_padded(text, kPercent, width);
    // The variables' total is taken as p, one per variable. For example, 2.5 explained with 10
    // variables prints 25.00.
    for (double v : variance) append_number(text, 100 * v / static_cast<double>(p));
    text += '\n';
    if (oblique) {
        text += "component correlations\n";
        for (Eigen::Index r = 0; r < k; ++r) {
            append_padded(text, component_name(t.rotation, static_cast<size_t>(r)), width);
            for (Eigen::Index c = 0; c < k; ++c) append_number(text, t.correlations(r, c));
            text += '\n';
        }
    }
    // This lists the variables whose every loading fell below the cutoff, in table order and
    // joined by commas.
    if (!unloaded.empty()) text += "no loading above " + cut + ": " + unloaded + "\n";
    return text;
}

} // namespace pcaeig
