// The usage text, printed for -? (a success) and for options the scanner
// rejects (a failure, status 2, so that scripts notice).
#include "pcaview.h"

#include <cstdio>
#include <cstdlib>

#include "sundry.h"

void Usage(const char *name, int status) {
    char drive[3], dir[256], file[256], ext[256];
    explode_path(name, drive, dir, file, ext);
    std::fprintf(stderr, "Usage: %s file.eig [-options]\n", file);
    std::fputs("options:\n"
               "  -1    Draw Latent Roots & Component Loadings diagram\n"
               "  -2    Draw Component Loadings >.45 or <-.45 diagram\n"
               "  -g#   # = 2  640 x  350\n"
               "            3  640 x  480 (default)\n"
               "            4  800 x  600\n"
               "            5 1024 x  768\n"
               "            6 1280 x 1024\n"
               "  -?    shows help\n"
               "  -3    Draw Latent Roots & Noise Levels diagram\n",
               stderr);
    std::fprintf(stderr, "\n%s\n%s\n", Copyright, Bugs);
    std::exit(status);
}
