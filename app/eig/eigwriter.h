// Writing an eigen-analysis file: line 1 the roots in percent, line 2 the
// noise level of each root, then a line per variable with its loadings on
// every component; numbers with six decimals, separated by one space. When
// the variables' names are given, a block follows that readers which stop
// after the loadings never see: a line "# variables", then one name a line.
// A rotation of the leading loadings is said last, on a line
// "# rotation METHOD K" (see eigfile.h).
//
// Every finite number is written whole, however large, and a zero is
// written without a sign; a value that is not finite is refused, as is a
// table whose lines would be longer than the 16383 characters a reader
// takes, rather than written so that the reader misreads it.
#ifndef EIG_EIGWRITER_H
#define EIG_EIGWRITER_H

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Core>

namespace eig {

constexpr size_t kMaxEigLine = 16383;

struct EigWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EigContent {
    std::span<const double> roots, noise;
    const Eigen::MatrixXd &loadings;    // (variable, component)
    std::span<const std::string> names; // one per variable, or none
    std::string rotation = {};          // "varimax 3", or empty when not rotated
};

// The text of the file; throws EigWriteError for a value that is not
// finite, a line that would be too long, or names that do not match the
// variables in number.
std::string eig_text(const EigContent &content);

// Writes the text to the file `name` whole or not at all (see replace_file),
// or to the standard output for "-". Gives 0, or an errno value.
int write_eig(const std::string &name, const std::string &text);

} // namespace eig

#endif
