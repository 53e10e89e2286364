// pcaview: the program's shared state and the functions its parts call on
// one another. The globals are the current file's data and the options;
// exactly one file's data exists at a time (scanfile allocates, deallocate
// frees).
#ifndef PCAVIEW_H
#define PCAVIEW_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eigfile.h"

// Options (set by scan_options).
extern short graphic; // screen size choice 0 to 6; 0 means no graphics mode
extern short color;   // 1: the roots diagram tells components apart by colour
extern int pcbaseorg; // first component of the loadings diagram, zero-based
extern int pcbase;    // the loadings diagram's current first component

// Console messages on the standard error stream. error ends the process
// with status 1 after its line and the detail line in force (below);
// error_about puts its own detail line in force first. error and message
// end their line; warning adds no newline.
[[noreturn]] void error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void error_about(std::string detail, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
void warning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void message(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The line that follows a fatal message while this lives (say, the file
// and line being read), indented by two spaces; the previous one is back
// when it ends. end_run prints the line in force, if any, and ends the
// process with status 1: the close of every fatal message.
class ErrorDetail {
  public:
    explicit ErrorDetail(std::string detail);
    ~ErrorDetail();
    ErrorDetail(const ErrorDetail &) = delete;
    ErrorDetail &operator=(const ErrorDetail &) = delete;

  private:
    std::string saved_;
};
[[noreturn]] void end_run();

// Prints the usage text for the program called name to `out` and exits
// with `status`: 0 when asked for, 2 after an option the scanner rejected.
// A text for standard output that cannot be written there ends the run
// through error instead.
[[noreturn]] void Usage(const char *name, int status = 0, FILE *out = stderr);
// Prints the program's version and copyright to standard output; exits 0,
// or as Usage when it cannot be written.
[[noreturn]] void PrintVersion();

// Scans the options (scanning stops at the first operand, which optind then
// indexes), sets the option globals and returns the diagram chosen, 1, 2 or 3.
// Bad options end the process through Usage or error.
int scan_options(int argc, char **argv);

// Reads an eigen-analysis file into the data globals and tells what the
// reader saw; a file that cannot be opened or read, or malformed content,
// ends the run through error. Values that are not numbers or are infinite
// are counted in a warning.
eig_report scanfile(char *fname);

// The name of the picture of the file `input`: its own name with the
// extension ".png". Gives null, or the reason why there is no such name
// (out is then empty).
constexpr int kPngNameSize = 260;
const char *png_name_for(const char *input, char (&out)[kPngNameSize]);

// Saves the picture on the page under that name; a failure is a warning.
void save_picture(const char *input);

// Where the diagrams' values land: the y of a root's point in the roots box
// whose top is Y, of a loading's point in the loadings box below it, and of
// the far end of a loading's bar in a box of the bar diagram (thresholds y1
// and y2, height H). No value when there is nothing to draw: a value that is
// not a number, or a loading within the thresholds.
std::optional<int> root_y(float root, float noise, int Y);
std::optional<int> loading_y(float loading, int Y);
std::optional<int> bar_top(float loading, int y1, int y2, int H);

// The first of the three components the bar diagram can show for a file of
// n variables, as near to `wanted` as there are components (0 when n < 3).
int first_component(int wanted, int n);

// Text as drawn in one piece: at most 255 characters; a longer text keeps
// its ending (a path's file name) with "..." in front.
constexpr size_t kMaxDrawnText = 255;
std::string fit_text(std::string text);

// The file line of a diagram: the file's name made absolute against the
// current directory, with the rotation of its loadings when the file has
// one ("run1.eig (varimax, 3)"), fitted as above.
std::string file_line(const char *fname);

// Text as the user wrote it (UTF-8) in the code page of the built-in fonts:
// each character as its glyph, '?' where there is none; bytes that are not
// UTF-8 stay as they are.
std::string utf8_to_cp437(std::string_view text);

// The text itself when measure finds it at most `width` wide, else as much
// of its end as fits behind "...".
std::string fit_to_width(const std::string &text, int width, int (*measure)(const char *));

// Draws a line of text as the user wrote it (UTF-8) centred across the page
// at y, in the font in force; a text wider than the page keeps its end,
// with "..." in front, so that a path's file name stays in sight.
void centred_line(int y, const std::string &text);

// The variables' names as labels of a row of columns `pitch` pixels apart,
// with `room` pixels beside the axis: across when all fit, else upwards
// and shortened with a trailing '~'. No text when the file has no names or
// the columns are too narrow for any legible name.
struct NameLabels {
    std::vector<std::string> text; // in the code page of the built-in fonts
    int font = 0;
    bool vertical = false;
    bool drawn() const { return !text.empty(); }
    // How far the longest label reaches from the axis.
    int reach() const;
    // Draws label i centred on x = centre, reaching down from y = edge, or
    // up to it.
    void draw(int i, int centre, int edge, bool hangs_down) const;
    // The same over a blank of the page's colour, so that the grid lines
    // across a diagram's box leave the label legible.
    void draw_over_grid(int i, int centre, int edge, bool hangs_down) const;

  private:
    struct Box {
        int left, top, right, bottom;
    };
    // The cells label i covers; leaves its font and direction selected.
    Box box(int i, int centre, int edge, bool hangs_down) const;
};
NameLabels fit_names(int pitch, int room);
// When the file has names that the labels leave out, says so on the
// standard error stream (once a file in a run) and gives true.
bool names_left_out(const char *fname, const NameLabels &labels);

// Graphics mode. entergrmode opens graphics at the size chosen with -g
// (nothing for -g0) and selects the diagram font, whose number it keeps in
// font_handle; exitgrmode closes graphics. bprint draws formatted text with
// its top-left corner at (x, y), fitted as fit_text does. clear_page paints
// the whole page white, as every diagram starts.
extern int font_handle;
void entergrmode();
void exitgrmode();
void clear_page();
void bprint(int y, int x, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// Axes along the bottom and the left edge of the box XSize x YSize whose
// top-left corner is (xoffset, yoffset), for values Min ... Max: labelled
// major ticks with dotted grid lines across the box, then minor ticks.
void draw_x_axes(int XSize, int YSize, int xoffset, int yoffset, int log_axis, double Min,
                 double Max);
// The x axis without its labels, for a caller that writes its own.
void draw_x_ticks(int XSize, int YSize, int xoffset, int yoffset, double Min, double Max);
void draw_y_axes(int XSize, int YSize, int xoffset, int yoffset, int log_axis, double Min,
                 double Max);

// The diagrams of the data in memory, labelled with fname's path: roots and
// loadings (-1), loadings beyond +-0.45 (-2), roots against their noise
// levels (-3). Each returns the key that ended it.
int plot(char *fname);
int plot2(char *fname);
int plot3(char *fname);

// How many leading roots stand above their noise levels: the first root
// that does not (or is not a number) ends the count.
int roots_above_noise();

// Tick scaling. scale1 gives a round spacing for the range min ... max
// (negative when max < min) and its type: 0 for 1 or 10 times a power of
// ten, 1 for 2 times, 2 for 5 times. An empty range ends the process with
// status 1.
void scale1(double min, double max, double *tick_spacing, int *tick_spacing_type);

// The tick values of an axis over Min ... Max, in increasing order: the
// labelled major ticks and the minor ticks (which fall on the major ones
// too). log_axis keeps minor ticks at least 1 apart.
struct AxisTicks {
    double spacing = 0;
    std::vector<double> major, minor;
};
AxisTicks axis_ticks(double Min, double Max, int log_axis);

#endif
