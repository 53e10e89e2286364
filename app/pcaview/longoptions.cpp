// The long options: those of figures for reports, and --help and --version.
// Their values are checked when they are read, so that a batch run never
// starts with a folder that is not there or a format nobody can write.
#include "export.h"
#include "pcaview.h"

#include <cstring>

#include <sys/stat.h>

PictureOptions picture_options;

namespace {

// The codes start at 0x100, above any single-byte option letter getopt_long can return, and run
// consecutively up to kVersion, which is_long_option relies on.
enum : int { kSave = 0x100, kOutput, kFormat, kTitle, kText, kHelp, kVersion };

struct FormatName {
    const char *name;
    PictureFormat format;
};
constexpr FormatName kFormats[] = {
    {"png", PictureFormat::png}, {"svg", PictureFormat::svg}, {"pdf", PictureFormat::pdf}};

// False both when stat fails (for example, the path does not exist) and when the path exists but
// is not a folder.
bool is_directory(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// The all-null entry ends the table, as getopt_long requires; a null flag makes getopt_long return
// the code itself.
const struct option long_options[] = {{"save", no_argument, nullptr, kSave},
                                      {"output", required_argument, nullptr, kOutput},
                                      {"format", required_argument, nullptr, kFormat},
                                      {"title", required_argument, nullptr, kTitle},
                                      {"text", required_argument, nullptr, kText},
                                      {"help", no_argument, nullptr, kHelp},
                                      {"version", no_argument, nullptr, kVersion},
                                      {nullptr, 0, nullptr, 0}};

bool is_long_option(int code) {
    return code >= kSave && code <= kVersion;
}

// argument is null for the no-argument options, and their cases never read it; Usage and
// PrintVersion do not return, so kHelp and kVersion never fall through.
void set_long_option(int code, const char *argument, const char *program) {
    switch (code) {
    case kHelp:
        Usage(program, 0, stdout);
    case kVersion:
        PrintVersion();
    case kSave:
        picture_options.save = true;
        break;
    case kOutput:
        if (!is_directory(argument)) error("--output %s: no such folder", argument);
        picture_options.output_dir = argument;
        break;
    case kFormat:
        // A matching name returns at once; no match reaches error, which does not return, so
        // kTitle is never reached from here.
        for (const FormatName &f : kFormats) {
            if (std::strcmp(argument, f.name) == 0) {
                picture_options.format = f.format;
                return;
            }
        }
        error("--format %s: the formats are png, svg and pdf", argument);
    case kTitle:
        picture_options.title = argument;
        break;
    case kText:
        if (std::strcmp(argument, "text") != 0 && std::strcmp(argument, "shapes") != 0)
            error("--text %s: the choices are text and shapes", argument);
        // Only "shapes" sets true; "text" sets false.
        picture_options.text_as_shapes = std::strcmp(argument, "shapes") == 0;
        break;
    }
}
