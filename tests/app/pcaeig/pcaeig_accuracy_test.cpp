// pcaeig against numpy on the sample tables: the roots and loadings equal
// those of numpy.linalg.eigh of the same correlation matrix (signs fixed by
// the same rule) to 1e-9 relative, and the mean noise levels of 100 random
// tables lie within the Monte-Carlo error of numpy's 10,000.
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "csvtable.h"
#include "parallel.h"
#include "statistics.h"

namespace {

constexpr const char *kPython = "/usr/bin/python3";

// Runs a numpy script on a sample table and reads back the numbers it prints.
std::vector<double> numpy(const std::string &script, const std::string &table) {
    const std::string command = std::string(kPython) + " -c '" + script + "' " + table;
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<double> values;
    double v;
    while (pipe && std::fscanf(pipe.get(), "%lf", &v) == 1) values.push_back(v);
    return values;
}

bool have_numpy() {
    return access(kPython, X_OK) == 0 &&
           std::system((std::string(kPython) + " -c 'import numpy' 2>/dev/null").c_str()) == 0;
}

pcaeig::Table sample(const std::string &name) {
    FILE *in = std::fopen((std::string(SAMPLES_DIR) + "/" + name).c_str(), "rb");
    if (!in) throw std::runtime_error("no sample " + name);
    pcaeig::Table t = pcaeig::read_table(in, {});
    std::fclose(in);
    return t;
}

// Roots (largest first) then the loadings row by row, signs as pcaeig fixes them.
const char kEigh[] = R"(
import sys, numpy as np
x = np.loadtxt(sys.argv[1], delimiter=",", skiprows=1)
w, v = np.linalg.eigh(np.corrcoef(x, rowvar=False))
o = np.argsort(w)[::-1]; w = w[o]; v = v[:, o]
v = v * np.sign(v[np.abs(v).argmax(axis=0), range(len(w))])
for r in w: print("%.17g" % r)
for r in v * np.sqrt(np.clip(w, 0, None)): print(" ".join("%.17g" % e for e in r))
)";

TEST(PcaeigAccuracy, ComponentsEqualNumpys) {
    if (!have_numpy()) GTEST_SKIP() << "python3-numpy is not installed";
    for (const char *name : {"wine.csv", "breast_cancer.csv", "diabetes.csv"}) {
        SCOPED_TRACE(name);
        pcaeig::Table t = sample(name);
        const std::vector<double> ref = numpy(kEigh, std::string(SAMPLES_DIR) + "/" + name);
        const size_t p = t.cols;
        ASSERT_EQ(ref.size(), p + p * p);
        std::vector<double> spread;
        const pcaeig::Components c =
            pcaeig::principal_components(pcaeig::association_matrix(t, false, spread));
        for (size_t k = 0; k < p; ++k) {
            const double root = ref[k] / static_cast<double>(p) * 100;
            EXPECT_NEAR(c.roots[k], root, 1e-9 * root) << "root " << k;
            // Loadings relative to the component's largest one.
            double largest = 0;
            for (size_t j = 0; j < p; ++j)
                largest = std::max(largest, std::abs(ref[p + j * p + k]));
            for (size_t j = 0; j < p; ++j)
                EXPECT_NEAR(c.loadings(static_cast<Eigen::Index>(j), static_cast<Eigen::Index>(k)),
                            ref[p + j * p + k], 1e-9 * largest)
                    << "variable " << j << ", component " << k;
        }
    }
}

// For each root: the mean percent root of 10,000 random normal tables of the
// shape given, and the standard deviation of one replication's root.
const char kNoise[] = R"(
import sys, numpy as np
n, p = int(sys.argv[1]), int(sys.argv[2])
rng = np.random.default_rng(1)
roots = np.array([np.sort(np.linalg.eigvalsh(np.corrcoef(rng.standard_normal((n, p)), rowvar=False)))[::-1]
                  for _ in range(10000)]) / p * 100
for m, s in zip(roots.mean(axis=0), roots.std(axis=0)): print("%.17g %.17g" % (m, s))
)";

TEST(PcaeigAccuracy, NoiseMeansLieWithinTheMonteCarloError) {
    if (!have_numpy()) GTEST_SKIP() << "python3-numpy is not installed";
    pcaeig::NoiseRequest rq;
    rq.rows = 178; // the wine table's shape
    rq.cols = 13;
    rq.seed = 20240613; // pcaeig's default
    const std::vector<double> ours = pcaeig::noise_levels(rq);
    const std::vector<double> ref = numpy(kNoise, "178 13");
    ASSERT_EQ(ref.size(), 2 * rq.cols);
    for (size_t k = 0; k < rq.cols; ++k) {
        const double sd = ref[2 * k + 1];
        const double error = std::sqrt(sd * sd / 100 + sd * sd / 10000);
        EXPECT_NEAR(ours[k], ref[2 * k], 4 * error) << "root " << k;
    }
}

} // namespace
