// Writing an eigen-analysis file (see eigwriter.h).
#include "eigwriter.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "sundry.h"

namespace pcaeig {

namespace {

template <typename Values> void append_line(std::string &text, const Values &values) {
    const size_t start = text.size();
    char number[64];
    bool first = true;
    for (double v : values) {
        if (!first) text.push_back(' ');
        first = false;
        auto [end, ec] =
            std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, 6);
        text.append(number, ec == std::errc() ? end : number);
    }
    if (text.size() - start > kMaxEigLine)
        throw TableError("too many columns: a line of the output would be " +
                         std::to_string(text.size() - start) + " characters long, more than " +
                         std::to_string(kMaxEigLine) + " (the longest the format allows)");
    text.push_back('\n');
}

int write_text(FILE *out, void *arg) {
    const auto *text = static_cast<const std::string *>(arg);
    return std::fwrite(text->data(), 1, text->size(), out) == text->size() ? 0 : -1;
}

} // namespace

std::string eig_text(const Components &c, const std::vector<double> &noise) {
    std::string text;
    append_line(text, c.roots);
    append_line(text, noise);
    for (Eigen::Index j = 0; j < c.loadings.rows(); ++j) append_line(text, c.loadings.row(j));
    return text;
}

int write_eig(const std::string &name, const std::string &text) {
    if (name == "-") {
        errno = 0;
        if (write_text(stdout, const_cast<std::string *>(&text)) == 0 && std::fflush(stdout) == 0)
            return 0;
        return errno ? errno : EIO;
    }
    if (replace_file(name.c_str(), write_text, const_cast<std::string *>(&text)) == 0) return 0;
    return errno;
}

} // namespace pcaeig
