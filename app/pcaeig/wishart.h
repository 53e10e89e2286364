// A random Wishart matrix W_p(k, I) drawn directly by Bartlett's
// decomposition: L lower triangular with sqrt(chi-square(k - i)) on its
// diagonal (i = 0 .. p - 1) and standard normal numbers below it, W = L L'.
// W has the distribution of the cross products (about the means) of a
// table of k + 1 rows of independent standard normal numbers, so the
// matrices made from it are those of such a table, at a cost of p (p - 1)/2
// normal numbers, p chi-square numbers and O(p^3) arithmetic whatever k.
//
// It needs k >= p (every diagonal degree of freedom at least 1); with fewer
// the matrix is singular and has no such decomposition.
#ifndef PCAEIG_WISHART_H
#define PCAEIG_WISHART_H

#include <Eigen/Core>

#include "normal.h"

namespace pcaeig {

// W's lower triangle (the upper one is left unset); requires degrees >= p.
Eigen::MatrixXd wishart_lower(NormalSource &normal, Eigen::Index p, double degrees);

} // namespace pcaeig

#endif
