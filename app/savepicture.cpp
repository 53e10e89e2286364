// Saving the picture on the page beside the file it shows, under the file's
// own name with the extension ".png" (data/run1.eig gives data/run1.png, a
// relative name stays relative). No other name is ever written: when the
// name cannot be formed whole, or would be the file's own name, nothing is
// saved. A save that fails or is refused is reported as a warning and the
// run goes on; a save that succeeds is silent.
#include "pcaview.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "rir.h"
#include "sundry.h"

namespace {

constexpr int kPartTooLong = 38;

bool same_file(const char *a, const char *b) {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

const char *failure_reason(int code) {
    return code == kPartTooLong ? "its name is too long to form the name of the picture"
                                : std::strerror(code);
}

} // namespace

const char *png_name_for(const char *input, char (&out)[kPngNameSize]) {
    char drive[3], dir[256], file[256], ext[256];
    out[0] = '\0';
    if (int code = explode_path(input, drive, dir, file, ext)) return failure_reason(code);
    if (int code = combine_path(out, drive, dir, file, ".png")) {
        out[0] = '\0';
        return failure_reason(code);
    }
    if (std::strcmp(out, input) == 0 || same_file(out, input)) {
        out[0] = '\0';
        return "the picture would take the file's own name";
    }
    return nullptr;
}

void save_picture(const char *input) {
    char out[kPngNameSize];
    if (const char *reason = png_name_for(input, out)) {
        warning("the picture of %s is not saved: %s\n", input, reason);
        return;
    }
    if (GrSaveContextToPng(nullptr, out) != 0)
        warning("the picture %s is not saved: %s\n", out,
                errno == ENOTSUP ? "it is not a regular file" : std::strerror(errno));
}
