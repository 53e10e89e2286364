// The summary of an analysis (see summary.h).
#include "summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pcaeig {

namespace {

std::string shortest(double q) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", q);
    return number;
}

// "95th", "1st", "22nd", "97.5th".
std::string ordinal(double q) {
    const std::string number = shortest(q);
    if (q != std::floor(q)) return number + "th";
    const long n = std::lround(q);
    const char *suffix = n % 100 / 10 == 1 ? "th"
                         : n % 10 == 1     ? "st"
                         : n % 10 == 2     ? "nd"
                         : n % 10 == 3     ? "rd"
                                           : "th";
    return number + std::string(suffix);
}

// The names up to about kNamesWidth characters; a longer list ends with
// how many there are, so that a wide table does not print one line of
// thousands of names.
constexpr size_t kNamesWidth = 40;

std::string joined(const std::vector<std::string> &names) {
    std::string all;
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string next = (k ? ", " : "") + names[k];
        if (all.size() + next.size() > kNamesWidth)
            return all + (k ? ", " : "") + "... (" + std::to_string(names.size()) + " in all)";
        all += next;
    }
    return all;
}

// Rounding to two decimals writes no minus sign before a zero.
double unsigned_zero(double v) {
    return std::abs(v) < 0.005 ? 0.0 : v;
}

} // namespace

size_t components_above(const std::vector<double> &roots, const std::vector<double> &noise) {
    size_t k = 0;
    while (k < roots.size() && k < noise.size() && roots[k] > noise[k]) ++k;
    return k;
}

std::vector<std::string> variable_names(const Table &t) {
    return t.variables;
}

namespace {

// The variables on one line, or one a line with their labels beside them
// when they have any, since labels may hold commas and are often long.
std::string variables_text(const std::vector<std::string> &names,
                           const std::vector<std::string> &labels) {
    const std::string count = "variables  " + std::to_string(names.size()) + ":";
    if (std::all_of(labels.begin(), labels.end(), [](const std::string &l) { return l.empty(); }))
        return count + " " + joined(names) + "\n";
    size_t width = 0;
    for (const std::string &n : names) width = std::max(width, n.size());
    std::string text = count + "\n";
    for (size_t k = 0; k < names.size(); ++k) {
        text += "  " + names[k];
        if (k < labels.size() && !labels[k].empty())
            text += std::string(width - names[k].size() + 2, ' ') + labels[k];
        text += "\n";
    }
    return text;
}

} // namespace

std::string summary_text(const Summary &s) {
    const std::string q = ordinal(s.noise.q);
    std::string text = "table      " + s.table + "\n" + "output     " + s.output + "\n" +
                       "rows       " + std::to_string(s.rows_used) + " used, " +
                       std::to_string(s.rows_left_out) + " left out\n" +
                       variables_text(s.variables, s.labels);
    char line[160];
    std::snprintf(line, sizeof line, "%9s %9s %10s %10s %10s\n", "component", "percent",
                  "cumulative", "noise_mean", ("noise_p" + shortest(s.noise.q)).c_str());
    text += line;
    double cumulative = 0;
    for (size_t k = 0; k < s.roots.size(); ++k) {
        cumulative += s.roots[k];
        std::snprintf(line, sizeof line, "%9zu %9.2f %10.2f %10.2f %10.2f\n", k + 1,
                      unsigned_zero(s.roots[k]), unsigned_zero(cumulative),
                      unsigned_zero(s.noise.mean[k]), unsigned_zero(s.noise.percentile[k]));
        text += line;
    }
    text += "components above noise: " + std::to_string(components_above(s.roots, s.noise.mean)) +
            " (mean), " + std::to_string(components_above(s.roots, s.noise.percentile)) + " (" + q +
            " percentile)\n";
    return text;
}

} // namespace pcaeig
