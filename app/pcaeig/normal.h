// Standard normal random numbers, the same on every platform and standard
// library: 64-bit numbers from SplitMix64 (a counter passed through a
// strong mixing function; it passes BigCrush and costs about a nanosecond,
// where the standard's Mersenne twister costs several), turned into normal
// numbers by the ziggurat method of Marsaglia and Tsang with 256 layers, the
// tables computed once here (std::normal_distribution's algorithm differs
// between libraries).
//
// One 64-bit draw gives the layer (its low 8 bits) and the point in it (its
// high 52 bits); nearly all numbers cost that draw, one multiplication and
// one comparison. The rest fall on a layer's curved edge (one more draw and
// an exp) or in the tail beyond the last layer (logarithms).
#ifndef PCAEIG_NORMAL_H
#define PCAEIG_NORMAL_H

#include <cmath>
#include <cstdint>

namespace pcaeig {

// SplitMix64: the n-th number is mix(seed + n * golden ratio).
class SplitMix64 {
  public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t operator()() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

  private:
    uint64_t state_;
};

class NormalSource {
  public:
    explicit NormalSource(uint64_t seed) : engine_(seed) {}

    double operator()() {
        const Tables &t = tables();
        for (;;) {
            const uint64_t bits = engine_();
            const unsigned layer = bits & 0xFF;
            const double u = static_cast<double>(bits >> 12) * 0x1.0p-52 * 2.0 - 1.0;
            const double x = u * t.x[layer];
            if (std::abs(x) < t.x[layer + 1]) return x;
            if (layer == 0) return tail(u < 0);
            if (t.f[layer] + (t.f[layer + 1] - t.f[layer]) * uniform() < density(x)) return x;
        }
    }

    // Uniform on (0, 1), from the same stream: the gamma draws need both.
    double open_uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1.0p-53; }

  private:
    static constexpr double kR = 3.6541528853610088; // where the tail begins
    static constexpr double kV = 0.00492867323399;   // the area of each layer

    struct Tables {
        double x[257]; // layer i spans 0 <= x < x[i]; x[0] is the base strip's width
        double f[257]; // density(x[i])
        Tables() {
            x[0] = kV / density(kR);
            x[1] = kR;
            for (int i = 2; i < 256; ++i)
                x[i] = std::sqrt(-2.0 * std::log(kV / x[i - 1] + density(x[i - 1])));
            x[256] = 0;
            for (int i = 0; i < 257; ++i) f[i] = density(x[i]);
        }
    };
    static const Tables &tables() {
        static const Tables t;
        return t;
    }

    static double density(double x) { return std::exp(-0.5 * x * x); }
    double uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    // Beyond kR, by Marsaglia's method for the normal tail.
    double tail(bool negative) {
        double x, y;
        do {
            x = -std::log(open_uniform()) / kR;
            y = -std::log(open_uniform());
        } while (2.0 * y < x * x);
        return negative ? -(kR + x) : kR + x;
    }

    SplitMix64 engine_;
};

} // namespace pcaeig

#endif
