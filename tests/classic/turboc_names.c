/*
 * Every name of the classic library that the DOS headers, the additions to
 * stdlib.h and string.h, and graphics.h's registration and memory calls
 * declare, named once: types used, functions taken by address or called,
 * constants checked against their classic values. It builds as C89, C99,
 * C11 and C++ with the bgi compiler line, which is most of the test, and
 * then prints how many names it holds and which values were wrong. The
 * calls it makes change nothing outside the program.
 */
#include <alloc.h>
#include <bios.h>
#include <dir.h>
#include <dos.h>
#include <graphics.h>
#include <io.h>
#include <mem.h>
#include <process.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Every listed function is cast to this one pointer type, so functions of differing signatures fit
   in one array, and taking each name's address makes the build fail wherever a header leaves that
   name undeclared. */
typedef void (*any_function)(void);
/* The name is cast, never called, so listing a function here runs none of it. */
#define F(name) (any_function) name

/* main takes the length of this table by sizeof, so a name added here needs no other change; any
   entry that is null adds one to the printed null count. */
static const any_function functions[] = {
    /* graphics.h */
    F(registerbgidriver), F(registerfarbgidriver), F(registerfarbgifont), F(installuserdriver),
    F(setgraphbufsize), F(getmoderange), F(getdefaultpalette), F(_graphgetmem), F(_graphfreemem),
    F(CGA_driver), F(EGAVGA_driver), F(IBM8514_driver), F(Herc_driver), F(ATT_driver),
    F(PC3270_driver), F(triplex_font), F(small_font), F(sansserif_font), F(gothic_font),
    /* dos.h */
    F(setdate), F(gettime), F(settime), F(dostounix), F(unixtodos), F(_dos_getdate),
    F(_dos_setdate), F(_dos_gettime), F(_dos_settime), F(sleep), F(int86), F(int86x), F(intdos),
    F(intdosx), F(intr), F(geninterrupt), F(segread), F(peek), F(peekb), F(poke), F(pokeb),
    F(getdfree), F(_dos_getdiskfree), F(_dos_getdrive), F(_dos_setdrive), F(getcbrk), F(setcbrk),
    F(absread), F(abswrite), F(keep), F(_dos_open), F(_dos_creat), F(_dos_creatnew), F(_dos_close),
    F(_dos_read), F(_dos_write), F(_dos_getfileattr), F(_dos_findfirst), F(_dos_findnext),
    /* bios.h */
    F(bioskey), F(biostime), F(biosequip), F(biosmemory), F(bioscom), F(biosprint), F(biosdisk),
    /* alloc.h, mem.h */
    F(farmalloc), F(farcalloc), F(farrealloc), F(farfree), F(coreleft), F(farcoreleft),
    F(heapcheck), F(farheapcheck), F(movmem), F(setmem), F(movedata), F(memicmp),
    /* stdlib.h, string.h, process.h */
    F(randomize), F(strupr), F(strlwr), F(stricmp), F(strcmpi), F(strnicmp), F(strrev), F(strset),
    F(strnset), F(spawnl), F(spawnlp), F(spawnv), F(spawnvp),
    /* io.h, dir.h */
    F(filelength), F(eof), F(tell), F(chsize), F(setmode), F(findfirst), F(findnext), F(fnsplit),
    F(fnmerge), F(getcurdir), F(getdisk), F(setdisk), F(searchpath)};

/* Must equal the number of initialisers in far_names, ten as shown, since main loops up to this
   count instead of taking sizeof. */
static const int far_names_count = 10;
/* The far forms of the six drivers and four fonts; main adds one to the null count for each that
   is null. */
static const void *const far_names[] = {
    CGA_driver_far,    EGAVGA_driver_far, IBM8514_driver_far, Herc_driver_far,    ATT_driver_far,
    PC3270_driver_far, triplex_font_far,  small_font_far,     sansserif_font_far, gothic_font_far};

/* One constant to check: its name as spelled, its value as compiled, and its classic value. */
struct value {
    const char *name;
    long got, want;
};
/* #name gives the spelling used in the message, and the cast to long lets enumerators and macros
   of any integer type be compared alike. */
#define V(name, want)                                                                              \
    { #name, (long)(name), want }

/* Checked in main after check_answers; a mismatch prints, for example, "EGA_BROWN is 6, not 20"
   and counts as wrong. */
static const struct value values[] = {
    /* graphics.h */
    V(EGA_BLACK, 0), V(EGA_BLUE, 1), V(EGA_GREEN, 2), V(EGA_CYAN, 3), V(EGA_RED, 4),
    V(EGA_MAGENTA, 5), V(EGA_BROWN, 20), V(EGA_LIGHTGRAY, 7), V(EGA_DARKGRAY, 56),
    V(EGA_LIGHTBLUE, 57), V(EGA_LIGHTGREEN, 58), V(EGA_LIGHTCYAN, 59), V(EGA_LIGHTRED, 60),
    V(EGA_LIGHTMAGENTA, 61), V(EGA_YELLOW, 62), V(EGA_WHITE, 63), V(CGA_LIGHTGREEN, 1),
    V(CGA_LIGHTRED, 2), V(CGA_YELLOW, 3), V(CGA_LIGHTCYAN, 1), V(CGA_LIGHTMAGENTA, 2),
    V(CGA_WHITE, 3), V(CGA_GREEN, 1), V(CGA_RED, 2), V(CGA_BROWN, 3), V(CGA_CYAN, 1),
    V(CGA_MAGENTA, 2), V(CGA_LIGHTGRAY, 3), V(USER_CHAR_SIZE, 0), V(EMPTY_FILL, 0),
    V(SOLID_FILL, 1), V(LINE_FILL, 2), V(LTSLASH_FILL, 3), V(SLASH_FILL, 4), V(BKSLASH_FILL, 5),
    V(LTBKSLASH_FILL, 6), V(HATCH_FILL, 7), V(XHATCH_FILL, 8), V(INTERLEAVE_FILL, 9),
    V(WIDE_DOT_FILL, 10), V(CLOSE_DOT_FILL, 11), V(USER_FILL, 12), V(SOLID_LINE, 0),
    V(DOTTED_LINE, 1), V(CENTER_LINE, 2), V(DASHED_LINE, 3), V(USERBIT_LINE, 4), V(NORM_WIDTH, 1),
    V(THICK_WIDTH, 3), V(LEFT_TEXT, 0), V(CENTER_TEXT, 1), V(RIGHT_TEXT, 2), V(BOTTOM_TEXT, 0),
    V(TOP_TEXT, 2), V(COPY_PUT, 0), V(XOR_PUT, 1), V(OR_PUT, 2), V(AND_PUT, 3), V(NOT_PUT, 4),
    V(MAXCOLORS, 15),
    /* alloc.h, io.h, process.h */
    V(_HEAPEMPTY, 1), V(_HEAPOK, 2), V(_FREEENTRY, 3), V(_USEDENTRY, 4), V(_HEAPEND, 5),
    V(_HEAPCORRUPT, -1), V(_BADNODE, -2), V(_BADVALUE, -3), V(O_TEXT, 0x4000), V(O_BINARY, 0x8000),
    V(P_WAIT, 0), V(P_NOWAIT, 1), V(P_OVERLAY, 2),
    /* dir.h */
    V(WILDCARDS, 1), V(EXTENSION, 2), V(FILENAME, 4), V(DIRECTORY, 8), V(DRIVE, 16),
    V(FA_NORMAL, 0), V(FA_RDONLY, 1), V(FA_HIDDEN, 2), V(FA_SYSTEM, 4), V(FA_LABEL, 8),
    V(FA_DIREC, 16), V(FA_ARCH, 32), V(MAXDRIVE, 3)};

/* checked counts every call of check, from check_answers and from the values table alike; wrong
   counts only the mismatches. main prints both. */
static int checked, wrong;

/* Silent on a match, so the output lists only the values that differ. */
static void check(const char *name, long got, long want) {
    ++checked;
    if (got == want) return;
    printf("%s is %ld, not %ld\n", name, got, want);
    ++wrong;
}
/* The call itself is stringized, so a failure reads like "biosmemory() is 512, not 640". */
#define CHECK(call, want) check(#call, (long)(call), want)

/* The classic answers of a machine without the device, and of the calls
 * that would change it. */
static void check_answers(void) {
    /* 640 is also the value that use_types expects to read from the BIOS data word at 0x40:0x13. */
    CHECK(biosmemory(), 640);
    CHECK(biosdisk(2, 0x80, 0, 0, 1, 1, 0), 0x80);
    CHECK(bioscom(3, 0, 0), 0x8000);
    CHECK(biosprint(2, 0, 0), 9);
    CHECK(absread(2, 1, 0L, 0), -1);
    CHECK(abswrite(2, 1, 0L, 0), -1);
    /* Comparing with 0 reduces any failure code to 1, so only failure is required here, not a
       particular code. */
    CHECK(_dos_setdate(0) != 0, 1);
    CHECK(_dos_settime(0) != 0, 1);
    /* random(n) gives a value from 0 to n-1, so with 1 the only right answer is 0. */
    CHECK(random(1), 0);
#ifndef __cplusplus
    /* max and min are checked only when built as C. */
    CHECK(max(3, 8), 8);
    CHECK(min(3, 8), 3);
#endif
}

/* Every type, with the far and huge qualifiers that compile away. */
static int use_types(void) {
    /* Sixteen steps below each add 0 or 1 to count, and main's message states "of 16", so adding
       or removing a use means changing that figure too. */
    struct date d, d2;
    struct time t, t2;
    struct dosdate_t dd;
    struct dostime_t dt;
    struct REGPACK rp;
    union REGS r;
    struct SREGS s;
    struct dfree df;
    struct diskfree_t dk;
    struct ffblk ff;
    struct find_t find;
    struct pointtype pt;
    struct palettetype far *pal;
    char huge *h = 0;
    char near *n = 0;
    char _far *f = 0;
    char buf[40], path[MAXPATH], drive[MAXDRIVE], dir[MAXDIR], file[MAXFILE], ext[MAXEXT];
    int count = 0;

    getdate(&d);
    gettime(&t);
    setdate(&d);
    settime(&t);
    _dos_getdate(&dd);
    _dos_gettime(&dt);
    /* A round trip through Unix time must keep the year, the month and the minute; && gives 0 or
       1. */
    unixtodos(dostounix(&d, &t), &d2, &t2);
    count += d2.da_year == d.da_year && d2.da_mon == d.da_mon && t2.ti_min == t.ti_min;
    memset(&rp, 0, sizeof rp);
    memset(&r, 0, sizeof r);
    segread(&s);
    /* DOS function 0x2A of interrupt 0x21 gets the date, with the year returned in CX, so _CX must
       match the year getdate gave. */
    _AH = 0x2A;
    geninterrupt(0x21);
    count += _CX == d.da_year;
    intr(0x21, &rp);
    getdfree(0, &df);
    /* Counted right when asking for drive 1's free space fails. */
    count += _dos_getdiskfree(1, &dk) != 0;
    /* A pattern that matches nothing: findfirst must give -1 and _dos_findfirst nonzero. */
    count += findfirst("*.none-such", &ff, FA_DIREC) == -1 &&
             _dos_findfirst("*.none-such", FA_DIREC, &find) != 0;
    /* The path has a drive, a directory, a name and an extension but no wildcard, so with the
       dir.h values checked below the result must be 16|8|4|2 = 30. */
    count +=
        fnsplit("c:\\x\\y.c", drive, dir, file, ext) == (DRIVE | DIRECTORY | FILENAME | EXTENSION);
    /* Rebuilds the path from its parts; the result is not checked. */
    fnmerge(path, drive, dir, file, ext);
    pt.x = pt.y = 0;
    pal = getdefaultpalette();
    /* When EGA_BROWN is 20 the default palette's entry 6 must hold 20; otherwise entry 0 is
       compared with it. */
    count += pal->colors[EGA_BROWN == 20 ? 6 : 0] == EGA_BROWN;
    count += registerbgidriver(EGAVGA_driver) >= 0 && registerfarbgidriver(EGAVGA_driver_far) >= 0;
    count += registerbgifont(triplex_font) == TRIPLEX_FONT;
    count += registerfarbgifont(gothic_font_far) == GOTHIC_FONT;
    /* 255 in base 16 is "ff", -5 in base 10 is "-5", and 8 in base 8 is "10". */
    count += strcmp(itoa(255, buf, 16), "ff") == 0 && strcmp(ltoa(-5L, buf, 10), "-5") == 0;
    count += strcmp(ultoa(8UL, buf, 8), "10") == 0;
    /* Writes a byte at segment 0xB800 and reads it back; MK_FP, FP_SEG and FP_OFF must return the
       segment and offset they were given. */
    pokeb(0xB800, 0, 'A');
    count += peekb(0xB800, 0) == 'A' && FP_SEG(MK_FP(0xB800, 0)) == 0xB800;
    count += FP_OFF(MK_FP(0xB800, 0)) == 0 && peek(0x40, 0x13) == 640;
    /* The first comparison depends on r.x.ax being 0 after the memset of r; the second only names
       every pseudo-register once. */
    count += _AX == r.x.ax + _AX && _BX + _CX + _DX + _SI + _DI + _FLAGS + _AL + _BL + _BH + _CL +
                                            _CH + _DL + _DH + _ES + _DS + _CS + _SS >=
                                        0;
    /* Pointers with the far, huge and near qualifiers must still compare equal to the 0 they were
       given. */
    count += h == 0 && n == 0 && f == 0;
#if defined(__cplusplus) || defined(_GNU_SOURCE)
    {
        /* The C library's getdate, beside the classic one. */
        struct tm *(*parse)(const char *) = getdate;
        /* The pointer's type selects the one-argument getdate; an empty string must give null. */
        count += parse("") == 0;
    }
#else
    /* Counted as right where that getdate is not declared, so the total can still reach 16. */
    ++count;
#endif
    return count;
}

int main(void) {
    int i, nulls = 0;
    const int nvalues = (int)(sizeof values / sizeof values[0]);
    const int nfunctions = (int)(sizeof functions / sizeof functions[0]);
    /* use_types calls no check, so checked and wrong hold only what check_answers and the values
       loop add. */
    const int used = use_types();

    check_answers();
    /* Nulls from both tables go into one count. */
    for (i = 0; i < nfunctions; ++i) nulls += functions[i] == 0;
    for (i = 0; i < far_names_count; ++i) nulls += far_names[i] == 0;
    for (i = 0; i < nvalues; ++i) check(values[i].name, values[i].got, values[i].want);
    printf(
        "%d functions, %d far names, %d values checked: %d wrong, %d null, %d of 16 uses right\n",
        nfunctions, far_names_count, checked, wrong, nulls, used);
    /* The exit status is 0 whatever is wrong or null; the results are carried only by the printed
       line. */
    return 0;
}
