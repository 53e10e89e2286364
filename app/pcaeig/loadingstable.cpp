// The loadings table of the summary (see loadingstable.h).
#include "loadingstable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace pcaeig {

namespace {

constexpr int kNumberWidth = 7;

size_t characters(const std::string &utf8) {
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string &name, size_t width) {
    return name + std::string(width - std::min(width, characters(name)), ' ');
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.2f", kNumberWidth, v);
    return text;
}

std::string cell(const std::string &text) {
    return std::string(kNumberWidth - std::min<size_t>(kNumberWidth, text.size()), ' ') + text;
}

// .45 as researchers write it; 1 and 0 as they are.
std::string cutoff_text(double cutoff) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", cutoff);
    const std::string s = text;
    return s.starts_with("0.") ? s.substr(1) : s;
}

bool orthogonal(const Matrix &correlations) {
    return correlations.isIdentity(0);
}

} // namespace

std::string component_name(Rotation r, size_t k) {
    return (r == Rotation::none ? "PC" : "RC") + std::to_string(k + 1);
}

std::vector<double> communalities(const Matrix &loadings, const Matrix &correlations) {
    const Eigen::VectorXd h2 =
        orthogonal(correlations)
            ? Eigen::VectorXd(loadings.rowwise().squaredNorm())
            : Eigen::VectorXd((loadings * correlations).cwiseProduct(loadings).rowwise().sum());
    return {h2.begin(), h2.end()};
}

std::vector<double> explained_variances(const Matrix &loadings, const Matrix &correlations) {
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
    size_t width = sizeof kVariance - 1;
    for (const std::string &name : t.names) width = std::max(width, characters(name));

    std::string text =
        "loadings   " + std::to_string(k) + " component" + (k == 1 ? "" : "s") +
        (t.rotation == Rotation::none || k < 2 ? std::string(", not rotated")
                                               : std::string(", ") + rotation_name(t.rotation)) +
        ", blank below " + cut + "\n";
    text += padded("", width);
    for (Eigen::Index c = 0; c < k; ++c)
        text += cell(component_name(t.rotation, static_cast<size_t>(c)));
    text += cell("h2") + "\n";

    const std::vector<double> h2 = communalities(t.loadings, t.correlations);
    std::string unloaded;
    for (size_t j : sorted_variables(t.loadings)) {
        const Eigen::Index row = static_cast<Eigen::Index>(j);
        std::string line = padded(t.names[j], width);
        bool loaded = false;
        for (Eigen::Index c = 0; c < k; ++c) {
            const double v = t.loadings(row, c);
            const bool shown = std::abs(v) >= t.cutoff;
            loaded = loaded || shown;
            line += shown ? number(v) : cell("");
        }
        text += line + number(h2[j]) + "\n";
        if (!loaded) unloaded += (unloaded.empty() ? "" : ", ") + t.names[j];
    }

    const std::vector<double> variance = explained_variances(t.loadings, t.correlations);
    std::string ss = padded(kVariance, width), percent = padded(kPercent, width);
    for (double v : variance) {
        ss += number(v);
        percent += number(100 * v / static_cast<double>(p));
    }
    text += ss + "\n" + percent + "\n";
    if (oblique) {
        text += "component correlations\n";
        for (Eigen::Index r = 0; r < k; ++r) {
            std::string line = padded(component_name(t.rotation, static_cast<size_t>(r)), width);
            for (Eigen::Index c = 0; c < k; ++c) line += number(t.correlations(r, c));
            text += line + "\n";
        }
    }
    if (!unloaded.empty()) text += "no loading above " + cut + ": " + unloaded + "\n";
    return text;
}

} // namespace pcaeig
