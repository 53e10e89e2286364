// The eigenvalues alone of a symmetric matrix, the work of every random
// replication: Householder reduction to tridiagonal form, then QR steps
// that need no square root per rotation (the root-free form of Pal, Walker
// and Kahan), which is several times faster than rotations that take one.
#ifndef PCAEIG_SYMMETRICROOTS_H
#define PCAEIG_SYMMETRICROOTS_H

#include <Eigen/Core>

namespace pcaeig {

// The eigenvalues of the symmetric tridiagonal matrix with `diagonal` and
// off-diagonal `off` (one fewer), put in `diagonal` in ascending order;
// `off` is used up. False if the steps did not converge (not seen in
// practice), both then spoilt.
bool tridiagonal_roots(Eigen::VectorXd &diagonal, Eigen::VectorXd &off);

// The eigenvalues, ascending, of a symmetric matrix of which the lower
// triangle is read.
Eigen::VectorXd symmetric_roots(const Eigen::MatrixXd &lower);

} // namespace pcaeig

#endif
