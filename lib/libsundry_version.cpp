// The library's version strings. The build number counts releases of the
// library; date and time are those of this file's compilation.
#include "sundry.h"

#define SUNDRY_VERSION "0.52"
#define SUNDRY_BUILD "1"

extern "C" {
const char *Version =
    "libsundry " SUNDRY_VERSION " (built " __DATE__ " " __TIME__ ", build " SUNDRY_BUILD ")";
const char *shortVersion = "libsundry Ver: " SUNDRY_VERSION;
const char *sdyver = "$sdyver " SUNDRY_VERSION;
const char *Copyright =
    "Copyright (C) the pcaview developers. Free software: use, share and change it.";
const char *Bugs = "Report bugs and comments on the pcaview project's issue tracker.";
}
