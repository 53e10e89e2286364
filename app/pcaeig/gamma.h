// Gamma and chi-square random numbers for the Wishart draws, by the method
// of Marsaglia and Tsang: a normal number cubed and scaled, accepted by a
// cheap squeeze nearly always (a logarithm otherwise). It needs a shape of
// at least 1; below that a Gamma(a + 1) number times U^(1/a) has the
// Gamma(a) distribution. Chi-square with k degrees of freedom is twice a
// Gamma(k / 2).
#ifndef PCAEIG_GAMMA_H
#define PCAEIG_GAMMA_H

#include <cmath>

#include "normal.h"

namespace pcaeig {

// Gamma(shape, scale 1); shape > 0.
inline double gamma_draw(NormalSource &normal, double shape) {
    if (shape < 1.0)
        return gamma_draw(normal, shape + 1.0) * std::pow(normal.open_uniform(), 1.0 / shape);
    const double d = shape - 1.0 / 3.0, c = 1.0 / std::sqrt(9.0 * d);
    for (;;) {
        const double x = normal();
        double v = 1.0 + c * x;
        if (v <= 0.0) continue;
        v = v * v * v;
        const double u = normal.open_uniform(), x2 = x * x;
        if (u < 1.0 - 0.0331 * x2 * x2) return d * v;
        if (std::log(u) < 0.5 * x2 + d * (1.0 - v + std::log(v))) return d * v;
    }
}

inline double chi_square_draw(NormalSource &normal, double degrees) {
    return 2.0 * gamma_draw(normal, degrees / 2.0);
}

} // namespace pcaeig

#endif
