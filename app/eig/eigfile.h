// Reading an eigen-analysis file into the current file's data: the roots,
// the noise levels, the loadings matrix and, when the file carries them,
// the variables' names. Exactly one file's data exists at a time (read_eig
// allocates, deallocate frees). A program decides what a fault means to it;
// the reader only tells where and why it stopped.
#ifndef EIG_EIGFILE_H
#define EIG_EIGFILE_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The current file's data.
extern int nr;        // number of variables and of latent roots
extern float *lam;    // the latent roots, in percent
extern float *lnoise; // the noise level of each root
extern float **loa;   // loa[j][k]: loading of variable j on component k
extern int nrn;       // leading components above the noise, at most 6
// The variables' names from the block after the loadings, nr of them; none
// when the file has no such block or a malformed one.
extern std::vector<std::string> variable_names;

// The line that opens the names block, after the last line of loadings.
constexpr char kNamesHeading[] = "# variables";

// How the leading loadings were rotated: a line "# rotation METHOD K" after
// the names block (or after the loadings when there are no names) says that
// the first K columns hold the loadings rotated by METHOD. Readers that stop
// earlier never see it, and draw the rotated loadings as any others.
constexpr char kRotationHeading[] = "# rotation";
struct eig_rotation {
    std::string method; // empty: not rotated
    int components = 0;
};
extern eig_rotation loadings_rotation;

// What tells whether a file changed: device, inode, size and modification
// time. No stamp when the file cannot be examined.
struct file_stamp {
    std::uint64_t device, inode;
    std::int64_t size, modified_s, modified_ns;
    bool operator==(const file_stamp &) const = default;
};
std::optional<file_stamp> stamp_of(const char *fname);
std::optional<file_stamp> stamp_of(std::FILE *open_file);

// What reading an already opened file found; the data globals hold the file
// after eig_ok, stay allocated after eig_short_line and are not allocated
// after eig_no_data (nr is then 0). The report, when asked for, tells where
// and why reading stopped, for the message.
enum eig_status { eig_ok, eig_no_data, eig_short_line };
struct eig_report {
    int line = 0;                    // the line reading stopped at, from 1
    int found = 0;                   // the numbers read from it
    bool file_ended = false;         // the file ended before that line
    bool overlong = false;           // it is longer than the reader takes in one piece
    bool separators = false;         // it holds ',' or ';'
    bool byte_order_mark = false;    // it starts with the UTF-8 byte-order mark
    std::string token;               // where its numbers stopped: text that is no number
    bool roots_separators = false;   // the first line holds ',' or ';'
    std::optional<file_stamp> stamp; // the file as its reader opened it
    std::string names_fault;         // why a names block was passed over
};
eig_status read_eig(FILE *in, eig_report *report = nullptr);

// The line that follows the message of a file that could not be read
// ("in data/run1.eig, line 5: 12 numbers, 13 expected"): the file's name,
// the line and what was wrong there, and a hint when the line's numbers are
// separated by commas or semicolons.
std::string read_fault(const char *fname, eig_status status, const eig_report &report,
                       int expected);

// The line that follows the tick scaler's message for a file of one
// variable, whose roots axis has nothing to span.
std::string one_variable_fault(const char *fname, const eig_report &report);

// How many values of the data in memory are not numbers or are infinite.
long count_not_finite();

// Allocation of the data for n variables, zero-filled; a failure throws
// eig_alloc_failure naming the array.
struct eig_alloc_failure {
    const char *array;
};
void allocate(int n);
void deallocate();

#endif
