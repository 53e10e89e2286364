// Fuzzes the eigen-analysis reader with arbitrary file contents: it must
// return a status for every input without reading outside a buffer. The
// reader's only exits are allocation failures, which the fuzzer's memory
// limit keeps clear of (a line holds at most 8192 numbers).
#include <cstdint>
#include <cstdio>

#include "pcaview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // fmemopen refuses an empty buffer; an empty file is read as /dev/null.
    FILE *in =
        size == 0 ? std::fopen("/dev/null", "r") : fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (!in) return 0;
    read_eig(in);
    std::fclose(in);
    deallocate();
    return 0;
}
