// The text of an eigen-analysis file: its layout and number format, the
// names block, and the refusals: lines longer than the reader takes and
// values that are not finite.
#include "eigwriter.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Matrix = Eigen::MatrixXd;

std::string text_of(const std::vector<double> &roots, const std::vector<double> &noise,
                    const Matrix &loadings, const std::vector<std::string> &names = {}) {
    return eig::eig_text({.roots = roots, .noise = noise, .loadings = loadings, .names = names});
}

TEST(EigWriter, RootsNoiseLoadingsThenNames) {
    Matrix l(2, 2);
    l << 0.894427191, 0.4472135955, 0.894427191, -0.4472135955;
    const std::string numbers = "80.000000 20.000000\n"
                                "61.250000 38.750000\n"
                                "0.894427 0.447214\n"
                                "0.894427 -0.447214\n";
    EXPECT_EQ(text_of({80, 20}, {61.25, 38.75}, l), numbers);
    EXPECT_EQ(text_of({80, 20}, {61.25, 38.75}, l, {"weight (kg)", "two\r\nlines\n"}),
              numbers + "# variables\nweight (kg)\ntwo  lines \n");
    EXPECT_THROW(text_of({80, 20}, {61.25, 38.75}, l, {"one"}), eig::EigWriteError);
    const std::vector<std::string> names = {"a", "b"};
    EXPECT_EQ(eig::eig_text({.roots = std::vector<double>{80, 20},
                             .noise = std::vector<double>{61.25, 38.75},
                             .loadings = l,
                             .names = names,
                             .rotation = "varimax 2"}),
              numbers + "# variables\na\nb\n# rotation varimax 2\n");
}

// Every finite value is written whole, and a zero, or a value that rounds
// to one, has no sign.
TEST(EigWriter, NumbersWholeAndZerosUnsigned) {
    const double max = std::numeric_limits<double>::max();
    const struct {
        double value;
        std::string text;
    } cases[] = {
        {0.0, "0.000000"},
        {-0.0, "0.000000"},
        {-4e-7, "0.000000"},
        {-6e-7, "-0.000001"},
        {0x1p60, "1152921504606846976.000000"},
        {-85300.25, "-85300.250000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_of({c.value}, {c.value}, Matrix::Constant(1, 1, c.value)),
                  c.text + "\n" + c.text + "\n" + c.text + "\n");
    }
    // Beyond the 64 characters a number once had room for: every line full
    // and read back as the value written.
    for (double large : {1e57, -1e300, max}) {
        const std::string text = text_of({large}, {1}, Matrix::Constant(1, 1, large));
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), large);
        const size_t loading = text.rfind('\n', text.size() - 2) + 1;
        EXPECT_EQ(std::strtod(text.c_str() + loading, nullptr), large);
    }
    for (double odd : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(text_of({1}, {1}, Matrix::Constant(1, 1, odd)), eig::EigWriteError);
}

// 1700 roots of ten characters each make a line of 16999 characters.
TEST(EigWriter, RefusesLinesLongerThanTheReaderTakes) {
    const Matrix zero = Matrix::Zero(1700, 1700);
    const std::vector<double> none(1700, 0.0);
    EXPECT_THROW(text_of(std::vector<double>(1700, 12.345678), none, zero), eig::EigWriteError);
    EXPECT_NO_THROW(text_of(std::vector<double>(1700, 1.0), none, zero)); // 15299 a line
}

} // namespace
