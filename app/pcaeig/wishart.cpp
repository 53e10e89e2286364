// Bartlett's decomposition of a Wishart matrix (see wishart.h).
#include "wishart.h"

#include <cmath>

#include "gamma.h"

namespace pcaeig {

// Builds Bartlett's lower triangular factor column by column, then returns the lower triangle of
// its product with its transpose.
Eigen::MatrixXd wishart_lower(NormalSource &normal, Eigen::Index p, double degrees) {
    Eigen::MatrixXd bartlett = Eigen::MatrixXd::Zero(p, p);
    for (Eigen::Index j = 0; j < p; ++j) {
        // Column j has degrees - j degrees of freedom, so degrees >= p keeps the last one at least
        // 1.
        bartlett(j, j) = std::sqrt(chi_square_draw(normal, degrees - static_cast<double>(j)));
        for (Eigen::Index i = j + 1; i < p; ++i) bartlett(i, j) = normal();
    }
    Eigen::MatrixXd w = Eigen::MatrixXd::Zero(p, p);
    // rankUpdate adds bartlett times its transpose into the zero lower triangle.
    w.selfadjointView<Eigen::Lower>().rankUpdate(bartlett);
    return w;
}

} // namespace pcaeig
