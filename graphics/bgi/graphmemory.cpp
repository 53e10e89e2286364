/*
 * The library's _graphgetmem and _graphfreemem, in a file of their own and
 * weak, so that a program's own definitions replace them without a clash.
 */
#include "graphics.h"

#include <cstdlib>

extern "C" {

[[gnu::weak]] void *_graphgetmem(unsigned size) {
    return std::malloc(size);
}

[[gnu::weak]] void _graphfreemem(void *ptr, unsigned) {
    std::free(ptr);
}

} // extern "C"
