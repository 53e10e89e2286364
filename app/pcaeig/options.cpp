// pcaeig's command line (see options.h). Options and file names may come in
// any order; "--" ends the options.
#include "options.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include <getopt.h>

#include "columnchoice.h"

namespace pcaeig {

// The help text. Its option names, defaults and ranges are written out by hand, so a change to
// kLongOptions, to the checks in parse_options or to the defaults in Options needs a matching
// change here.
const char kUsage[] =
    "Usage: pcaeig [options] data.csv ...\n"
    "Computes the principal components of each table of data, with the noise\n"
    "level of each root by parallel analysis, and writes them beside the table\n"
    "as an eigen-analysis file for pcaview (data.csv gives data.eig).\n"
    "\n"
    "  -o, --output FILE   write to FILE (one table only); - is the standard output\n"
    "      --sep SEP       field separator: comma, semicolon, tab or space\n"
    "                      (default: found from the first lines)\n"
    "      --decimal MARK  decimal mark: point or comma (default: point, or comma\n"
    "                      when semicolons separate numbers written like 1,5)\n"
    "      --header yes|no whether the first line names the columns (default: yes\n"
    "                      unless it holds only numbers)\n"
    "      --columns LIST  the columns to analyse, by name, number or range\n"
    "                      (2-26, A1-O5), separated by commas (default: every\n"
    "                      numeric column that is not constant)\n"
    "      --exclude LIST  columns to leave out, in the same form\n"
    "      --row-labels NAME\n"
    "                      the column that labels the rows; not analysed\n"
    "      --labels        name the variables in the output by their labels\n"
    "                      (SPSS, Stata and SAS files)\n"
    "      --cov           analyse the covariance matrix, not the correlation matrix\n"
    "      --matrix        each input is a correlation matrix (with --cov, a\n"
    "                      covariance matrix), not a table of data\n"
    "      --rows N        the number of rows the matrices were made from\n"
    "      --reps N        random tables for the noise levels (default 100)\n"
    "      --percentile P  noise level: the P-th percentile of the random roots\n"
    "                      (default: their mean)\n"
    "      --seed S        seed of the random tables (default 20240613)\n"
    "      --threads N     threads for reading a long table and for the random\n"
    "                      tables (default: one per core)\n"
    "      --quiet         print no summary of the analysis\n"
    "      --rotate METHOD varimax, promax or none (default none): rotate the\n"
    "                      components kept\n"
    "      --components K  the components to keep and rotate (default: those\n"
    "                      above the noise)\n"
    "      --cutoff C      leave loadings below C blank in the summary's table\n"
    "                      (default .45)\n"
    "      --scores FILE   write the kept components' scores for each row of the\n"
    "                      table to FILE (CSV; - is the standard output)\n"
    "      --simulate      draw the random tables row by row rather than their\n"
    "                      matrices directly (slower; the same in distribution)\n"
    "      --help          show this help\n"
    "      --version       show the version\n"
    "\n"
    "A table is delimited text, or an SPSS (.sav, .zsav, .por), Stata (.dta) or\n"
    "SAS (.sas7bdat, .xpt) file, known by its content.\n"
    "The table - is the standard input, written to the standard output unless\n"
    "-o names a file. A summary of each analysis goes to the standard output,\n"
    "or to the standard error when the file itself goes to the standard output.\n";

namespace {

// Codes returned by getopt_long for the options that have no letter. They start at 256 so that
// none can equal a short option's letter, the 1 that marks a file name, '?' or ':'. unknown_option
// also relies on this when it reads an optopt below 256 as a letter.
enum LongOnly {
    kSep = 256,
    kDecimal,
    kHeader,
    kColumns,
    kExclude,
    kLabels,
    kRowLabels,
    kCov,
    kReps,
    kPercentile,
    kSeed,
    kThreads,
    kQuiet,
    kSimulate,
    kMatrix,
    kRows,
    kHelp,
    kVersion,
    kRotate,
    kComponents,
    kCutoff,
    kScores
};

// With a null flag pointer, getopt_long returns each entry's last field, which the switch in
// parse_options dispatches on. The all-null entry ends the table, and the loop in unknown_option
// also stops there.
const option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"sep", required_argument, nullptr, kSep},
    {"decimal", required_argument, nullptr, kDecimal},
    {"header", required_argument, nullptr, kHeader},
    {"columns", required_argument, nullptr, kColumns},
    {"exclude", required_argument, nullptr, kExclude},
    {"labels", no_argument, nullptr, kLabels},
    {"row-labels", required_argument, nullptr, kRowLabels},
    {"cov", no_argument, nullptr, kCov},
    {"reps", required_argument, nullptr, kReps},
    {"percentile", required_argument, nullptr, kPercentile},
    {"seed", required_argument, nullptr, kSeed},
    {"threads", required_argument, nullptr, kThreads},
    {"quiet", no_argument, nullptr, kQuiet},
    {"simulate", no_argument, nullptr, kSimulate},
    {"matrix", no_argument, nullptr, kMatrix},
    {"rows", required_argument, nullptr, kRows},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"rotate", required_argument, nullptr, kRotate},
    {"components", required_argument, nullptr, kComponents},
    {"cutoff", required_argument, nullptr, kCutoff},
    {"scores", required_argument, nullptr, kScores},
    {nullptr, 0, nullptr, 0},
};

// Formats a range bound for an error message: "%g" for floating types, so 0.0 and 100.0 print as 0
// and 100; std::to_string for integers, so 1000000 stays whole.
template <typename Number> std::string shown(Number v) {
    if constexpr (std::is_floating_point_v<Number>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    } else {
        return std::to_string(v);
    }
}

// The value type is deduced from the bounds, so the literals chosen in the switch fix what the
// text may hold. For example, 1u makes "-1" fail to parse. The whole text must be one number: "5x"
// stops early, "" parses nothing, and std::from_chars accepts no leading '+' or space. Example:
// number("reps", "0", 1, 1000000) throws "--reps wants a number from 1 to 1000000, not "0"".
template <typename Number>
Number number(const char *option, const char *text, Number low, Number high) {
    Number value{};
    const char *end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, value);
    // Written so that a NaN, which compares false, is out of range too.
    if (ec != std::errc() || stop != end || *text == '\0' || !(value >= low && value <= high))
        throw UsageError(std::string("--") + option + " wants a number from " + shown(low) +
                         " to " + shown(high) + ", not \"" + text + "\"");
    return value;
}

Separator separator(const char *text) {
    const std::string s = text;
    if (s == "," || s == "comma") return Separator::comma;
    if (s == ";" || s == "semicolon") return Separator::semicolon;
    // "\\t" matches the two characters backslash and t, as typed unquoted in a shell, besides a
    // real tab.
    if (s == "\t" || s == "tab" || s == "\\t") return Separator::tab;
    if (s == " " || s == "space" || s == "whitespace") return Separator::whitespace;
    throw UsageError("--sep wants comma, semicolon, tab or space, not \"" + s + "\"");
}

Decimal decimal(const char *text) {
    const std::string s = text;
    if (s == "." || s == "point") return Decimal::point;
    if (s == "," || s == "comma") return Decimal::comma;
    throw UsageError("--decimal wants point or comma, not \"" + s + "\"");
}

Header header(const char *text) {
    const std::string s = text;
    if (s == "yes") return Header::yes;
    if (s == "no") return Header::no;
    throw UsageError("--header wants yes or no, not \"" + s + "\"");
}

// Splits on every comma without interpreting the names or ranges. "2-26,X" gives {"2-26", "X"}.
// Any empty piece throws, so "a,,b", ",a" and "a," are all refused. On the last piece comma is
// npos, and npos - start still reaches the end of the string.
std::vector<std::string> column_list(const char *option, const char *text) {
    std::vector<std::string> names;
    const std::string s = text;
    for (size_t start = 0;;) {
        const size_t comma = s.find(',', start);
        names.push_back(s.substr(start, comma - start));
        if (names.back().empty())
            throw UsageError(std::string("--") + option + " has an empty name in \"" + s + "\"");
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}

// The option getopt did not know: a short one by its letter, as it may sit
// inside a bundle such as -zq; a long one as written, with the one it was
// probably meant to be.
std::string unknown_option(char **argv) {
    // A letter in optopt names an unknown short option; otherwise the word just consumed,
    // argv[optind - 1], is reported as written.
    if (optopt > 0 && optopt < 256) return std::string("-") + static_cast<char>(optopt);
    const std::string written = argv[optind - 1];
    if (!written.starts_with("--")) return written;
    std::vector<std::string> names;
    for (const option *o = kLongOptions; o->name; ++o) names.emplace_back(o->name);
    const std::vector<std::string> close =
        close_names(written.substr(2, written.find('=') - 2), names);
    return close.empty() ? written : written + "; did you mean --" + close.front() + "?";
}

} // namespace

Options parse_options(int argc, char **argv) {
    Options o;
    // Keeps getopt from printing its own messages, so every error leaves as a UsageError.
    opterr = 0;
    // Restarts the scan from argv[1], so a second call reads its command line from the start.
    optind = 1;
    // "-" first: file names are returned in place, as option 1.
    for (int c; (c = getopt_long(argc, argv, "-:o:", kLongOptions, nullptr)) != -1;) {
        switch (c) {
        case 1:
            // In this mode optarg holds the file name, so files and options interleave in the
            // order given.
            o.inputs.emplace_back(optarg);
            break;
        case 'o':
            o.output = optarg;
            break;
        case kSep:
            o.reading.separator = separator(optarg);
            break;
        case kDecimal:
            o.reading.decimal = decimal(optarg);
            break;
        case kHeader:
            o.reading.header = header(optarg);
            break;
        case kColumns:
            // Each option overwrites the previous value, so when an option is repeated the last
            // one wins; --columns a --columns b analyses only b.
            o.reading.columns = column_list("columns", optarg);
            break;
        case kExclude:
            o.reading.exclude = column_list("exclude", optarg);
            break;
        case kLabels:
            o.labels = true;
            break;
        case kRowLabels:
            o.row_labels = optarg;
            break;
        case kCov:
            o.covariance = true;
            break;
        case kReps:
            o.replications = number("reps", optarg, 1, 1000000);
            break;
        case kPercentile:
            o.percentile = number("percentile", optarg, 0.0, 100.0);
            break;
        case kSeed:
            // The type is written out because 0 and UINT64_MAX would deduce different types. Every
            // 64-bit value is accepted, and a minus sign fails to parse.
            o.seed = number<uint64_t>("seed", optarg, 0, UINT64_MAX);
            break;
        case kThreads:
            // The option cannot give 0, the value Options keeps for "not given"; that default is
            // reached only by leaving --threads out.
            o.threads = number("threads", optarg, 1u, 1024u);
            break;
        case kQuiet:
            o.quiet = true;
            break;
        case kSimulate:
            o.simulate = true;
            break;
        case kMatrix:
            o.matrix = true;
            break;
        case kRows:
            // The lower bound of 2 keeps a given count apart from the 0 that Options reads as "not
            // given".
            o.rows = number<size_t>("rows", optarg, 2, SIZE_MAX / 2);
            break;
        case kHelp:
            o.help = true;
            break;
        case kVersion:
            o.version = true;
            break;
        case kRotate:
            // An empty optional means the name was not recognised.
            if (const auto r = rotation_named(optarg))
                o.rotation = *r;
            else
                throw UsageError(std::string("--rotate wants varimax, promax or none, not \"") +
                                 optarg + "\"");
            break;
        case kComponents:
            o.components = number<size_t>("components", optarg, 1, SIZE_MAX / 2);
            break;
        case kCutoff:
            o.cutoff = number("cutoff", optarg, 0.0, 1.0);
            break;
        case kScores:
            o.scores = optarg;
            break;
        case ':':
            // A value can only be missing at the end, so the option is the last word.
            throw UsageError(std::string("option ") + argv[optind - 1] + " wants a value");
        default:
            // Reached for '?', which getopt_long returns for an unknown short or long option.
            throw UsageError("unknown option " + unknown_option(argv));
        }
    }
    // Only words after "--" are still left here, since every other word came back as case 1. For
    // example, "pcaeig -- -o" takes "-o" as a file name.
    for (; optind < argc; ++optind) o.inputs.emplace_back(argv[optind]);
    // --help and --version skip all the checks below, so they work with no table named or with
    // options that conflict.
    if (o.help || o.version) return o;
    if (o.inputs.empty()) throw UsageError("no table named");
    if (o.matrix && !o.row_labels.empty()) throw UsageError("--row-labels is not for --matrix");
    if (o.rows && !o.matrix) throw UsageError("--rows is for --matrix");
    if (o.matrix && (!o.reading.columns.empty() || !o.reading.exclude.empty()))
        throw UsageError("--columns and --exclude are not for --matrix");
    if (!o.scores.empty() && o.matrix)
        throw UsageError("--scores needs the rows of a table, which a matrix has not");
    // The scores need a second pass over the table's rows, and "-" is refused here as the only
    // input because the standard input cannot be read again.
    if (!o.scores.empty() && o.inputs.size() == 1 && o.inputs[0] == "-")
        throw UsageError("--scores reads the table a second time, which the standard input "
                         "cannot give: name a file");
    // With no -o, an input of "-" sends the eigen-analysis file to the standard output, and so
    // does "-o -". In either case "--scores -" would mix the two files on the same stream.
    if (o.scores == "-" && (o.output == "-" || (o.output.empty() && o.inputs[0] == "-")))
        throw UsageError("--scores - and the file cannot both go to the standard output");
    // A single scores file name cannot hold the scores of several tables.
    if (!o.scores.empty() && o.inputs.size() > 1)
        throw UsageError("--scores names the scores of one table, not of " +
                         std::to_string(o.inputs.size()));
    // Without -o, each input's output is written beside it; a single -o file cannot stand for
    // several tables.
    if (!o.output.empty() && o.inputs.size() > 1)
        throw UsageError("-o names the output of one table, not of " +
                         std::to_string(o.inputs.size()));
    return o;
}

} // namespace pcaeig
