/*
 * dos.h - the calls of the DOS header that graphics programs use: pausing,
 * the speaker, and software interrupts. The speaker plays through the
 * sound device where there is one.
 *
 * int86 answers the services that classic programs call, from the window
 * and the system:
 *   0x33 mouse: ax 0 reset (ax 0xFFFF, bx 2 buttons; the pointer goes to
 *        0,0), 1 show and 2 hide (no cursor is drawn), 3 position and
 *        buttons (bx buttons, cx x, dx y), 4 set position (cx, dx), 7 and 8
 *        horizontal and vertical range (cx to dx). The window's pointer
 *        while a window is open; without one a mouse that stays where it
 *        was put, with no buttons held.
 *   0x21 ah 0x2A date (cx year, dh month, dl day, al weekday from 0 for
 *        Sunday), ah 0x2C time (ch hour, cl minute, dh second, dl
 *        hundredths). intdos calls these.
 *   0x16 keyboard: ah 0 reads a key (al its character, ah its scan code; a
 *        key without a character gives al 0 and ah getch's code), ah 1 has
 *        the zero flag clear when a key is waiting, leaving it waiting, with
 *        ax 0 rather than the key, ah 2 gives the shift state in al. These
 *        share getch and kbhit's keys.
 *   0x10 ah 2 places the text cursor at row dh, column dl, from 0, as
 *        gotoxy does.
 * Any other service leaves the registers as they were and sets the carry
 * flag. The segment registers of int86x pass through unchanged.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_DOS_H
#define RIR_DOS_H

#include "dosports.h"
#include "dosvectors.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The registers, as 16-bit words or their byte halves; flags has the carry
 * (bit 0) and zero (bit 6) flags, cflag the carry alone. */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
struct BYTEREGS {
    unsigned char ah, al, bh, bl, ch, cl, dh, dl;
};
#else
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
#endif
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};
struct SREGS {
    unsigned short es, cs, ss, ds;
};

/* Calls the service, reading inregs and writing outregs (which may be the
 * same); gives outregs' ax. */
int int86(int intno, union REGS *inregs, union REGS *outregs);
int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
/* int86 of 0x21. */
int intdos(union REGS *inregs, union REGS *outregs);

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Sounds the speaker at this frequency in hertz, a square wave, until
 * nosound; 0, and frequencies above 22050 that no one heard, are silence.
 * Silent without a display or SDL_AUDIODRIVER, or with no sound device. */
void sound(unsigned frequency);
/* Silences the speaker. */
void nosound(void);

#ifdef __cplusplus
}
#endif

/* ---- dates and times, registers, memory, disks ---------------------------
 *
 * The clock is read, never set: setdate, settime, _dos_setdate and
 * _dos_settime change nothing (the _dos_ forms give nonzero, with errno
 * EPERM), nor do absread and abswrite (-1, errno EPERM), and keep returns
 * to its caller, having nothing to stay resident in.
 *
 * Far pointers: the first megabyte of the classic machine is memory of this
 * library, zeroed at start, which MK_FP, peek and poke reach by segment and
 * offset; its BIOS data area (segment 0x40) shows the timer's ticks since
 * midnight (0x6C), the shift state (0x17), the equipment word (0x10), the
 * memory size (0x13), text mode 3 (0x49) of 80 columns (0x4A) and 25 rows
 * (0x84), brought up to date by every MK_FP, peek and peekb of segment 0x40.
 * FP_SEG and FP_OFF of a pointer into it give its segment and an offset
 * below 16; of any other pointer, its offset in a 64 KiB window of the
 * program's memory and a segment from 0x1000 up that MK_FP takes back to
 * that window, so movedata(FP_SEG(p), FP_OFF(p), ...) copies from p.
 */
#ifndef __cplusplus
#if defined(_GNU_SOURCE) || defined(_XOPEN_SOURCE) || defined(_XOPEN_SOURCE_EXTENDED)
/* The C library's own getdate must be declared before ours is defined. */
#include <time.h>
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Qualifiers of the segmented machine; every pointer here is near. */
#define far
#define near
#define huge
#define _far
#define _near
#define _huge

struct date {
    int da_year; /* all four digits */
    char da_day; /* 1 to 31 */
    char da_mon; /* 1 to 12 */
};
struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund; /* hundredths */
    unsigned char ti_sec;
};
void __rir_getdate(struct date *datep);
void setdate(struct date *datep);
void gettime(struct time *timep);
void settime(struct time *timep);
/* Local time, as mktime and localtime take it. */
long dostounix(struct date *d, struct time *t);
void unixtodos(long time, struct date *d, struct time *t);

struct dosdate_t {
    unsigned char day, month;
    unsigned int year;
    unsigned char dayofweek; /* 0 Sunday */
};
struct dostime_t {
    unsigned char hour, minute, second, hsecond;
};
void _dos_getdate(struct dosdate_t *datep);
unsigned _dos_setdate(struct dosdate_t *datep);
void _dos_gettime(struct dostime_t *timep);
unsigned _dos_settime(struct dostime_t *timep);

/* The POSIX call, declared as the C library declares it. In C it first
 * shows the console's text, as delay does (a macro: C++ keeps the C
 * library's own). */
unsigned int sleep(unsigned int seconds);
#ifndef __cplusplus
unsigned int __rir_sleep(unsigned int seconds);
#define sleep __rir_sleep
#endif

/* int86 with every register the classic way: the ds and es of struct
 * REGPACK pass through, the flags come back. */
struct REGPACK {
    unsigned r_ax, r_bx, r_cx, r_dx;
    unsigned r_bp, r_si, r_di, r_ds, r_es, r_flags;
};
void intr(int intno, struct REGPACK *preg);
int intdosx(union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
/* All segment registers read 0. */
void segread(struct SREGS *segp);
/* The pseudo-registers: geninterrupt calls the service with these and
 * leaves its answer in them. */
extern union REGS __rir_pseudo_regs;
extern struct SREGS __rir_pseudo_sregs;
#define _AX (__rir_pseudo_regs.x.ax)
#define _BX (__rir_pseudo_regs.x.bx)
#define _CX (__rir_pseudo_regs.x.cx)
#define _DX (__rir_pseudo_regs.x.dx)
#define _SI (__rir_pseudo_regs.x.si)
#define _DI (__rir_pseudo_regs.x.di)
#define _FLAGS (__rir_pseudo_regs.x.flags)
#define _AL (__rir_pseudo_regs.h.al)
#define _AH (__rir_pseudo_regs.h.ah)
#define _BL (__rir_pseudo_regs.h.bl)
#define _BH (__rir_pseudo_regs.h.bh)
#define _CL (__rir_pseudo_regs.h.cl)
#define _CH (__rir_pseudo_regs.h.ch)
#define _DL (__rir_pseudo_regs.h.dl)
#define _DH (__rir_pseudo_regs.h.dh)
#define _ES (__rir_pseudo_sregs.es)
#define _DS (__rir_pseudo_sregs.ds)
#define _CS (__rir_pseudo_sregs.cs)
#define _SS (__rir_pseudo_sregs.ss)
void geninterrupt(int intno);

void *__rir_mk_fp(unsigned segment, unsigned offset);
unsigned __rir_fp_seg(const volatile void *p);
unsigned __rir_fp_off(const volatile void *p);
#define MK_FP(seg, ofs) (__rir_mk_fp((unsigned)(seg), (unsigned)(ofs)))
#define FP_SEG(fp) (__rir_fp_seg((const volatile void *)(fp)))
#define FP_OFF(fp) (__rir_fp_off((const volatile void *)(fp)))
/* The 16-bit word or the byte at segment:offset. */
int peek(unsigned segment, unsigned offset);
char peekb(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, int value);
void pokeb(unsigned segment, unsigned offset, char value);

/* Drive 0 is the current one, 1 A:, 2 B:, 3 C:, ...; the working folder's
 * file system is the current drive, C:. Another drive gives df_sclus
 * 0xFFFF, as an absent one did. */
struct dfree {
    unsigned df_avail; /* free clusters */
    unsigned df_total;
    unsigned df_bsec;  /* bytes per sector */
    unsigned df_sclus; /* sectors per cluster */
};
void getdfree(unsigned char drive, struct dfree *dtable);
struct diskfree_t {
    unsigned total_clusters, avail_clusters, sectors_per_cluster, bytes_per_sector;
};
/* 0, or nonzero with errno EINVAL for a drive there is not. */
unsigned _dos_getdiskfree(unsigned char drive, struct diskfree_t *dtable);
/* The current drive is always 3 (C:); setting one changes nothing and
 * gives 3 drives. */
void _dos_getdrive(unsigned *drivep);
void _dos_setdrive(unsigned drive, unsigned *ndrives);

int absread(int drive, int nsects, long lsect, void *buffer);
int abswrite(int drive, int nsects, long lsect, void *buffer);
void keep(unsigned char status, unsigned size);

/* File calls on POSIX descriptors; 0 or the errno value. */
unsigned _dos_open(const char *path, unsigned oflags, int *handlep);
unsigned _dos_creat(const char *path, unsigned attrib, int *handlep);
unsigned _dos_creatnew(const char *path, unsigned attrib, int *handlep);
unsigned _dos_close(int handle);
unsigned _dos_read(int handle, void *buf, unsigned len, unsigned *nread);
unsigned _dos_write(int handle, const void *buf, unsigned len, unsigned *nwritten);
unsigned _dos_getfileattr(const char *path, unsigned *attribp);
/* findfirst and findnext of dir.h (see there) in the record of dos.h. */
struct find_t {
    char reserved[1025]; /* the search asked for */
    char attrib;
    unsigned wr_time;
    unsigned wr_date;
    long size;
    char name[512];
};
unsigned _dos_findfirst(const char *path, unsigned attrib, struct find_t *finfo);
unsigned _dos_findnext(struct find_t *finfo);

#ifdef __cplusplus
}

/* C++ linkage beside the C library's getdate(const char *). */
extern "C++" inline void getdate(struct date *datep) {
    __rir_getdate(datep);
}
#elif defined(__USE_XOPEN_EXTENDED) && defined(__GNUC__)
/* The C library's getdate(const char *) is declared too: the argument's
 * type picks one. */
#define getdate(d)                                                                                 \
    __builtin_choose_expr(__builtin_types_compatible_p(__typeof__(d), struct date *),              \
                          __rir_getdate((struct date *)(void *)(d)),                               \
                          getdate((const char *)(const void *)(d)))
#else
#define getdate(d) __rir_getdate(d)
#endif

#endif /* RIR_DOS_H */
