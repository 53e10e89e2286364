// pcaview: shows the results of principal-component analyses, one file at a
// time. Prints the library banner, reads the options, logs the run, then
// reads and checks every file operand in turn, and ends with the copyright
// and bug-report lines.
#include <cstdio>

#include <unistd.h>

#include "pcaview.h"
#include "sundry.h"

int main(int argc, char **argv) {
    std::fprintf(stderr, "%s\n", Version);
    if (argc == 1) Usage(argv[0]);

    const int diagram = scan_options(argc, argv);
    logfile(argc, argv);

    // Graphics mode is entered here and the page cleared to white, once the
    // graphics layer exists; until then every size reads and checks the
    // files as -g0 does, and says so.
    if (graphic != 0) {
        message("this build draws no diagrams yet (%s diagram chosen): the files are only read "
                "and checked",
                diagram == 2 ? "significant loadings" : "latent roots and loadings");
    }

    // The file loop. With diagrams, each file is read, the page cleared,
    // the chosen diagram drawn, the data freed, and the key the diagram
    // returns decides what comes next: Escape ends the loop, Ctrl+K goes back
    // one file (not before the first operand), 's' or 'S' saves the picture
    // beside the file and shows it again, any other key goes on.
    while (optind < argc) {
        scanfile(argv[optind]);
        deallocate();
        ++optind;
    }

    // Graphics mode is left here.
    std::fprintf(stderr, "%s\n%s\n", Copyright, Bugs);
    return 0;
}
