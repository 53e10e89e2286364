// Moments built block by block against the plain two-pass computation, on
// columns whose offsets (1e8) dwarf their unit spread, where sums of
// squares would cancel; and the matrix of a table read in one pass.
#include "moments.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csvtable.h"
#include "statistics.h"

namespace {

using pcaeig::Matrix;
using pcaeig::Moments;

constexpr double kTolerance = 1e-10;

// Rows of `cols` columns, column j near j * 1e8 with unit spread, the
// columns correlated through a shared part.
std::vector<double> offset_table(size_t rows, size_t cols, unsigned seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::vector<double> v;
    for (size_t i = 0; i < rows; ++i) {
        const double shared = normal(random);
        for (size_t j = 0; j < cols; ++j)
            v.push_back(1e8 * static_cast<double>(j + 1) + 0.6 * shared + 0.8 * normal(random));
    }
    return v;
}

// The centred cross products by the two-pass formula, in long double.
Matrix two_pass_cross(const std::vector<double> &v, size_t cols) {
    const size_t rows = v.size() / cols;
    std::vector<long double> mean(cols);
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j) mean[j] += v[i * cols + j];
    for (long double &m : mean) m /= static_cast<long double>(rows);
    Matrix c = Matrix::Zero(static_cast<Eigen::Index>(cols), static_cast<Eigen::Index>(cols));
    for (size_t j = 0; j < cols; ++j)
        for (size_t k = 0; k <= j; ++k) {
            long double s = 0;
            for (size_t i = 0; i < rows; ++i)
                s += (v[i * cols + j] - mean[j]) * (v[i * cols + k] - mean[k]);
            c(static_cast<Eigen::Index>(j), static_cast<Eigen::Index>(k)) =
                c(static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(j)) =
                    static_cast<double>(s);
        }
    return c;
}

void expect_close(const Matrix &got, const Matrix &want) {
    ASSERT_EQ(got.rows(), want.rows());
    const double scale = want.cwiseAbs().maxCoeff();
    for (Eigen::Index j = 0; j < want.rows(); ++j)
        for (Eigen::Index k = 0; k <= j; ++k)
            EXPECT_LE(std::abs(got(j, k) - want(j, k)), kTolerance * scale)
                << "at " << j << ", " << k << ": " << got(j, k) << " for " << want(j, k);
}

TEST(Moments, BlocksOfAnySizeGiveTheTwoPassResult) {
    const size_t cols = 4, rows = 5000;
    const std::vector<double> v = offset_table(rows, cols, 7);
    const Matrix want = two_pass_cross(v, cols);
    for (size_t block : {size_t{1}, size_t{3}, size_t{256}, size_t{1000}, rows}) {
        SCOPED_TRACE("blocks of " + std::to_string(block));
        Moments m(cols);
        for (size_t i = 0; i < rows; i += block)
            m.add_rows(v.data() + i * cols, std::min(block, rows - i));
        EXPECT_EQ(m.rows, rows);
        EXPECT_NEAR(m.mean()[2], 3e8, 0.1);
        expect_close(m.cross_products(), want);
    }
}

// Parts of the table built on their own, each about its own first row, and
// merged in order; an empty part merges as nothing.
TEST(Moments, MergedPartsGiveTheTwoPassResult) {
    const size_t cols = 4, rows = 5000;
    const std::vector<double> v = offset_table(rows, cols, 5);
    const Matrix want = two_pass_cross(v, cols);
    for (size_t part : {size_t{1}, size_t{7}, size_t{1000}, rows}) {
        SCOPED_TRACE("parts of " + std::to_string(part));
        Moments m(cols);
        m.merge(Moments(cols));
        for (size_t i = 0; i < rows; i += part) {
            Moments one(cols);
            one.add_rows(v.data() + i * cols, std::min(part, rows - i));
            m.merge(one);
        }
        EXPECT_EQ(m.rows, rows);
        EXPECT_NEAR(m.mean()[2], 3e8, 0.1);
        expect_close(m.cross_products(), want);
    }
}

TEST(Moments, DroppingAColumnLeavesTheOthersAsIfItWereNeverThere) {
    const size_t cols = 4, rows = 300;
    const std::vector<double> v = offset_table(rows, cols, 3);
    std::vector<double> without; // column 1 left out
    for (size_t i = 0; i < v.size(); ++i)
        if (i % cols != 1) without.push_back(v[i]);
    Moments m(cols);
    m.add_rows(v.data(), 100);
    m.drop(1);
    m.add_rows(without.data() + 100 * (cols - 1), rows - 100);
    Moments want(cols - 1);
    want.add_rows(without.data(), rows);
    EXPECT_EQ(m.rows, rows);
    for (Eigen::Index j = 0; j < 3; ++j) EXPECT_NEAR(m.mean()[j], want.mean()[j], 1e-6);
    expect_close(m.cross_products(), want.cross_products());
}

// A column on a tiny scale keeps its digits, also when merged from parts
// whose first rows set other scales: its correlations are those of the same
// numbers on the usual scale.
TEST(Moments, ATinyScaleKeepsItsDigits) {
    std::vector<double> usual = offset_table(64, 2, 5);
    for (size_t i = 0; i < usual.size(); ++i) usual[i] -= 1e8 * static_cast<double>(i % 2 + 1);
    std::vector<double> tiny = usual;
    for (double &x : tiny) x *= 1e-165;
    Moments reference(2), whole(2), parts(2), later(2);
    reference.add_rows(usual.data(), 64);
    whole.add_rows(tiny.data(), 64);
    parts.add_rows(tiny.data(), 3);
    later.add_rows(tiny.data() + 6, 61);
    parts.merge(later);
    const std::vector<std::string> names = {"a", "b"};
    std::vector<double> spread;
    const Matrix want = pcaeig::association_matrix(reference, names, false, spread);
    expect_close(pcaeig::association_matrix(whole, names, false, spread), want);
    EXPECT_NEAR(spread[1] * 1e165, std::sqrt(reference.cross(1, 1) / 63), 1e-9);
    expect_close(pcaeig::association_matrix(parts, names, false, spread), want);
}

// Enough rows that the reader adds many blocks, and a gap that leaves a
// row out; read row by row, and in blocks of lines on two threads.
TEST(Moments, ATableReadInOnePassGivesTheTwoPassMatrix) {
    const size_t cols = 3, rows = 40000;
    const std::vector<double> v = offset_table(rows, cols, 11);
    std::string text = "a,b,c\n";
    char number[40];
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = 0; j < cols; ++j) {
            std::snprintf(number, sizeof number, "%.17g", v[i * cols + j]);
            text += number;
            text += j + 1 < cols ? "," : "\n";
        }
    text += "1,,2\n";
    pcaeig::Reading in_blocks;
    in_blocks.threads = 2;
    in_blocks.cells_before_blocks = 1000;
    in_blocks.block_bytes = 4096;
    for (const pcaeig::Reading &how : {pcaeig::Reading{}, in_blocks}) {
        SCOPED_TRACE(how.threads == 2 ? "in blocks" : "row by row");
        FILE *in = fmemopen(text.data(), text.size(), "rb");
        ASSERT_NE(in, nullptr);
        const pcaeig::Table t = pcaeig::read_table_moments(in, how);
        std::fclose(in);
        EXPECT_EQ(t.rows, rows);
        EXPECT_EQ(t.incomplete_rows, 1u);
        EXPECT_TRUE(t.values.empty());

        const Matrix cross = two_pass_cross(v, cols);
        const Eigen::VectorXd sd = (cross.diagonal() / static_cast<double>(rows - 1)).cwiseSqrt();
        for (bool covariance : {false, true}) {
            SCOPED_TRACE(covariance ? "covariance" : "correlation");
            std::vector<double> spread;
            const Matrix got = pcaeig::association_matrix(t.moments, t.names, covariance, spread);
            Matrix want = cross / static_cast<double>(rows - 1);
            if (!covariance)
                want = sd.cwiseInverse().asDiagonal() * want * sd.cwiseInverse().asDiagonal();
            expect_close(got, want);
            for (size_t j = 0; j < cols; ++j)
                EXPECT_NEAR(spread[j], sd[static_cast<Eigen::Index>(j)], kTolerance * sd[0]);
        }
    }
}

} // namespace
