/*
 * A POSIX program of the C library's message catalogue: built with the bgi
 * flags it must still get the C library's gettext, not conio's.
 */
#include <libintl.h>
#include <stdio.h>

int main(void) {
    printf("%s\n", gettext("untranslated"));
    return 0;
}
