// Which columns of a table to analyse, from the lists of --columns and
// --exclude: each item is a header name, a one-based number or a range of
// either ("2-26", "A1-O5": every column from the first to the last, by
// position). A name that exists is taken as a name before it is taken as a
// number or a range, so a column may be named "2-3".
//
// Columns named one by one are strict: the caller refuses them when they
// turn out unusable. Columns that come from a range, or from the whole
// table when no list is given, are only candidates, left out with a note.
//
// A header may repeat a name. Such columns are told apart by a suffix
// (x, x.2, x.3), which may also choose them; the repeated name itself
// would be a guess between them, so it is refused with their numbers.
//
// An unknown name throws TableError with the few header names closest to it.
#ifndef PCAEIG_COLUMNCHOICE_H
#define PCAEIG_COLUMNCHOICE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pcaeig {

struct ChosenColumn {
    size_t index;
    bool strict;
};

// The columns in the order they are to be analysed. `header` is empty when
// the table has none; `labels` is the column that holds row labels, which
// a range passes over and a single choice refuses.
std::vector<ChosenColumn> choose_columns(const std::vector<std::string> &wanted,
                                         const std::vector<std::string> &excluded,
                                         const std::vector<std::string> &header, size_t ncols,
                                         std::optional<size_t> labels);

// The header's names with each repeat of a name given a suffix that makes
// it unique (the second "x" becomes "x.2"); empty names stay empty.
std::vector<std::string> told_apart(const std::vector<std::string> &header);

// For each name the header repeats, a line that says where and how the
// columns are told apart.
std::vector<std::string> repeated_names(const std::vector<std::string> &header);

// How messages show a column: its name in quotes, or its number; `header`
// as told_apart gives it.
std::string column_label(const std::vector<std::string> &header, size_t j);

// Up to three header names that `name` was probably meant to be, closest
// first: the same letters in another case, a name it begins or that begins
// it, or one a few typing slips away.
std::vector<std::string> close_names(std::string_view name, const std::vector<std::string> &header);

} // namespace pcaeig

#endif
