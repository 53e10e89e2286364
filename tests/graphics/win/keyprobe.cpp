// A small program for the window and headless key tests: opens a 256-colour
// graphics mode of the size given (640 x 480 without arguments), draws a
// picture, says "ready", then prints "key N state S" for every key that
// GrKeyRead returns (with -getch, "key N state S waiting W" for every value
// getch returns, W whether kbhit then sees another) until Escape
// or Return. 's' also saves the screen as probe.png in the working
// directory and says "saved". With -nomode it sets no mode at all.
//
// For the signal tests: -ignore N ignores signal N; -handle N installs a
// handler that says "handled N canonical C" (C: whether the terminal on
// standard input was in canonical mode when it ran); -group puts the probe
// in a process group of its own, so that a stop signal can stop it.
#include "rir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

void say_handled(int sig) {
    struct termios mode;
    const bool canonical = tcgetattr(STDIN_FILENO, &mode) == 0 && (mode.c_lflag & ICANON);
    char line[] = "handled NN canonical C\n";
    line[8] = static_cast<char>('0' + sig / 10);
    line[9] = static_cast<char>('0' + sig % 10);
    line[21] = canonical ? '1' : '0';
    (void)!write(STDOUT_FILENO, line, sizeof line - 1);
}

void draw_picture(int w, int h) {
    GrClearScreen(15);
    for (int i = 0; i < 14; ++i) {
        GrFilledBox(10 + i * 20, 10, 25 + i * 20, 40, static_cast<GrColor>(i));
        GrLine(0, 60 + i * 7, w - 1, h - 1 - i * 11, static_cast<GrColor>(i + 1));
    }
    GrBox(0, 0, w - 1, h - 1, 0);
    GrHLine(5, w - 6, h / 2, 4);
    GrVLine(w / 2, 5, h - 6, 1);
}

} // namespace

int main(int argc, char **argv) {
    int arg = 1;
    // A probe ended by its test's signal leaves no core file behind.
    const struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    for (; arg + 1 < argc; arg += 2) {
        const int sig = std::atoi(argv[arg + 1]);
        if (std::strcmp(argv[arg], "-ignore") == 0)
            std::signal(sig, SIG_IGN);
        else if (std::strcmp(argv[arg], "-handle") == 0)
            std::signal(sig, say_handled);
        else
            break;
    }
    if (argc > arg && std::strcmp(argv[arg], "-group") == 0) {
        setpgid(0, 0);
        ++arg;
    }
    const bool use_getch = argc > arg && std::strcmp(argv[arg], "-getch") == 0;
    if (use_getch) ++arg;
    const bool no_mode = argc > arg && std::strcmp(argv[arg], "-nomode") == 0;
    if (no_mode) ++arg;
    const int w = argc > arg ? std::atoi(argv[arg]) : 640;
    const int h = argc > arg + 1 ? std::atoi(argv[arg + 1]) : 480;

    if (!no_mode) {
        GrSetMode(9, w, h, 256);
        draw_picture(w, h);
    }
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        const int key = use_getch ? getch() : GrKeyRead();
        if (use_getch)
            std::printf("key %d state %d waiting %d\n", key, GrKeyStat(), kbhit() != 0);
        else
            std::printf("key %d state %d\n", key, GrKeyStat());
        if (key == 's') {
            GrSaveContextToPng(nullptr, "probe.png");
            std::printf("saved\n");
        }
        std::fflush(stdout);
        if (key == 27 || key == 13) break;
    }
    if (!no_mode) GrSetMode(1);
    return 0;
}
