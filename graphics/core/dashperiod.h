/*
 * The length after which a dash list repeats. A list of an odd number of
 * entries repeats as if written twice, so that every entry is once on and
 * once off and the on/off phase carries over the list's end. Internal to the
 * library.
 */
#ifndef RIR_DASHPERIOD_H
#define RIR_DASHPERIOD_H

#include <cstdint>

namespace rir {

inline int64_t dash_period(const unsigned char *dashes, int count) {
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += dashes[i];
    return count % 2 ? 2 * sum : sum;
}

} // namespace rir

#endif
