/*
 * The temporary buffer shared by the scan-line readers and the bit-plane
 * blit. It grows to the largest request and never shrinks; a result stays
 * valid until the next user asks for it. Not for use from two threads.
 */
#include "rirdriver.h"

#include <cstdlib>

char *_GrTempBuffer = nullptr;
size_t _GrTempBufferBytes = 0;

extern "C" void *_GrTempBufferAlloc_(size_t size) {
    if (_GrTempBuffer && _GrTempBufferBytes >= size) return _GrTempBuffer;
    // A failed growth keeps the old buffer and its capacity.
    if (void *grown = std::realloc(_GrTempBuffer, size)) {
        _GrTempBuffer = static_cast<char *>(grown);
        _GrTempBufferBytes = size;
    }
    return size <= _GrTempBufferBytes ? _GrTempBuffer : nullptr;
}

extern "C" void _GrTempBufferFree(void) {
    std::free(_GrTempBuffer);
    _GrTempBuffer = nullptr;
    _GrTempBufferBytes = 0;
}
