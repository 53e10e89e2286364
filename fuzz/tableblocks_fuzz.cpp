// Fuzzes reading a long table in blocks against reading it row by row: any
// text must give the same columns, rows, notes and faults both ways, and
// moments equal but for rounding. The first byte chooses the separator (or
// detection), the decimal mark, whether columns are chosen, and the size
// of the blocks; the rest is repeated until it has lines enough that the
// reading goes on in blocks after the first rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "csvtable.h"

namespace {

struct Outcome {
    std::string error;
    pcaeig::Table table;
};

Outcome read(std::string &text, const pcaeig::Reading &how) {
    Outcome o;
    FILE *in = fmemopen(text.data(), text.size(), "rb");
    if (!in) __builtin_trap();
    try {
        o.table = pcaeig::read_table_moments(in, how);
    } catch (const pcaeig::TableError &e) {
        o.error = e.what();
    }
    std::fclose(in);
    return o;
}

// Equal but for rounding, where the values are small enough that rounding
// cannot overflow one way and not the other.
bool close(const Eigen::MatrixXd &a, const Eigen::MatrixXd &b) {
    if (a.rows() != b.rows() || a.cols() != b.cols()) return false;
    if (a.size() == 0) return true;
    const double scale = b.cwiseAbs().maxCoeff();
    if (!std::isfinite(scale) || scale > 1e150) return true;
    return (a - b).cwiseAbs().maxCoeff() <= 1e-6 * scale + 1e-300;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    pcaeig::Reading by_rows;
    by_rows.separator = static_cast<pcaeig::Separator>(data[0] % 5);
    by_rows.decimal = static_cast<pcaeig::Decimal>(data[0] / 5 % 3);
    if (data[0] / 15 % 2) {
        by_rows.columns = {"1-4", "a-b"};
        by_rows.exclude = {"2"};
    }
    by_rows.cells_before_blocks = SIZE_MAX;
    pcaeig::Reading in_blocks = by_rows;
    in_blocks.cells_before_blocks = 0;
    in_blocks.block_bytes = size_t{16} << (data[0] / 30 % 8);
    const std::string once(reinterpret_cast<const char *>(data) + 1, size - 1);
    // More lines than are read ahead to find the separator and the header.
    const size_t lines = static_cast<size_t>(std::count(once.begin(), once.end(), '\n'));
    std::string text = once;
    for (size_t copies = 1; lines > 0 && copies * lines <= 60 && text.size() < 65536; ++copies)
        text += once;

    const Outcome rows = read(text, by_rows), blocks = read(text, in_blocks);
    const pcaeig::Table &a = rows.table, &b = blocks.table;
    const bool same = rows.error == blocks.error && a.names == b.names && a.rows == b.rows &&
                      a.incomplete_rows == b.incomplete_rows && a.non_numeric == b.non_numeric &&
                      a.constant == b.constant && a.late_text == b.late_text &&
                      a.row_labels == b.row_labels &&
                      a.decimal_commas_found == b.decimal_commas_found &&
                      close(a.moments.cross_products(), b.moments.cross_products()) &&
                      close(a.moments.mean(), b.moments.mean());
    if (!same) __builtin_trap();
    return 0;
}
