// pcaview: shows the results of principal-component analyses, one file at a
// time. Prints the library banner, reads the options, logs the run, enters
// graphics mode, then draws the chosen diagram of every file operand in
// turn, acting on the key that ends each one, and ends with the copyright
// and bug-report lines.
#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "graphics.h"
#include "pcaview.h"
#include "sundry.h"

namespace {

constexpr int kEscape = 27;
constexpr int kCtrlK = 11;
// Beyond any argument count: ends the file loop.
constexpr int kPastLastFile = 32767;

void clear_page() {
    setfillstyle(SOLID_FILL, __gr_White());
    __gr_bar(0, 0, getmaxx(), getmaxy());
}

} // namespace

int main(int argc, char **argv) {
    std::fprintf(stderr, "%s\n", Version);
    if (argc == 1) Usage(argv[0]);

    int (*plotfunc)(char *) = scan_options(argc, argv) == 2 ? plot2 : plot;
    logfile(argc, argv);
    entergrmode();
    clear_page();
    setcolor(BLACK);

    // Escape ends the loop, Ctrl+K goes back one file (not before the first
    // operand), 's' or 'S' saves the picture beside the file and shows the
    // file again, any other key goes on. The data of a saved file stays in
    // memory for showing it again, and is used while the file is unchanged.
    const int optfiles = optind;
    bool kept = false;
    eig_report read;
    while (optind < argc) {
        if (!kept || !read.stamp || stamp_of(argv[optind]) != read.stamp) {
            if (kept) deallocate();
            read = scanfile(argv[optind]);
        }
        clear_page();
        int key;
        {
            // One variable leaves the roots axis nothing to span, which ends
            // the run in the tick scaler: its message then names the file.
            const ErrorDetail drawing(nr == 1 ? one_variable_fault(argv[optind], read) : "");
            key = plotfunc(argv[optind]);
        }
        kept = key == 'S' || key == 's';
        if (!kept) deallocate();
        if (key == kEscape) {
            optind = kPastLastFile;
        } else if (key == kCtrlK) {
            optind = std::max(optind - 1, optfiles);
        } else if (kept) {
            save_picture(argv[optind]);
        } else {
            ++optind;
        }
    }

    exitgrmode();
    std::fprintf(stderr, "%s\n%s\n", Copyright, Bugs);
    return 0;
}
