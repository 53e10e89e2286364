// The batch run of --save: every file operand is read, drawn and saved in
// turn without a window and without waiting for keys, and a file that
// cannot be read, drawn or saved costs its message, not the run.
//
// The diagrams end by reading a key; with the memory driver and standard
// input at its end, that read gives Return at once, which goes on.
#include "export.h"
#include "pcaview.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "graphics.h"

bool error_ends_file_only = false;

namespace {

// What a diagram cut short by an error may have left changed.
void restore_drawing_state() {
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    settextstyle(font_handle, HORIZ_DIR, 1);
    pcbase = pcbaseorg;
}

} // namespace

void prepare_batch() {
    if (graphic == 0) error("--save needs a graphics mode: -g0 draws nothing");
    setenv("RIR20DRV", "memory", 1);
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing < 0) error("cannot close the key input");
    // With standard input closed, open gave its number: it is in place.
    if (nothing == STDIN_FILENO) return;
    const bool moved = dup2(nothing, STDIN_FILENO) == STDIN_FILENO;
    close(nothing);
    if (!moved) error("cannot close the key input");
}

std::string batch_suffix(int diagram) {
    if (diagram == 3) return "-3";
    if (diagram != 2) return "";
    const int first = first_component(pcbaseorg, nr);
    return first == 0 ? "-2" : "-2-p" + std::to_string(first + 1);
}

bool save_file(char *input, int (*plotfunc)(char *), int diagram) {
    bool drawn = false;
    std::string suffix;
    error_ends_file_only = true;
    try {
        const eig_report read = scanfile(input);
        clear_page();
        const ErrorDetail drawing(nr == 1 ? one_variable_fault(input, read) : "");
        plotfunc(input);
        suffix = batch_suffix(diagram);
        drawn = true;
    } catch (const FileFailed &) {
        warning("%s is left out: it could not be read or drawn\n", input);
        restore_drawing_state();
    }
    error_ends_file_only = false;
    deallocate();
    return drawn && save_picture_as(input, suffix.c_str(), true);
}
