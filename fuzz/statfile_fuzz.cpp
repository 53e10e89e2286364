// Fuzzes the reader of SPSS, Stata and SAS files with arbitrary bytes:
// every input must give a table or a TableError, never a crash or a read
// outside a buffer. The first byte chooses the format the bytes are read
// as (or, past the five formats, the one their own first bytes show) and
// whether columns and row labels are chosen, so that each path is reached.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "statfile.h"
#include "statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    pcaeig::Reading how;
    if (mode / 8 % 2) {
        how.columns = {"1-4", "q1-q4"};
        how.exclude = {"2"};
    }
    const std::string row_labels = mode / 16 % 2 ? "id" : "";
    ++data;
    --size;
    FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (!in) return 0;
    const std::optional<pcaeig::StatFormat> format =
        mode % 8 < 5 ? std::optional(static_cast<pcaeig::StatFormat>(mode % 8))
                     : pcaeig::stat_format(in, "fuzz");
    try {
        if (format) {
            const pcaeig::StatTable t = pcaeig::read_stat_file(in, *format, how, row_labels);
            if (t.table.cols <= 32) {
                std::vector<double> spread;
                pcaeig::principal_components(
                    pcaeig::association_matrix(t.table.moments, t.table.names, mode & 32, spread));
            }
        }
    } catch (const pcaeig::TableError &) {
    }
    std::fclose(in);
    return 0;
}
