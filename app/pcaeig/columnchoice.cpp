// Which columns of a table to analyse (see columnchoice.h).
#include "columnchoice.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

#include "csvtable.h"

namespace pcaeig {

namespace {

// The cast to unsigned char keeps bytes above 127 out of the negative range that std::tolower does
// not accept.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// Levenshtein distance kept in one row: diagonal carries the previous row's value at k - 1. For
// "colr" and "color" the result is 1, one insertion.
size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t k = 0; k <= b.size(); ++k) row[k] = k;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t k = 1; k <= b.size(); ++k) {
            const size_t above = row[k];
            row[k] = std::min({row[k] + 1, row[k - 1] + 1, diagonal + (a[i - 1] != b[k - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The columns that bear a name in the header.
std::vector<size_t> bearing(std::string_view name, const std::vector<std::string> &header) {
    // Matching is exact and case-sensitive; close_names handles other cases.
    std::vector<size_t> found;
    for (size_t j = 0; j < header.size(); ++j)
        if (header[j] == name) found.push_back(j);
    return found;
}

// Numbers are shown one-based: columns {0, 2, 4} give "1, 3 and 5".
std::string numbers_list(const std::vector<size_t> &columns) {
    std::string text;
    for (size_t k = 0; k < columns.size(); ++k)
        text += (k == 0                    ? ""
                 : k + 1 == columns.size() ? " and "
                                           : ", ") +
                std::to_string(columns[k] + 1);
    return text;
}

// {"a", "b", "c"} gives "a", "b" or "c" in quotes; choose_columns passes " and " to list names
// that all exist.
std::string quoted_list(const std::vector<std::string> &names, const char *last = " or ") {
    std::string text;
    for (size_t k = 0; k < names.size(); ++k) {
        if (k) text += k + 1 == names.size() ? last : ", ";
        text += "\"" + names[k] + "\"";
    }
    return text;
}

// The column a name, a suffixed name or a number chooses. `header` is as
// the table gives it, `unique` as told_apart gives it.
std::optional<size_t> one_column(std::string_view w, const std::vector<std::string> &header,
                                 const std::vector<std::string> &unique, size_t ncols) {
    // A name the header gives to one column wins, then a suffixed name from told_apart, then a
    // number; a name the header repeats throws rather than picking one of its columns.
    const std::vector<size_t> named = bearing(w, header);
    if (named.size() > 1) {
        std::vector<std::string> apart;
        for (size_t j : named) apart.push_back(unique[j]);
        throw TableError("the header names columns " + numbers_list(named) + " \"" +
                         std::string(w) + "\": choose them by number, or as " +
                         quoted_list(apart, " and "));
    }
    if (named.size() == 1) return named.front();
    const auto suffixed = std::find(unique.begin(), unique.end(), w);
    if (suffixed != unique.end()) return static_cast<size_t>(suffixed - unique.begin());
    size_t number = 0;
    // from_chars into size_t takes no sign, so "-2" or "+2" is no number; "0" and numbers above
    // ncols give no column either.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), number);
    if (ec == std::errc() && end == w.data() + w.size() && number >= 1 && number <= ncols)
        return number - 1;
    return std::nullopt;
}

struct Span {
    size_t first, last;
    bool range;
};

// A single column, or a range split at the first dash that leaves a column
// on either side.
Span resolve(const std::string &w, const std::vector<std::string> &header,
             const std::vector<std::string> &unique, size_t ncols) {
    // A whole item that chooses a column is never split, so a column named "2-3" is taken by name.
    if (auto j = one_column(w, header, unique, ncols)) return {*j, *j, false};
    // The search starts at 1 so a leading dash is never a split, and it stops at a dash that ends
    // the item. For "a-b-c" with columns "a-b" and "c", the first dash fails and the second
    // succeeds.
    for (size_t dash = w.find('-', 1); dash != std::string::npos && dash + 1 < w.size();
         dash = w.find('-', dash + 1)) {
        const auto first = one_column(std::string_view(w).substr(0, dash), header, unique, ncols);
        const auto last = one_column(std::string_view(w).substr(dash + 1), header, unique, ncols);
        if (!first || !last) continue;
        // A backwards range throws at once instead of trying a later dash.
        if (*first > *last)
            throw TableError("the range \"" + w + "\" runs backwards, from column " +
                             std::to_string(*first + 1) + " to " + std::to_string(*last + 1));
        return {*first, *last, true};
    }
    // Nothing matched: an all-digit item is a number out of range, anything else an unknown name
    // with close suggestions.
    size_t number = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), number);
    if (ec == std::errc() && end == w.data() + w.size())
        throw TableError("there is no column " + w + ": the table has " + std::to_string(ncols) +
                         (ncols == 1 ? " column" : " columns"));
    std::string message = "there is no column \"" + w + "\"";
    const std::vector<std::string> close = close_names(w, header);
    if (!close.empty()) message += "; did you mean " + quoted_list(close) + "?";
    throw TableError(message);
}

} // namespace

// seen counts each name's occurrences so far, and n starts there. For header x, x, x.2, the second
// x skips "x.2", which the header gives, and becomes "x.3"; the third column stays "x.2". Empty
// names are never suffixed.
std::vector<std::string> told_apart(const std::vector<std::string> &header) {
    const std::set<std::string_view> given(header.begin(), header.end());
    std::set<std::string> used;
    std::map<std::string_view, size_t> seen;
    std::vector<std::string> unique;
    for (const std::string &name : header) {
        size_t &times = seen[name];
        ++times;
        if (name.empty() || times == 1) {
            unique.push_back(name);
            continue;
        }
        // A suffixed name that the header gives to another column is passed over.
        std::string apart;
        for (size_t n = times;; ++n) {
            apart = name + "." + std::to_string(n);
            if (!given.contains(apart) && !used.contains(apart)) break;
        }
        used.insert(apart);
        unique.push_back(apart);
    }
    return unique;
}

// said keeps one line per repeated name, in the order the names first appear.
std::vector<std::string> repeated_names(const std::vector<std::string> &header) {
    const std::vector<std::string> unique = told_apart(header);
    std::vector<std::string> lines;
    std::set<std::string_view> said;
    for (const std::string &name : header) {
        if (name.empty() || said.contains(name)) continue;
        said.insert(name);
        const std::vector<size_t> columns = bearing(name, header);
        if (columns.size() < 2) continue;
        std::vector<std::string> apart;
        for (size_t j : columns) apart.push_back(unique[j]);
        lines.push_back("the header names columns " + numbers_list(columns) + " \"" + name +
                        "\": they are told apart as " + quoted_list(apart, " and "));
    }
    return lines;
}

// An index past the header (a table without one) or an empty name shows as the one-based number.
std::string column_label(const std::vector<std::string> &header, size_t j) {
    if (j < header.size() && !header[j].empty()) return "\"" + header[j] + "\"";
    return std::to_string(j + 1);
}

std::vector<std::string> close_names(std::string_view name,
                                     const std::vector<std::string> &header) {
    const std::string wanted = lowered(name);
    // slips is a third of the length, at least 1: "colour" allows 2.
    const size_t slips = std::max<size_t>(1, wanted.size() / 3);
    std::vector<std::pair<size_t, size_t>> found; // (distance, column)
    for (size_t j = 0; j < header.size(); ++j) {
        // The identical name is skipped, but the same letters in another case stay, at distance 0.
        if (header[j].empty() || header[j] == name) continue;
        const std::string other = lowered(header[j]);
        // Names whose lengths differ by more than the slips allowed are
        // that far apart at least, and exactly that far when one begins
        // the other, so the full distance is worked out only for the rest.
        const size_t gap =
            std::max(wanted.size(), other.size()) - std::min(wanted.size(), other.size());
        const size_t distance = gap <= slips ? edit_distance(wanted, other) : gap;
        // A prefix counts only when the shorter name has 2 or more characters, so a single letter
        // does not match every name it begins.
        const bool prefix = std::min(wanted.size(), other.size()) >= 2 &&
                            (other.starts_with(wanted) || wanted.starts_with(other));
        // A name that shares no letter in place with the one typed is no match.
        const bool slipped = distance <= slips && distance < wanted.size();
        if (slipped || prefix) found.emplace_back(distance, j);
    }
    // stable_sort keeps header order among names at the same distance before the first three are
    // taken.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t k = 0; k < found.size() && k < 3; ++k) names.push_back(header[found[k].second]);
    return names;
}

std::vector<ChosenColumn> choose_columns(const std::vector<std::string> &wanted,
                                         const std::vector<std::string> &excluded,
                                         const std::vector<std::string> &header, size_t ncols,
                                         std::optional<size_t> labels) {
    // taken catches a column chosen twice, across single items and ranges alike.
    const std::vector<std::string> unique = told_apart(header);
    std::vector<ChosenColumn> chosen;
    std::vector<bool> taken(ncols, false);
    auto take = [&](size_t j, bool strict) {
        if (taken[j]) throw TableError("column " + column_label(unique, j) + " is chosen twice");
        taken[j] = true;
        chosen.push_back({j, strict});
    };
    if (wanted.empty()) {
        for (size_t j = 0; j < ncols; ++j)
            if (j != labels) take(j, false);
    }
    for (const std::string &w : wanted) {
        const Span s = resolve(w, header, unique, ncols);
        // A range passes over the labels column silently; only a single choice of it is refused.
        if (!s.range && s.first == labels)
            throw TableError("column " + column_label(unique, s.first) + " holds the row labels");
        for (size_t j = s.first; j <= s.last; ++j)
            if (j != labels) take(j, !s.range);
    }
    // Exclusions apply after all choices, so excluding a column also named in wanted drops it
    // without error, and chosen keeps the order given.
    std::vector<bool> left_out(ncols, false);
    for (const std::string &w : excluded) {
        const Span s = resolve(w, header, unique, ncols);
        for (size_t j = s.first; j <= s.last; ++j) left_out[j] = true;
    }
    std::erase_if(chosen, [&](const ChosenColumn &c) { return left_out[c.index]; });
    return chosen;
}

} // namespace pcaeig
