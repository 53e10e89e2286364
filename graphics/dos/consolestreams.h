/*
 * While a graphics mode is set, the program's standard streams pass through
 * the teletype (teletype.h). Internal to the library.
 */
#ifndef BGI_CONSOLESTREAMS_H
#define BGI_CONSOLESTREAMS_H

namespace bgi {

/* At initgraph: unless bgi_console(0) turned it off, stdout and stderr are
 * drawn as well as written, and in a window a terminal's stdin reads keys. */
void console_begin();
/* At closegraph (and at exit): the streams are flushed and put back. */
void console_end();

} // namespace bgi

#endif
