// The text lines of the diagrams that come from outside: the file's path,
// made absolute, and anything else that might exceed what one piece of text
// may hold (255 characters) or the width of the page. A long path loses its
// beginning, so that the file name and the directories nearest to it stay
// readable. A file of rotated loadings says so after its name, as
// "run1.eig (varimax, 3)".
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

std::string fit_to_width(const std::string &text, int width, int (*measure)(const char *)) {
    if (measure(text.c_str()) <= width) return text;
    static constexpr char kEllipsis[] = "...";
    auto shortened = [&](size_t dropped) { return kEllipsis + text.substr(dropped); };
    // The fewest characters to drop: the width only shrinks as more are
    // dropped, and dropping them all leaves "..." alone.
    size_t fewest = 1, most = text.size();
    while (fewest < most) {
        const size_t middle = fewest + (most - fewest) / 2;
        if (measure(shortened(middle).c_str()) <= width)
            most = middle;
        else
            fewest = middle + 1;
    }
    return shortened(fewest);
}

std::string file_line(const char *fname) {
    if (picture_options.title) return fit_text(picture_options.title);
    std::error_code failed;
    std::filesystem::path full = std::filesystem::absolute(fname, failed);
    std::string line = failed ? std::string(fname) : full.lexically_normal().string();
    if (!loadings_rotation.method.empty())
        line += " (" + loadings_rotation.method + ", " +
                std::to_string(loadings_rotation.components) + ")";
    return fit_text(line);
}
