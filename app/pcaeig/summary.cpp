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

std::string joined(const std::vector<std::string> &names) {
    std::string all;
    for (const std::string &n : names) all += (all.empty() ? "" : ", ") + n;
    return all;
}

} // namespace

size_t components_above(const std::vector<double> &roots, const std::vector<double> &noise) {
    size_t k = 0;
    while (k < roots.size() && k < noise.size() && roots[k] > noise[k]) ++k;
    return k;
}

std::vector<std::string> variable_names(const Table &t) {
    // The table's labels quote a header's name and leave a number bare.
    std::vector<std::string> names;
    names.reserve(t.names.size());
    for (const std::string &label : t.names)
        names.push_back(label.size() >= 2 && label.front() == '"' && label.back() == '"'
                            ? label.substr(1, label.size() - 2)
                            : label);
    return names;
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
        std::snprintf(line, sizeof line, "%9zu %9.2f %10.2f %10.2f %10.2f\n", k + 1, s.roots[k],
                      cumulative, s.noise.mean[k], s.noise.percentile[k]);
        text += line;
    }
    text += "components above noise: " + std::to_string(components_above(s.roots, s.noise.mean)) +
            " (mean), " + std::to_string(components_above(s.roots, s.noise.percentile)) + " (" + q +
            " percentile)\n";
    return text;
}

} // namespace pcaeig
