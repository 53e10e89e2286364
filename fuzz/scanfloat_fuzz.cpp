// Fuzzes the number reader against the C library: for any text, scan_float
// must consume what sscanf("%f%n") consumes and yield the same float (any
// NaN with the same sign; hexadecimal denormals rounded to nearest, as
// float_reference.h explains). A difference aborts with both readings.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/app/eig/float_reference.h"
#include "scanfloat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // sscanf sees the text up to its first NUL, as the reader sees a line.
    const std::string text(reinterpret_cast<const char *>(data),
                           strnlen(reinterpret_cast<const char *>(data), size));

    const FloatReading reference = reference_reading(text);
    const bool expected_ok = reference.ok;
    const float expected = reference.value;
    const int consumed = reference.consumed;

    float actual = 0.0f;
    const char *next = scan_float(text.data(), text.data() + text.size(), &actual);
    const bool actual_ok = next != nullptr;

    bool same = expected_ok == actual_ok;
    if (same && expected_ok) {
        same = next - text.data() == consumed &&
               (std::isnan(expected)
                    ? std::isnan(actual) && std::signbit(expected) == std::signbit(actual)
                    : std::memcmp(&expected, &actual, sizeof expected) == 0);
    }
    if (!same) {
        std::fprintf(stderr, "\"%s\": sscanf %d %a after %d, scan_float %d %a after %td\n",
                     text.c_str(), expected_ok, static_cast<double>(expected), consumed, actual_ok,
                     static_cast<double>(actual), actual_ok ? next - text.data() : 0);
        std::abort();
    }
    return 0;
}
