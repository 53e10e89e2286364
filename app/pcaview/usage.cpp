// The usage and version texts. The usage goes to standard error for -? (a
// success) and for options the scanner rejects (a failure, status 2, so
// that scripts notice); --help and --version answer on standard output, as
// programs that are asked for them do.
#include "pcaview.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sundry.h"

namespace {

// A text asked for on standard output that could not be written (a full
// disk, a closed pipe) must not end the run as if it had been.
[[noreturn]] void finish(FILE *out, int status) {
    if (out == stdout && (std::fflush(out) != 0 || std::ferror(out)))
        error("cannot write to standard output: %s", std::strerror(errno));
    std::exit(status);
}

} // namespace

void Usage(const char *name, int status, FILE *out) {
    char drive[3], dir[256], file[256], ext[256];
    explode_path(name, drive, dir, file, ext);
    std::fprintf(out, "Usage: %s file.eig [-options]\n", file);
    // The lines up to -3 stay as scripts and users know them; the options
    // they leave out follow them.
    std::fputs("options:\n"
               "  -1    Draw Latent Roots & Component Loadings diagram\n"
               "  -2    Draw Component Loadings >.45 or <-.45 diagram\n"
               "  -g#   # = 2  640 x  350\n"
               "            3  640 x  480 (default)\n"
               "            4  800 x  600\n"
               "            5 1024 x  768\n"
               "            6 1280 x 1024\n"
               "  -?    shows help\n"
               "  -3    Draw Latent Roots & Noise Levels diagram\n"
               "  -c    tell components apart by colour rather than line pattern\n"
               "  -p#   first component of the -2 diagram (one-based)\n"
               "  -g0   no window: read and check the files only\n"
               "  -g1   640 x  200\n"
               "  --save                draw and save every file's picture, reading no keys\n"
               "  --output DIR          save pictures in DIR instead of beside the files\n"
               "  --format png|svg|pdf  the pictures' format (default png)\n"
               "  --title TEXT          show TEXT in place of the file's path\n"
               "  --text text|shapes    SVG and PDF labels as text (default) or glyph shapes\n"
               "  --help                show this help on standard output\n"
               "  --version             show the version on standard output\n",
               out);
    std::fprintf(out, "\n%s\n%s\n", Copyright, Bugs);
    finish(out, status);
}

void PrintVersion() {
    std::printf("pcaview %s\n%s\n", PCAVIEW_VERSION, Copyright);
    finish(stdout, 0);
}
