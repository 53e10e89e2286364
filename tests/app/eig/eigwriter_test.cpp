// The text of an eigen-analysis file: its layout and number format, and
// the refusal of lines longer than the reader takes.
#include "eigwriter.h"

#include <gtest/gtest.h>

namespace {

TEST(EigWriter, RootsNoiseThenALineOfLoadingsPerVariable) {
    pcaeig::Components c;
    c.roots = {80, 20};
    c.loadings.resize(2, 2);
    c.loadings << 0.894427191, 0.4472135955, 0.894427191, -0.4472135955;
    EXPECT_EQ(pcaeig::eig_text(c, {61.25, 38.75}), "80.000000 20.000000\n"
                                                   "61.250000 38.750000\n"
                                                   "0.894427 0.447214\n"
                                                   "0.894427 -0.447214\n");
}

// 1700 roots of ten characters each make a line of 16999 characters.
TEST(EigWriter, RefusesLinesLongerThanTheReaderTakes) {
    pcaeig::Components c;
    c.roots.assign(1700, 12.345678);
    c.loadings = pcaeig::Matrix::Zero(1700, 1700);
    EXPECT_THROW(pcaeig::eig_text(c, std::vector<double>(1700, 0.0)), pcaeig::TableError);
    c.roots.assign(1700, 1.0); // 8 characters each: 15299 a line
    EXPECT_NO_THROW(pcaeig::eig_text(c, std::vector<double>(1700, 0.0)));
}

} // namespace
