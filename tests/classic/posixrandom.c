/*
 * A POSIX program, not a classic one: random() without an argument and
 * srandom, from the C library's stdlib.h. Built with the bgi flags it must
 * print what it prints without them.
 */
#include <stdio.h>
#include <stdlib.h>

int main(void) {
    long r;
    int i;

    srandom(1);
    for (i = 0; i < 5; ++i) {
        r = random();
        printf("%ld\n", r);
    }
    return 0;
}
