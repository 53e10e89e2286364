// Fuzzes the table reader with arbitrary text: every input must give a
// table or a TableError, never a crash or a read outside a buffer. The
// first byte chooses the separator (or detection), the decimal mark,
// whether columns are chosen and whether the values are kept or only the
// moments, so each mode is reached.
// A table small enough is analysed too, which reaches the checks for
// constant columns and numbers too large to compute with.
#include <cstdint>
#include <cstdio>

#include "csvtable.h"
#include "statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    pcaeig::Reading how;
    how.separator = static_cast<pcaeig::Separator>(data[0] % 5);
    how.decimal = static_cast<pcaeig::Decimal>(data[0] / 5 % 3);
    if (data[0] / 15 % 2) {
        how.columns = {"1-4", "a-b"};
        how.exclude = {"2"};
    }
    const bool moments_only = data[0] / 30 % 2;
    ++data;
    --size;
    // fmemopen refuses an empty buffer; an empty file is read as /dev/null.
    FILE *in = size == 0 ? std::fopen("/dev/null", "rb")
                         : fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!in) return 0;
    try {
        pcaeig::Table t =
            moments_only ? pcaeig::read_table_moments(in, how) : pcaeig::read_table(in, how);
        if (t.cols <= 32) {
            std::vector<double> spread;
            pcaeig::principal_components(
                moments_only ? pcaeig::association_matrix(t.moments, t.names, data[0] & 1, spread)
                             : pcaeig::association_matrix(t, data[0] & 1, spread));
        }
    } catch (const pcaeig::TableError &) {
    }
    std::fclose(in);
    return 0;
}
