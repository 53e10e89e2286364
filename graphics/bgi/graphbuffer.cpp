/*
 * The graph buffer. Drawing here needs no work memory of its own, but
 * programs that define _graphgetmem and _graphfreemem to watch or place
 * the library's memory expect initgraph to ask for the buffer through them
 * and closegraph to give it back, at the size setgraphbufsize set.
 */
#include "bgistate.h"

namespace {

unsigned buffer_size = 4096;
void *buffer;
unsigned taken_size;

} // namespace

namespace bgi {

void take_graph_buffer() {
    if (buffer) return;
    taken_size = buffer_size;
    buffer = _graphgetmem(taken_size);
}

void give_back_graph_buffer() {
    if (!buffer) return;
    _graphfreemem(buffer, taken_size);
    buffer = nullptr;
}

} // namespace bgi

extern "C" {

unsigned __gr_setgraphbufsize(unsigned size) {
    const unsigned was = buffer_size;
    buffer_size = size;
    return was;
}

unsigned setgraphbufsize(unsigned size) {
    return __gr_setgraphbufsize(size);
}

} // extern "C"
