// Option scanning in process: what each option leaves in the globals and
// what the scanning leaves as file names. Usage and error end the process, so the rejected
// options are checked by running the program (pcaview_test).
#include "pcaview.h"

#include <climits>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Scan {
    int diagram;
    int first_operand;
    std::vector<std::string> operands; // in the order they are drawn
};

Scan scan(std::vector<std::string> args) {
    graphic = 3;
    color = 0;
    pcbaseorg = pcbase = 0;
    args.insert(args.begin(), "pcaview");
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    optind = 0; // 0 makes the scanner start afresh
    const int diagram = scan_options(static_cast<int>(args.size()), argv.data());
    std::vector<std::string> operands;
    for (size_t k = static_cast<size_t>(optind); k < args.size(); ++k) operands.push_back(argv[k]);
    return {diagram, optind, operands};
}

TEST(Options, ChooseDiagramColourAndSize) {
    EXPECT_EQ(scan({"a.eig"}).diagram, 1);
    EXPECT_EQ(graphic, 3);
    EXPECT_EQ(scan({"-2", "a.eig"}).diagram, 2);
    EXPECT_EQ(scan({"-2", "-1"}).diagram, 1) << "the later choice wins";
    scan({"-C", "-g45"});
    EXPECT_EQ(color, 1);
    EXPECT_EQ(graphic, 4) << "only the first character of the size counts";
    scan({"-G0"});
    EXPECT_EQ(graphic, 0);
    scan({"-g6", "-g"});
    EXPECT_EQ(graphic, 3) << "-g alone is the default size";
}

TEST(Options, FirstComponentIsOneBased) {
    scan({"-P3"});
    EXPECT_EQ(pcbaseorg, 2);
    EXPECT_EQ(pcbase, 2);
    scan({"-px"});
    EXPECT_EQ(pcbaseorg, -1) << "no number keeps the value and still counts down";
    scan({"-p", "5", "-p", "x"});
    EXPECT_EQ(pcbaseorg, 3);
    scan({"-p-99999999999999"});
    EXPECT_EQ(pcbaseorg, INT_MIN) << "no overflow below the int range";
}

// Options may come after the file names too, as the usage line shows them;
// "--" still ends them, so a file named like an option is given after it
// (or as ./-2).
TEST(Options, OptionsMayFollowTheFileNames) {
    const Scan after = scan({"a.eig", "-2", "b.eig"});
    EXPECT_EQ(after.diagram, 2);
    EXPECT_EQ(after.operands, (std::vector<std::string>{"a.eig", "b.eig"}));
    const Scan size = scan({"-2", "-g", "5"});
    EXPECT_EQ(size.operands, std::vector<std::string>{"5"}) << "an optional value must be attached";
    EXPECT_EQ(graphic, 3);
    const Scan ended = scan({"-c", "--", "-2"});
    EXPECT_EQ(ended.diagram, 1);
    EXPECT_EQ(ended.operands, std::vector<std::string>{"-2"}) << "-- ends the options";
    const Scan dash = scan({"-c", "-", "-2"});
    EXPECT_EQ(dash.diagram, 2);
    EXPECT_EQ(dash.operands, std::vector<std::string>{"-"}) << "- alone is an operand";
}

} // namespace
