/*
 * Placing a written file under its name the way the PNG save does: the
 * name's links followed, an existing file's links, mode and owner kept, and
 * the new content written to a file beside it and renamed over it, so that
 * a failure never leaves a partial file (see pngsave.cpp). The content is
 * produced either into an open stream or, where the file must be rewritten
 * in place, into memory first. Internal to the library.
 */
#ifndef RIR_PLACEFILE_H
#define RIR_PLACEFILE_H

#include "pngencode.h"

#include <cstdio>

namespace rir {

/* Each gives 0 on success and -1 on failure, with errno set. */
class FileContent {
  public:
    virtual int to_file(FILE *fp) = 0;
    virtual int to_memory(PngBytes &out) = 0;

  protected:
    ~FileContent() = default;
};

/* 0 when the file was placed, -1 with errno otherwise. */
int place_file(const char *name, FileContent &content);

} // namespace rir

#endif
