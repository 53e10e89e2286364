// Rotation of the leading components of an analysis, so that each variable
// loads highly on as few components as it can: varimax (orthogonal) and
// promax (oblique, power 4 after varimax).
//
// Varimax is Kaiser-normalised and iterates as R's stats::varimax does,
// stopping when the criterion grows by less than a relative 1e-5, so that
// its numbers equal those that R users get; a fully converged varimax can
// differ from them by up to 1e-3. Promax raises the varimax loadings to the
// power 4 (keeping their signs), fits the rotation to that target by least
// squares and rescales it, as R's stats::promax does.
//
// The rotated components are ordered by the sum of squares of their
// (pattern) loadings, largest first, and each is signed so that its largest
// loading in absolute value is positive, the convention of the unrotated
// loadings. Alongside come the components' correlations (the identity for
// orthogonal rotations) and the matrix that turns the unrotated components'
// scores into the rotated ones', so that scores need no second rotation.
#ifndef PCAEIG_ROTATION_H
#define PCAEIG_ROTATION_H

#include <optional>
#include <string>

#include "moments.h"

namespace pcaeig {

enum class Rotation { none, varimax, promax };

// "varimax", "promax" or "none", as the options and the file name them.
const char *rotation_name(Rotation r);
std::optional<Rotation> rotation_named(const std::string &name);

struct Rotated {
    Matrix loadings;     // (variable, component): for promax the pattern matrix
    Matrix correlations; // of the components, K x K
    Matrix score_map;    // unrotated unit-variance scores times this give the rotated ones
};

// Rotates the K columns of `loadings`. With fewer than two columns, or with
// Rotation::none, the loadings come back as they are.
Rotated rotate(const Matrix &loadings, Rotation how);

// Varimax as R computes it; `rotation` receives the orthogonal matrix that
// takes the loadings to the rotated ones (unordered, unsigned).
Matrix varimax(const Matrix &loadings, Matrix &rotation);

} // namespace pcaeig

#endif
