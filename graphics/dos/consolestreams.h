/*
 * While a graphics mode is set, what the program writes to descriptors 1
 * and 2 is drawn on the graphics screen by the teletype (teletype.h) as well
 * as written. Internal to the library.
 */
#ifndef BGI_CONSOLESTREAMS_H
#define BGI_CONSOLESTREAMS_H

#include <atomic>

namespace bgi {

/* At initgraph and setgraphmode: unless bgi_console(0) turned it off, the
 * console starts, and in a window a terminal's stdin reads keys. */
void console_begin();
/* At closegraph and restorecrtmode (and at exit): what is still on its way
 * is written (and drawn, but at exit), and the descriptors are put back. */
void console_end();

/* Before the program waits (delay, key reads, the mouse services) or reads
 * the screen back: stdout and stderr are flushed, and everything written so
 * far is on the screen, as a terminal shows its output before it waits. */
void console_sync();

extern std::atomic<bool> console_drawing;
void console_catch_up_now();
/* At a drawing call: what has reached the descriptors is drawn first, so
 * that text and drawing keep their order. The program's stdio buffers are
 * left as they are. */
inline void console_catch_up() {
    if (console_drawing.load(std::memory_order_relaxed)) console_catch_up_now();
}

} // namespace bgi

#endif
