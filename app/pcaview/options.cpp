// Option scanning. Options may come before or after the file names, as
// the usage line shows them: the C library's scanner moves the file names
// behind the options, in their order, and "--" ends the options. Every
// option letter is folded to lower case, so the upper-case letters are
// synonyms. The long options are handled in longoptions.cpp.
#include "export.h"
#include "pcaview.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

short graphic = 3;
short color = 0;
int pcbaseorg = 0;
int pcbase = 0;

namespace {

// -g takes an optional attached digit; only its first character counts.
void set_graphic(const char *argument) {
    graphic = 3;
    if (!argument) return;
    const unsigned choice = static_cast<unsigned char>(argument[0]) - unsigned{'0'};
    if (choice > 6) error("graphic out of range. ( 0 - 6 ) -g%s", argument);
    graphic = static_cast<short>(choice);
}

// -p takes the one-based number of the first component; text that holds no
// number leaves the previous value. Numbers beyond the int range are clamped
// so that the decrement cannot overflow.
void set_first_component(const char *argument) {
    char *end = nullptr;
    const long number = std::strtol(argument, &end, 10);
    if (end != argument) {
        pcbaseorg = static_cast<int>(number < INT_MIN + 1L ? INT_MIN + 1L
                                     : number > INT_MAX    ? INT_MAX
                                                           : number);
    }
    pcbaseorg = pcbaseorg > INT_MIN ? pcbaseorg - 1 : INT_MIN;
    pcbase = pcbaseorg;
}

} // namespace

int scan_options(int argc, char **argv) {
    int diagram = 1;
    int c;
    // The scanner answers '?' both for -? and for an option it rejects. A
    // rejected letter sets optopt to itself (the first one ends the run, so
    // optopt is still 0 at a -?); a rejected long option leaves it 0, and
    // is told apart by its leading "--".
    constexpr int kUsageFailure = 2;
    while ((c = getopt_long(argc, argv, "123cCg::G::p:P:?", long_options, nullptr)) != -1) {
        if (is_long_option(c)) {
            set_long_option(c, optarg, argv[0]);
            continue;
        }
        switch (std::tolower(c)) {
        case '1':
            diagram = 1;
            break;
        case '2':
            diagram = 2;
            break;
        case '3':
            diagram = 3;
            break;
        case 'c':
            color = 1;
            break;
        case 'g':
            set_graphic(optarg);
            break;
        case 'p':
            set_first_component(optarg);
            break;
        default: {
            const bool rejected = optopt != 0 || std::strncmp(argv[optind - 1], "--", 2) == 0;
            Usage(argv[0], rejected ? kUsageFailure : 0);
        }
        }
    }
    return diagram;
}
