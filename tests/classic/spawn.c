/*
 * process.h: a program started and waited for gives its exit status, one
 * found through PATH too, one that cannot start gives -1, and P_NOWAIT
 * gives a process id.
 */
#include <process.h>
#include <stdio.h>
#include <sys/wait.h>

int main(void) {
    char *argv[] = {"sh", "-c", "exit 3", NULL};
    int waited = spawnv(P_WAIT, "/bin/sh", argv);
    int listed = spawnl(P_WAIT, "/bin/sh", "sh", "-c", "exit 4", (char *)NULL);
    int found = spawnlp(P_WAIT, "sh", "sh", "-c", "exit 5", (char *)NULL);
    int missing = spawnl(P_WAIT, "/nonexistent/program", "program", (char *)NULL);
    int pid = spawnvp(P_NOWAIT, "sh", argv), status = 0;

    waitpid(pid, &status, 0);
    printf("spawn: %d %d %d %d, nowait %s %d, pid %s\n", waited, listed, found, missing,
           pid > 0 ? "started" : "failed", WEXITSTATUS(status), getpid() > 0 ? "yes" : "no");
    return 0;
}
