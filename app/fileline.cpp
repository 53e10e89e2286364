// The text lines of the diagrams that come from outside: the file's path,
// made absolute, and anything else that might exceed what one piece of text
// may hold (255 characters). A long path loses its beginning, so that the
// file name and the directories nearest to it stay readable.
#include "export.h"
#include "pcaview.h"

#include <filesystem>
#include <system_error>

std::string fit_text(std::string text) {
    if (text.size() <= kMaxDrawnText) return text;
    static constexpr char kEllipsis[] = "...";
    constexpr size_t kept = kMaxDrawnText - (sizeof kEllipsis - 1);
    return kEllipsis + text.substr(text.size() - kept);
}

std::string file_line(const char *fname) {
    if (picture_options.title) return fit_text(picture_options.title);
    std::error_code failed;
    std::filesystem::path full = std::filesystem::absolute(fname, failed);
    return fit_text(failed ? std::string(fname) : full.lexically_normal().string());
}
