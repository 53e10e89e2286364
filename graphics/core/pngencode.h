/*
 * Encoding the current context as an 8-bit RGB PNG image, either straight
 * into an open file or into a block of memory. Where the bytes go, and how
 * an existing file is replaced, is pngsave.cpp's business. Internal to the
 * library.
 */
#ifndef RIR_PNGENCODE_H
#define RIR_PNGENCODE_H

#include <cstddef>
#include <cstdio>

namespace rir {

/* An encoded picture held in memory; `data` comes from malloc and belongs to
 * whoever holds the record. */
struct PngBytes {
    unsigned char *data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
};

/* Both give 0 on success and -1 on failure: a context without pixels, a row
 * that cannot be read, memory, or a write the stream refused. The whole
 * current context is written, whatever its clip box. */
int encode_current_context(FILE *fp);
int encode_current_context(PngBytes &out);

} // namespace rir

#endif
