/*
 * The classic additions of stdlib.h: random(n) stays below n and repeats
 * with the seed, randomize() reseeds, and itoa, ltoa and ultoa write in
 * any radix from 2 to 36. Prints what it found, one line each.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    int i, first[50], seen[10] = {0}, inside = 1, repeats = 1, kinds = 0;
    char buf[70];

    srand(7);
    for (i = 0; i < 50; ++i) {
        first[i] = random(10);
        if (first[i] < 0 || first[i] > 9)
            inside = 0;
        else
            seen[first[i]] = 1;
    }
    srand(7);
    for (i = 0; i < 50; ++i) repeats &= random(10) == first[i];
    for (i = 0; i < 10; ++i) kinds += seen[i];
    randomize();
    for (i = 0; i < 50; ++i) inside &= random(3) >= 0 && random(3) < 3;
    printf("random: inside %d, repeats %d, %d of 10 values, random(1) %d, random(0) %d\n", inside,
           repeats, kinds, random(1), random(0));

    printf("itoa: %s", itoa(-255, buf, 10));
    printf(" %s", itoa(255, buf, 16));
    printf(" %s", itoa(-1, buf, 16));
    printf(" %s", itoa(5, buf, 2));
    printf(" %s", itoa(35, buf, 36));
    printf(" [%s]\n", itoa(12, buf, 37));
    printf("ltoa: %s", ltoa(-2147483647L - 1, buf, 10));
    printf(" %s\n", ltoa(-8L, buf, 8));
    printf("ultoa: %s %s\n", ultoa(4294967295UL, buf, 10),
           strlen(ultoa(~0UL, buf, 2)) > 31 ? "wide" : "narrow");
    return 0;
}
