// pcaeig's command line: the options, their checks and the usage text.
#ifndef PCAEIG_OPTIONS_H
#define PCAEIG_OPTIONS_H

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "csvtable.h"
#include "rotation.h"

namespace pcaeig {

constexpr uint64_t kDefaultSeed = 20240613;

struct Options {
    std::vector<std::string> inputs;
    std::string output; // empty: beside each input
    Reading reading;
    // The variables' labels name them in the output file.
    bool labels = false;
    // The variable that labels the rows; empty: none.
    std::string row_labels;
    bool covariance = false;
    int replications = 100;
    std::optional<double> percentile;
    uint64_t seed = kDefaultSeed;
    bool simulate = false;
    bool matrix = false; // the inputs are correlation (or covariance) matrices
    size_t rows = 0;     // the rows the matrices were made from; 0: not given
    unsigned threads = 0;
    bool quiet = false; // no summary
    Rotation rotation = Rotation::none;
    size_t components = 0; // to keep and rotate; 0: those above the noise
    double cutoff = 0.45;  // smaller loadings are left blank in the summary's table
    std::string scores;    // where to write the components' scores; empty: nowhere
    bool help = false, version = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the command line; a bad option or value throws UsageError.
Options parse_options(int argc, char **argv);

extern const char kUsage[];

} // namespace pcaeig

#endif
