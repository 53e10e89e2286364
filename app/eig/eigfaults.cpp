// What the user is told about a file that cannot be shown: one line after
// the error's own, naming the file as given on the command line, the line
// where reading stopped and what was wrong there. The commonest cause, a
// table exported with commas or semicolons between its numbers, gets a
// hint of its own, since such a file reads as one number per line.
#include "eigfile.h"

#include <string>

namespace {

constexpr char kSeparatorHint[] = "numbers are separated by spaces or tabs";

// A file whose first lines are so is most often the table of data itself,
// given in place of the file that pcaeig makes from it.
std::string table_hint(const char *fname) {
    return std::string(kSeparatorHint) + "; this looks like a table of data, from which 'pcaeig " +
           fname + "' makes the .eig file to show";
}

std::string numbers(int n) {
    return std::to_string(n) + (n == 1 ? " number" : " numbers");
}

// The token as the user's terminal can show it: control bytes would move
// the cursor or ring the bell.
std::string quoted(const std::string &token) {
    std::string shown = "\"";
    for (char c : token) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return shown + "\"";
}

// What follows the counts on a line that fell short.
std::string why(const eig_report &report) {
    if (report.overlong) return "the line is longer than the 16383 characters a line may hold";
    if (report.separators) return kSeparatorHint;
    if (!report.token.empty()) return quoted(report.token) + " is not a number";
    return "";
}

} // namespace

std::string read_fault(const char *fname, eig_status status, const eig_report &report,
                       int expected) {
    const std::string where =
        std::string("in ") + fname + ", line " + std::to_string(report.line) + ": ";
    if (status == eig_no_data) {
        if (report.file_ended) return std::string(fname) + " is empty";
        if (report.byte_order_mark)
            return where + "it starts with a byte-order mark; save the file without one";
        const std::string reason = report.separators ? table_hint(fname) : why(report);
        return where + (reason.empty() ? "no numbers" : reason);
    }
    if (report.file_ended) return where + "the file ends; " + numbers(expected) + " expected";
    const std::string reason = why(report);
    return where + numbers(report.found) + ", " + std::to_string(expected) + " expected" +
           (reason.empty() ? "" : "; " + reason);
}

std::string one_variable_fault(const char *fname, const eig_report &report) {
    return std::string(fname) + " holds one variable: nothing to draw" +
           (report.roots_separators ? "; " + table_hint(fname) : "");
}
