/*
 * The console's line and field input: a name read with cgets into a
 * buffer of 6 (five characters, Backspace editing), two numbers with
 * cscanf (whose ending Return is left for getch), a key pushed back with
 * ungetch, and a password with getpass. The last line reports them.
 */
#include <conio.h>
#include <stdio.h>

int main(void) {
    char name[8];
    char *typed, *password;
    int n = 0, m = 0, fields, after, waiting, pushed, again, back;

    name[0] = 6;
    cputs("Name: ");
    typed = cgets(name);
    cputs("\r\nNumbers: ");
    fields = cscanf("%d %d", &n, &m);
    after = getch();
    pushed = ungetch('x');
    again = ungetch('y');
    waiting = kbhit();
    back = getch();
    password = getpass("\r\nPassword: ");
    printf("name [%s] %d, fields %d: %d %d, then %d, ungetch %d %d, waiting %d, back %c, "
           "password [%s]\n",
           typed, name[1], fields, n, m, after, pushed, again, waiting, back, password);
    return 0;
}
