// Writing an eigen-analysis file: line 1 the roots in percent, line 2 the
// noise level of each root, then a line per variable with its loadings on
// every component; numbers with six decimals, separated by one space.
//
// A reader of these files takes at most 16383 characters a line, so a
// table whose lines would be longer is refused rather than written.
#ifndef PCAEIG_EIGWRITER_H
#define PCAEIG_EIGWRITER_H

#include <string>
#include <vector>

#include "statistics.h"

namespace pcaeig {

constexpr size_t kMaxEigLine = 16383;

// The text of the file; throws TableError when a line would be too long.
std::string eig_text(const Components &c, const std::vector<double> &noise);

// Writes the text to the file `name` whole or not at all (see replace_file),
// or to the standard output for "-". Gives 0, or an errno value.
int write_eig(const std::string &name, const std::string &text);

} // namespace pcaeig

#endif
