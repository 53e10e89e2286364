/*
 * The ordinary stdio idioms around text written in graphics mode, one per
 * run:
 *   idioms CASE PICTURE [FILE]
 * Each case starts graphics mode, writes, saves the screen to PICTURE and
 * leaves graphics mode; what it writes, and where, is said at each case.
 */
#define _POSIX_C_SOURCE 200809L
#include <conio.h>
#include <dos.h>
#include <fcntl.h>
#include <graphics.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *picture, *file;

static void start(void) {
    int gdriver = DETECT, gmode;
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        exit(1);
    }
}

static void finish(void) {
    GrSaveContextToPng(NULL, picture);
    closegraph();
}

/* "one" on the screen and stdout; stdout closed before closegraph. */
static int closed_stdout(void) {
    start();
    printf("one\n");
    if (fclose(stdout) != 0) return 3;
    finish();
    fputs("closed\n", stderr);
    return 0;
}

/* "shown" on the screen and stdout; "filed" and "after" in FILE only. */
static int reopened_stdout(void) {
    start();
    printf("shown\n");
    if (!freopen(file, "w", stdout)) return 3;
    printf("filed\n");
    finish();
    printf("after\n");
    return 0;
}

/* A text menu between two graphics screens: "menu!" on stdout in text
 * mode, then "back" on the graphics screen and stdout. */
static int text_between(void) {
    start();
    restorecrtmode();
    clrscr();
    cprintf("menu");
    putch('!');
    cputs("\r\n");
    setgraphmode(getgraphmode());
    printf("back\n");
    finish();
    return 0;
}

/* The descriptors as they were: a raw write, then what they say of
 * themselves. */
static int descriptors(void) {
    struct stat st;
    start();
    if (write(fileno(stdout), "raw\n", 4) != 4) return 3;
    printf("fileno %d %d tty %d stat %d sync %d\n", fileno(stdout), fileno(stderr),
           isatty(fileno(stdout)), fstat(fileno(stdout), &st), fsync(fileno(stdout)) == 0);
    finish();
    return 0;
}

/* stdout kept in a variable before initgraph: lines 1, 2, 3 in order. */
static int kept_stream(void) {
    FILE *log = stdout;
    start();
    printf("1\n");
    fprintf(log, "2\n");
    printf("3\n");
    finish();
    return 0;
}

/* Unbuffered stdout after initgraph stays unbuffered: "abc" in order. */
static int unbuffered(void) {
    start();
    setvbuf(stdout, NULL, _IONBF, 0);
    finish();
    printf("a");
    if (write(STDOUT_FILENO, "b", 1) != 1) return 3;
    printf("c\n");
    return 0;
}

/* Text without a line end is on the screen once delay (or sleep) returns:
 * the cell of "1" (column 10, row 3) is read back before anything else
 * shows it. */
static int shown_by_wait(int by_sleep) {
    int x, y, lit = 0;
    start();
    printf("\n\n\t 1 2 3");
    if (by_sleep)
        sleep(0);
    else
        delay(1);
    for (y = 32; y < 48; ++y)
        for (x = 72; x < 80; ++x) lit += getpixel(x, y) != 0;
    finish();
    printf("\nlit %d\n", lit);
    return 0;
}

static int shown_by_delay(void) {
    return shown_by_wait(0);
}

static int shown_by_sleep(void) {
    return shown_by_wait(1);
}

/* A child's output is drawn and passed on: "child". */
static int child_process(void) {
    start();
    fflush(stdout);
    if (system("echo child") != 0) return 3;
    finish();
    return 0;
}

/* Descriptor 1 pointed at FILE stays there after closegraph: "before" on
 * stdout, "moved" and "after" in FILE. */
static int moved_descriptor(void) {
    int fd;
    start();
    printf("before\n");
    fflush(stdout);
    fd = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) != STDOUT_FILENO) return 3;
    close(fd);
    printf("moved\n");
    finish();
    printf("after\n");
    return 0;
}

/* After closegraph the keys are the terminal's: at the end of input getch
 * gives EOF and kbhit says a read would not wait. */
static int keys_after(void) {
    int key, waiting;
    start();
    finish();
    waiting = kbhit();
    key = getch();
    printf("kbhit %d getch %d\n", waiting != 0, key);
    return 0;
}

enum { lines_per_thread = 200 };

static void *print_lines(void *name) {
    int i;
    for (i = 0; i < lines_per_thread; ++i) printf("%s %03d\n", (const char *)name, i);
    return NULL;
}

/* Two threads print while the main thread draws. */
static int threads(void) {
    pthread_t a, b;
    int i;
    start();
    if (pthread_create(&a, NULL, print_lines, "left") != 0) return 3;
    if (pthread_create(&b, NULL, print_lines, "right") != 0) return 3;
    for (i = 0; i < 400; ++i) line(0, i, 639, 479 - i);
    pthread_join(a, NULL);
    pthread_join(b, NULL);
    finish();
    return 0;
}

int main(int argc, char **argv) {
    static const struct {
        const char *name;
        int (*run)(void);
    } cases[] = {{"fclose", closed_stdout}, {"freopen", reopened_stdout},
                 {"crt", text_between},     {"descriptors", descriptors},
                 {"kept", kept_stream},     {"setvbuf", unbuffered},
                 {"delay", shown_by_delay}, {"sleep", shown_by_sleep}, {"system", child_process},
                 {"dup2", moved_descriptor}, {"threads", threads},
                 {"keys", keys_after}};
    size_t i;
    if (argc < 3) return 2;
    picture = argv[2];
    file = argc > 3 ? argv[3] : "idioms.txt";
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        if (strcmp(argv[1], cases[i].name) == 0) return cases[i].run();
    return 2;
}
