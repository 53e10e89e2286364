/*
 * A program with the textbook itoa of its own, two arguments and no
 * result, that also calls the classic randomize and random(n): its own
 * itoa is declared, defined and called, and the library's classic calls
 * are still there.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void itoa(int n, char s[]);

static void reverse(char s[]) {
    int c, i, j;
    for (i = 0, j = (int)strlen(s) - 1; i < j; i++, j--) {
        c = s[i];
        s[i] = s[j];
        s[j] = c;
    }
}

void itoa(int n, char s[]) {
    int i = 0, sign = n;
    if (sign < 0) n = -n;
    do s[i++] = (char)(n % 10 + '0');
    while ((n /= 10) > 0);
    if (sign < 0) s[i++] = '-';
    s[i] = '\0';
    reverse(s);
}

int main(void) {
    char s[20];
    int i, inside = 1;
    randomize();
    for (i = 0; i < 100; ++i) inside &= random(6) >= 0 && random(6) < 6;
    itoa(-409, s);
    printf("own itoa %s, random(6) inside %d\n", s, inside);
    return 0;
}
