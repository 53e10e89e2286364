/*
 * stdlib.h - the C library's stdlib.h, with the classic additions that old
 * programs call: random(n), randomize(), itoa, ltoa and ultoa.
 *
 * This header is installed beside graphics.h, so every program built with
 * the bgi compiler flags gets it in place of the system's, which it
 * includes first. The C library already has a random() of its own, with no
 * argument, giving a long from a sequence seeded by srandom. Both forms
 * work: in C, random is a macro that calls the C library's random() when
 * given no argument and the classic one, random(n), when given one; in C++
 * the classic form is an overload. So a program that calls random() and
 * srandom() behaves exactly as before, and a classic one gets its
 * 0 .. n-1. With GCC and Clang random(n) is an int and random() a long;
 * other C compilers see a long for both.
 *
 * The library's definitions are weak, so a program's own randomize, itoa,
 * ltoa or ultoa takes their place at link time. A program that defines a
 * function of its own called random, min or max, or wants none of this,
 * defines RIR_NO_CLASSIC_STDLIB before including it.
 *
 * This header is plain C (C90) so that old programs in C can include it.
 */
/* Quiet about include_next and the builtin under pedantic flags, as the
 * system header it stands for would be. */
#ifdef __GNUC__
#pragma GCC system_header
#endif
#include_next <stdlib.h>

#if !defined(RIR_CLASSIC_STDLIB_H) && !defined(RIR_NO_CLASSIC_STDLIB)
#define RIR_CLASSIC_STDLIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* A number from 0 to n-1 drawn from rand()'s sequence; 0 when n < 1. */
int __rir_random(int n);
/* Seeds rand() from the time of day. */
void randomize(void);
/* Write value in the radix (2 to 36, digits in lower case) to string and
 * give string; a radix outside that range gives an empty string. itoa and
 * ltoa write a minus sign for a negative value in radix 10 only; in other
 * radixes the value's bits are written as an unsigned number. */
char *__rir_itoa(int value, char *string, int radix);
char *__rir_ltoa(long value, char *string, int radix);
char *__rir_ultoa(unsigned long value, char *string, int radix);
#ifdef __cplusplus
char *itoa(int value, char *string, int radix);
char *ltoa(long value, char *string, int radix);
char *ultoa(unsigned long value, char *string, int radix);
#endif

#ifdef __cplusplus
}

/* C++ linkage even where a header includes this one inside extern "C". */
extern "C++" inline int random(int n) {
    return __rir_random(n);
}
#else
/* In C, itoa, ltoa and ultoa are macros that take the classic call, with
 * three arguments, to the library's and leave any other alone: a program
 * with a two-argument itoa of its own (the textbook one) declares, defines
 * and calls its own. So they are not declared under their own names. */
#define __RIR_FOURTH(a, b, c, name, ...) name
#define itoa(...) __RIR_FOURTH(__VA_ARGS__, __rir_itoa, itoa, itoa, ~)(__VA_ARGS__)
#define ltoa(...) __RIR_FOURTH(__VA_ARGS__, __rir_ltoa, ltoa, ltoa, ~)(__VA_ARGS__)
#define ultoa(...) __RIR_FOURTH(__VA_ARGS__, __rir_ultoa, ultoa, ultoa, ~)(__VA_ARGS__)

/* The larger and the smaller of two values, as macros (C only: C++ has
 * std::max and std::min). */
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif

/* The C library's, declared here too for compilers in strict mode, whose
 * stdlib.h leaves it out. */
long random(void);
/* An empty argument stringizes to "", of size 1: that is how the macro
 * tells random() from random(n); "n + 0" stays an expression when empty. */
#if defined(__GNUC__) || defined(__clang__)
#define random(n) __builtin_choose_expr(sizeof(#n) == 1, random(), __rir_random(n + 0))
#else
#define random(n) (sizeof(#n) == 1 ? random() : (long)__rir_random(n + 0))
#endif
#endif

#endif /* RIR_CLASSIC_STDLIB_H */
