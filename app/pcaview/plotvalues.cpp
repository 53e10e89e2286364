// Where the diagrams' values land on the page. Every value read from a file
// reaches the page through here, so that no value of a file, however large,
// infinite or not a number, makes a float-to-int conversion undefined or
// draws across the title or another box: a root's margin is clamped just
// beyond its box, a loading to the edge of its box (the place of a loading
// of +1 or -1), and values that are not numbers are not drawn at all.
#include "pcaview.h"

#include <algorithm>
#include <cmath>

namespace {

// Far enough off any page that clipping cuts the line or bar, and near
// enough that adding a viewport or page offset cannot overflow.
constexpr double kFarOff = 1e6;

int pixel(double v) {
    return static_cast<int>(std::fmax(-kFarOff, std::fmin(kFarOff, v)));
}

} // namespace

std::optional<int> root_y(float root, float noise, int Y) {
    const float d = root - noise;
    if (std::isnan(d)) return std::nullopt;
    const double m = d > 37.5 ? 112.5 : d < -12.5 ? -37.5 : 3.0 * d;
    return pixel((Y + 112) - m);
}

std::optional<int> loading_y(float loading, int Y) {
    if (std::isnan(loading)) return std::nullopt;
    const float bottom = static_cast<float>(Y + 340);
    return pixel(bottom - ((std::clamp(loading, -1.0f, 1.0f) + 1) * 0.5f) * 150);
}

std::optional<int> bar_top(float loading, int y1, int y2, int H) {
    const double v = std::clamp(static_cast<double>(loading), -1.0, 1.0);
    if (v > 0.45) return pixel(y1 - ((v - 0.45) / 0.55) * H * 0.5);
    if (v < -0.45) return pixel(y2 - ((v + 0.45) / 0.55) * H * 0.5);
    return std::nullopt;
}

int first_component(int wanted, int n) {
    const int last = n > 3 ? n - 3 : 0;
    return wanted < 0 ? 0 : wanted > last ? last : wanted;
}
