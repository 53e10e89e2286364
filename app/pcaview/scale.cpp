// Tick scaling for the diagrams' axes: a round spacing (1, 2 or 5 times a
// power of ten, about five ticks over the range) and the values of the
// labelled major ticks and of the shorter minor ticks between them. The
// limits are finite: the diagrams pass constants and variable counts.
#include "export.h"
#include "pcaview.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double vint[] = {1.0, 2.0, 5.0, 10.0};
// The square roots of 2, 10 and 50, the boundaries between the mantissas;
// the last two rounded to six digits, and so the boundaries are exactly these.
constexpr double sqr[] = {1.4142135623730951, 3.16228, 7.07107};

// Most minor intervals an axis gets before the spacing is widened.
constexpr int kMaxMinorIntervals = 29;

int minor_intervals(double lo, double hi, double ms) {
    return static_cast<int>(std::floor(hi / ms)) - static_cast<int>(std::ceil(lo / ms));
}

double minor_spacing(int type, double ts, double lo, double hi) {
    switch (type) {
    case 1:
        return ts * 0.5;
    case 2:
    case 3:
        return ts / 5;
    case 0: {
        double ms = ts / 10;
        if (minor_intervals(lo, hi, ms) > kMaxMinorIntervals) ms = ts / 5;
        if (minor_intervals(lo, hi, ms) > kMaxMinorIntervals) ms = ts * 0.5;
        return ms;
    }
    default:
        return ts;
    }
}

} // namespace

void scale1(double min, double max, double *tick_spacing, int *tick_spacing_type) {
    const double s = min < max ? 1.0 : -1.0;
    const double a = s * ((max - min) / 5.0);
    if (a <= 0) {
        std::fprintf(stderr, "Error: bad trial inter-tick spacing %g\n", a);
        end_run();
    }
    const double nal = std::floor(std::log10(a));
    const double b = a * std::pow(10.0, -nal);
    int k = 0;
    while (k < 3 && b >= sqr[k]) ++k;
    const double spacing = vint[k] * std::pow(10.0, nal);
    *tick_spacing = max > min ? spacing : -spacing;
    *tick_spacing_type = k == 3 ? 0 : k;
}

AxisTicks axis_ticks(double Min, double Max, int log_axis) {
    AxisTicks ticks;
    int type;
    scale1(Min, Max, &ticks.spacing, &type);
    const double ts = ticks.spacing;
    const double eps = 1e-6 * (Max - Min);
    const double lo = Min - eps;
    const double hi = Max + eps;

    const int first = static_cast<int>(std::floor((Min + eps) / ts));
    const int last = static_cast<int>(std::ceil((Max - eps) / ts));
    for (int n = first; n <= last; ++n) {
        const double v = n * ts;
        if (v < lo || v > hi) continue;
        ticks.major.push_back(v);
    }

    double ms = minor_spacing(type, ts, lo, hi);
    if (log_axis && ms <= 1.0) ms = 1.0;
    const int first_minor = static_cast<int>(std::ceil(lo / ms));
    const int last_minor = static_cast<int>(std::floor(hi / ms));
    for (int n = first_minor; n <= last_minor; ++n) {
        const double v = n * ms;
        if (v < lo || v > hi) continue;
        ticks.minor.push_back(v);
    }
    return ticks;
}
