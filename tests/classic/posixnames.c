/*
 * A POSIX program, not a classic one, that touches the headers the bgi
 * flags put in place of the system's (stdlib.h, string.h) with names of
 * its own and the C library's: a two-argument itoa, strcasecmp, strdup,
 * strtol. Built with the bgi flags it must print what it prints without
 * them.
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <time.h>

static void itoa(int n, char *s) {
    sprintf(s, "<%d>", n);
}

int main(void) {
    char number[16];
    char *copy = strdup("Mixed Case");
    struct tm *parsed;
    itoa(42, number);
    parsed = getdate("not a date");
    printf("%s %d %ld %s %d\n", number, strcasecmp(copy, "MIXED CASE"), strtol("0x1f", NULL, 16),
           strstr(copy, "Case"), parsed == NULL);
    free(copy);
    return 0;
}
