/*
 * pngsave.cpp - writes the whole of a context to a named file as a PNG
 * picture, placed with replace_file (sundry): whole or not at all, the
 * name's symbolic links followed, an existing file keeping its links, mode
 * and owner (and its inode where it is written in place: a file with other
 * hard links, or a mount point), and a target that is not a regular file
 * refused (ENOTSUP; a directory EISDIR). The save runs under replace_file's
 * process-wide lock, which the window's close box holds before it ends the
 * process.
 *
 * On failure the result is -1 and errno says why (EIO when the encoder
 * failed without a system error). The current context is always restored.
 */
#include "pngencode.h"
#include "rirdriver.h"
#include "sundry.h"

#include <cerrno>
#include <cstdio>

namespace {

// Encodes `grc` (or the current context, when null) with everything of the
// context switch undone afterwards.
int write_context(FILE *out, void *arg) {
    GrContext saved;
    GrSaveContext(&saved);
    if (auto *grc = static_cast<GrContext *>(arg)) GrSetContext(grc);
    // The whole context is written, also when a narrower clip box is set on
    // it; the restore below brings that clip box back.
    GrResetClipBox();
    int result = rir::encode_current_context(out);
    int err = errno;
    GrSetContext(&saved);
    errno = err;
    return result;
}

} // namespace

extern "C" int GrSaveContextToPng(GrContext *grc, const char *pngfn) {
    if (_GrScreenSyncHook) _GrScreenSyncHook();
    return replace_file(pngfn, write_context, grc);
}
