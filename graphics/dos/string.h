/*
 * string.h - the C library's string.h, with the classic additions that old
 * programs call: case conversion in place (strupr, strlwr), comparison
 * without regard to case (stricmp, strcmpi, strnicmp, and memicmp of
 * mem.h), reversal in place (strrev) and filling (strset, strnset). Case is
 * that of the C locale's letters; other bytes are left as they are.
 *
 * Installed beside graphics.h, it stands in for the system's string.h in
 * every program built with the bgi compiler flags, and includes it first.
 * The additions are weak in the library, so a program's own strrev (say)
 * takes the library's place; a program whose own function of one of these
 * names has another type defines RIR_NO_CLASSIC_STDLIB before including it.
 *
 * This header is plain C (C90) so that old programs in C can include it.
 */
#ifdef __GNUC__
#pragma GCC system_header
#endif
#include_next <string.h>

#if !defined(RIR_CLASSIC_STRING_H) && !defined(RIR_NO_CLASSIC_STDLIB)
#define RIR_CLASSIC_STRING_H

#ifdef __cplusplus
extern "C" {
#endif

/* Each gives s. */
char *strupr(char *s);
char *strlwr(char *s);
char *strrev(char *s);
/* Every character of s, or of its first n, becomes ch. */
char *strset(char *s, int ch);
char *strnset(char *s, int ch, size_t n);

/* Compare as strcmp and strncmp do, with both sides in lower case. */
int stricmp(const char *s1, const char *s2);
int strcmpi(const char *s1, const char *s2);
int strnicmp(const char *s1, const char *s2, size_t n);
int memicmp(const void *s1, const void *s2, size_t n);

#ifdef __cplusplus
}
#endif

#endif /* RIR_CLASSIC_STRING_H */
