/*
 * Encoding the current context as an 8-bit RGB PNG image into an open
 * stream. Where the stream leads, and how an existing file is replaced, is
 * pngsave.cpp's business. Internal to the library.
 */
#ifndef RIR_PNGENCODE_H
#define RIR_PNGENCODE_H

#include <cstdio>

namespace rir {

/* 0 on success and -1 on failure: a context without pixels, a row that
 * cannot be read, memory, or a write the stream refused. The whole current
 * context is written, whatever its clip box. */
int encode_current_context(FILE *fp);

} // namespace rir

#endif
