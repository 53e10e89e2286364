// Figures for reports: the long options that save pictures without keys
// (--save), where they go (--output), in which format (--format) and what
// the file line shows (--title), and the batch run that --save makes.
#ifndef PCAVIEW_EXPORT_H
#define PCAVIEW_EXPORT_H

#include <string>

#include <getopt.h>

enum class PictureFormat { png, svg, pdf };

struct PictureOptions {
    bool save = false;                // --save: every file drawn and saved, no keys read
    const char *output_dir = nullptr; // --output: the folder for pictures, else beside the file
    PictureFormat format = PictureFormat::png;
    const char *title = nullptr; // --title: shown in place of the file's path
    bool text_as_shapes = false; // --text shapes: SVG and PDF text as the bitmap glyphs
};
extern PictureOptions picture_options;

// The long options for getopt_long; their codes lie above every character.
extern const struct option long_options[];
bool is_long_option(int code);
// Acts on one; a bad argument ends the run through error, and --help and
// --version end it after their text. `program` is the program's path.
void set_long_option(int code, const char *argument, const char *program);

// Thrown by error while a batch run is drawing one file, so that the run
// goes on with the next.
struct FileFailed {};
extern bool error_ends_file_only;

// The picture of the file on the page under its name with `suffix` before
// the format's extension, in the --output folder or beside the file. False,
// after a warning naming the file, when it could not be saved. With
// keep_first, a name that a picture took earlier in the run keeps it, and
// this one is not saved.
bool save_picture_as(const char *input, const char *suffix, bool keep_first = false);

// The batch run of --save: the memory driver with no keys, before graphics
// mode is entered.
void prepare_batch();
// Reads, draws and saves one file; false, after its message, when it
// could not be read, drawn or saved.
bool save_file(char *input, int (*plotfunc)(char *), int diagram);
// What a batch adds to a file's name for a picture of the diagram (1, 2 or
// 3) of the data in memory: the -2 diagram adds the first component it
// shows when that is not the first, "-2-p4".
std::string batch_suffix(int diagram);

#endif
