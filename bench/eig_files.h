// Eigen-analysis files for the benchmarks, shaped like real analyses: roots
// in percent falling with the component, the first six standing above a
// flat noise level, loadings in [-1, 1] with six decimals (a 1600-variable
// file has lines of about 15000 characters, below the 16383 a line may
// hold). The same count always gives the same file.
#ifndef BENCH_EIG_FILES_H
#define BENCH_EIG_FILES_H

#include <cstdio>
#include <random>
#include <string>

// Writes the file and gives its size in bytes (0 when it cannot be written).
inline long write_eig_file(const std::string &path, int variables) {
    double harmonic = 0;
    for (int k = 0; k < variables; ++k) harmonic += 1.0 / (k + 1);
    const double noise = 1.01 * 100.0 / 7 / harmonic;
    std::mt19937 random(static_cast<unsigned>(variables));
    std::uniform_real_distribution<float> loading(-1.0f, 1.0f);
    std::string text;
    char number[32];
    for (int k = 0; k < variables; ++k) {
        std::snprintf(number, sizeof number, "%.6f ", 100.0 / (k + 1) / harmonic);
        text += number;
    }
    text += '\n';
    for (int k = 0; k < variables; ++k) {
        std::snprintf(number, sizeof number, "%.6f ", noise);
        text += number;
    }
    text += '\n';
    for (int j = 0; j < variables; ++j) {
        for (int k = 0; k < variables; ++k) {
            std::snprintf(number, sizeof number, "%.6f ", static_cast<double>(loading(random)));
            text += number;
        }
        text += '\n';
    }
    FILE *out = std::fopen(path.c_str(), "w");
    const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out && std::fclose(out) != 0) return 0;
    return written ? static_cast<long>(text.size()) : 0;
}

#endif
