// Writing an eigen-analysis file (see eigwriter.h).
#include "eigwriter.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "eigfile.h"
#include "sundry.h"

namespace eig {

namespace {

// The largest double has 309 integer digits; with the sign, the point and
// six decimals it fits with room to spare.
constexpr size_t kNumberRoom = std::numeric_limits<double>::max_exponent10 + 1 + 16;

void append_number(std::string &text, double v, const char *what) {
    if (!std::isfinite(v))
        throw EigWriteError(std::string("a value of ") + what + " is not a number or infinite");
    char number[kNumberRoom];
    const char *end =
        std::to_chars(number, number + sizeof number, v, std::chars_format::fixed, 6).ptr;
    const char *start = number;
    // A value that rounds to zero is written 0.000000 whatever its sign, so
    // that the file is the same wherever the arithmetic left a -0.
    if (*start == '-' && std::string_view(start + 1, end) == "0.000000") ++start;
    text.append(start, static_cast<size_t>(end - start));
}

template <typename Values>
void append_line(std::string &text, const Values &values, const char *what) {
    const size_t start = text.size();
    bool first = true;
    for (double v : values) {
        if (!first) text.push_back(' ');
        first = false;
        append_number(text, v, what);
    }
    if (text.size() - start > kMaxEigLine)
        throw EigWriteError("too many columns: a line of the output would be " +
                            std::to_string(text.size() - start) + " characters long, more than " +
                            std::to_string(kMaxEigLine) + " (the longest the format allows)");
    text.push_back('\n');
}

// A name on one line: its own line ends become spaces.
void append_name(std::string &text, const std::string &name) {
    for (char c : name) text.push_back(c == '\n' || c == '\r' ? ' ' : c);
    text.push_back('\n');
}

int write_text(FILE *out, void *arg) {
    const auto *text = static_cast<const std::string *>(arg);
    return std::fwrite(text->data(), 1, text->size(), out) == text->size() ? 0 : -1;
}

} // namespace

std::string eig_text(const EigContent &c) {
    if (!c.names.empty() && c.names.size() != static_cast<size_t>(c.loadings.rows()))
        throw EigWriteError(std::to_string(c.names.size()) + " names for " +
                            std::to_string(c.loadings.rows()) + " variables");
    std::string text;
    append_line(text, c.roots, "the roots");
    append_line(text, c.noise, "the noise levels");
    for (Eigen::Index j = 0; j < c.loadings.rows(); ++j)
        append_line(text, c.loadings.row(j), "the loadings");
    if (!c.names.empty()) {
        text += kNamesHeading;
        text.push_back('\n');
        for (const std::string &name : c.names) append_name(text, name);
    }
    if (!c.rotation.empty()) text += std::string(kRotationHeading) + " " + c.rotation + "\n";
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

} // namespace eig
