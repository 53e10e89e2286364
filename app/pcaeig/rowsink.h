/*
 * The complete rows of the columns a reader analyses: their moments, added
 * a block at a time, their ranges (which show the constant columns) and,
 * when asked, their values. Shared by the text table reader and the reader
 * of SPSS, Stata and SAS files.
 */
#ifndef PCAEIG_ROWSINK_H
#define PCAEIG_ROWSINK_H

#include "moments.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pcaeig {

// Rows are added whole; flush before the moments are read.
class RowSink {
  public:
    RowSink(size_t cols, bool keep_values)
        : moments(cols), low(cols, HUGE_VAL), high(cols, -HUGE_VAL), cols_(cols),
          keep_values_(keep_values), block_rows_(rows_per_block(cols)) {
        block_.reserve(block_rows_ * cols_);
    }

    void add(const std::vector<double> &row) {
        for (size_t k = 0; k < cols_; ++k) {
            low[k] = std::min(low[k], row[k]);
            high[k] = std::max(high[k], row[k]);
        }
        block_.insert(block_.end(), row.begin(), row.end());
        if (keep_values_) values.insert(values.end(), row.begin(), row.end());
        if (block_.size() >= block_rows_ * cols_) flush();
    }

    void flush() {
        moments.add_rows(block_.data(), block_.size() / std::max<size_t>(cols_, 1));
        block_.clear();
    }

    // Adds rows read elsewhere, after those added so far.
    void merge(const Moments &more, const std::vector<double> &more_low,
               const std::vector<double> &more_high) {
        flush();
        moments.merge(more);
        for (size_t k = 0; k < cols_; ++k) {
            low[k] = std::min(low[k], more_low[k]);
            high[k] = std::max(high[k], more_high[k]);
        }
    }

    void drop(size_t k) {
        flush();
        moments.drop(k);
        low.erase(low.begin() + static_cast<ptrdiff_t>(k));
        high.erase(high.begin() + static_cast<ptrdiff_t>(k));
        if (keep_values_) {
            size_t out = 0;
            for (size_t i = 0; i < values.size(); ++i)
                if (i % cols_ != k) values[out++] = values[i];
            values.resize(out);
        }
        --cols_;
    }

    Moments moments;
    std::vector<double> low, high, values;

  private:
    size_t cols_;
    bool keep_values_;
    size_t block_rows_;
    std::vector<double> block_;
};

} // namespace pcaeig

#endif
