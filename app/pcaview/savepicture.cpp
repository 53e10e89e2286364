// Saving the picture on the page beside the file it shows, under the file's
// own name with the extension ".png" (data/run1.eig gives data/run1.png, a
// relative name stays relative), or in the format and folder that the
// long options chose. No other name is ever written: when the
// name cannot be formed whole, or would be the file's own name, nothing is
// saved. A save that fails or is refused is reported as a warning and the
// run goes on; a save that succeeds is silent.
//
// A batch never puts two pictures under one name (two files of one name
// from different folders saved into one --output folder, say): the files
// it wrote are known by device and inode, which no spelling of the name
// hides, and a later picture for one of them is refused with a warning.
#include "export.h"
#include "pcaview.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "rir.h"
#include "sundry.h"

namespace {

constexpr int kPartTooLong = 38;

struct WrittenPicture {
    dev_t device;
    ino_t inode;
    std::string input;
};
std::vector<WrittenPicture> written_this_run;

const WrittenPicture *written_before(const char *name) {
    struct stat st;
    if (stat(name, &st) != 0) return nullptr;
    for (const WrittenPicture &w : written_this_run)
        if (w.device == st.st_dev && w.inode == st.st_ino) return &w;
    return nullptr;
}

void remember(const char *name, const char *input) {
    struct stat st;
    if (stat(name, &st) == 0) written_this_run.push_back({st.st_dev, st.st_ino, input});
}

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

const char *picture_name_for(const char *input, const char *suffix, const char *extension,
                             const char *folder, char (&out)[kPngNameSize]) {
    char drive[3], dir[256], file[256], ext[256];
    out[0] = '\0';
    if (int code = explode_path(input, drive, dir, file, ext)) return failure_reason(code);
    std::string name = std::string(file) + suffix;
    std::string place = folder ? folder : dir;
    if (folder) drive[0] = '\0';
    if (name.size() >= sizeof file || place.size() >= sizeof dir)
        return failure_reason(kPartTooLong);
    if (int code = combine_path(out, drive, place.c_str(), name.c_str(), extension)) {
        out[0] = '\0';
        return failure_reason(code);
    }
    if (std::strcmp(out, input) == 0 || same_file(out, input)) {
        out[0] = '\0';
        return "the picture would take the file's own name";
    }
    return nullptr;
}

const char *png_name_for(const char *input, char (&out)[kPngNameSize]) {
    return picture_name_for(input, "", ".png", nullptr, out);
}

bool save_picture_as(const char *input, const char *suffix, bool keep_first) {
    static constexpr const char *kExtensions[] = {".png", ".svg", ".pdf"};
    const auto format = picture_options.format;
    char out[kPngNameSize];
    if (const char *reason = picture_name_for(input, suffix, kExtensions[static_cast<int>(format)],
                                              picture_options.output_dir, out)) {
        warning("the picture of %s is not saved: %s\n", input, reason);
        return false;
    }
    if (const WrittenPicture *first = keep_first ? written_before(out) : nullptr) {
        warning("the picture of %s is not saved: %s holds the picture of %s from this run\n", input,
                out, first->input.c_str());
        return false;
    }
    const int result = format == PictureFormat::png
                           ? GrSaveContextToPng(nullptr, out)
                           : GrSaveScreenToVector(
                                 out, format == PictureFormat::svg ? GR_VECTOR_SVG : GR_VECTOR_PDF);
    if (result == 0) {
        if (keep_first) remember(out, input);
        return true;
    }
    warning("the picture %s is not saved: %s\n", out,
            errno == ENOTSUP ? "it is not a regular file" : std::strerror(errno));
    return false;
}

void save_picture(const char *input) {
    save_picture_as(input, "");
}
