// The running means and centred cross products of the columns of a table,
// built from blocks of rows without keeping the rows: each block is
// centred on its own means, and blocks are merged with the pairwise update
// of Chan, Golub and LeVeque, which stays exact for columns whose offset is
// far larger than their spread (raw sums of squares would cancel).
//
// The update rounds the running mean at every block; at the scale of a
// large offset that rounding would still reach the cross products. So the
// values are first taken relative to the first row, which is exact for
// values near it, and the running mean is kept relative to that origin.
//
// The offsets from the origin of a column on a scale far from 1 are also
// multiplied by a power of two that brings the first block's largest near
// 1, so that the products of a column on a tiny scale (values near 1e-161)
// do not fall into the subnormal numbers, where they lose their digits; a
// power of two changes no digit of the others.
#ifndef PCAEIG_MOMENTS_H
#define PCAEIG_MOMENTS_H

#include <cstddef>

#include <Eigen/Core>

namespace pcaeig {

using Matrix = Eigen::MatrixXd;

// How many rows of `cols` values to add at a time: about 4,096 values and
// at least 16 rows. Large enough that a block's own centring and cross
// products run at full speed, small enough to stay in the first-level
// cache, where the product also keeps its working copies on the stack
// instead of taking fresh memory for each block.
size_t rows_per_block(size_t cols);

struct Moments {
    size_t rows = 0;
    Eigen::VectorXd origin;
    // The power of two each column's offsets are multiplied by; set with
    // the first rows.
    Eigen::VectorXd scale;
    // Both of the scaled offsets.
    Eigen::VectorXd mean_from_origin;
    // Centred cross products of the scaled offsets; the lower triangle is
    // kept. Its room is taken with the first rows, so a wide table without
    // any costs none.
    Matrix cross;

    explicit Moments(size_t cols = 0)
        : origin(Eigen::VectorXd::Zero(static_cast<Eigen::Index>(cols))),
          scale(Eigen::VectorXd::Ones(origin.size())), mean_from_origin(origin) {}

    size_t cols() const { return static_cast<size_t>(origin.size()); }
    Eigen::VectorXd mean() const { return origin + mean_from_origin.cwiseQuotient(scale); }
    // The centred cross products of the values themselves, whole (where
    // their scale allows).
    Matrix cross_products() const;

    // Adds `count` rows of mean.size() values each, row after row.
    void add_rows(const double *values, size_t count);
    // Adds the rows that `other` was built from, over the same columns.
    void merge(const Moments &other);
    // Forgets column k; the columns after it move up.
    void drop(size_t k);

  private:
    // The block being added, centred; kept from block to block so that
    // its memory is taken once.
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> centred_;
};

} // namespace pcaeig

#endif
