// pcaview: shows the results of principal-component analyses, one file at a
// time. Prints the library banner, reads the options, logs the run, enters
// graphics mode, then draws the chosen diagram of every file operand in
// turn, acting on the key that ends each one, and ends with the copyright
// and bug-report lines.
#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "graphics.h"
#include "export.h"
#include "pcaview.h"
#include "sundry.h"

namespace {

constexpr int kEscape = 27;
constexpr int kCtrlK = 11;
// Beyond any argument count: ends the file loop.
constexpr int kPastLastFile = 32767;

} // namespace

int main(int argc, char **argv) {
    std::fprintf(stderr, "%s\n", Version);
    if (argc == 1) Usage(argv[0]);

    const int diagram = scan_options(argc, argv);
    int (*plotfunc)(char *) = diagram == 2 ? plot2 : diagram == 3 ? plot3 : plot;
    if (picture_options.save) prepare_batch();
    logfile(argc, argv);
    entergrmode();
    if (picture_options.format != PictureFormat::png) {
        GrSetVectorText(picture_options.text_as_shapes ? GR_VECTOR_TEXT_SHAPES
                                                       : GR_VECTOR_TEXT_TEXT);
        GrVectorRecording(1);
    }
    clear_page();
    setcolor(BLACK);

    // Escape ends the loop, Ctrl+K goes back one file (not before the first
    // operand), 's' or 'S' saves the picture beside the file and shows the
    // file again, any other key goes on. The data of a saved file stays in
    // memory for showing it again, and is used while the file is unchanged.
    const int optfiles = optind;
    bool kept = false;
    eig_report read;
    // --save draws and saves every file without keys instead.
    bool failed = false;
    while (picture_options.save && optind < argc)
        failed |= !save_file(argv[optind++], plotfunc, diagram);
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
            // The roots-and-noise picture has a name of its own; the other
            // two take the file's.
            if (diagram == 3)
                save_picture_as(argv[optind], "-3");
            else
                save_picture(argv[optind]);
        } else {
            ++optind;
        }
    }

    exitgrmode();
    std::fprintf(stderr, "%s\n%s\n", Copyright, Bugs);
    return failed ? 1 : 0;
}
