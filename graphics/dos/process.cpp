/*
 * Starting programs the classic way, on posix_spawn and waitpid: the child
 * gets the caller's environment and open files.
 */
#include "process.h"

#include <cerrno>
#include <cstdarg>
#include <new>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Handing environ to posix_spawn is what gives the child the caller's environment.
extern char **environ;

namespace {

int spawn(int mode, bool search, const char *path, char *const argv[]) {
    // exec returns only when it fails, so P_OVERLAY gives -1 or nothing.
    if (mode == P_OVERLAY) return search ? execvp(path, argv) : execv(path, argv);
    if (mode != P_WAIT && mode != P_NOWAIT) {
        errno = EINVAL;
        return -1;
    }
    pid_t pid;
    // posix_spawn reports its error as the return value, not in errno, so it is copied there.
    const int error = search ? posix_spawnp(&pid, path, nullptr, nullptr, argv, environ)
                             : posix_spawn(&pid, path, nullptr, nullptr, argv, environ);
    if (error != 0) {
        errno = error;
        return -1;
    }
    if (mode == P_NOWAIT) return pid;
    int status;
    // A wait interrupted by a signal is retried; any other failure gives -1.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal gives -1, not a status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int spawn_list(int mode, bool search, const char *path, const char *arg0, va_list args) {
    try {
        // The null pointer that ends the list is pushed too, so argv.data() is a null-terminated
        // array.
        std::vector<char *> argv{const_cast<char *>(arg0)};
        while (argv.back()) argv.push_back(va_arg(args, char *));
        return spawn(mode, search, path, argv.data());
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

} // namespace

extern "C" {

int spawnv(int mode, const char *path, char *const argv[]) {
    return spawn(mode, false, path, argv);
}

int spawnvp(int mode, const char *path, char *const argv[]) {
    return spawn(mode, true, path, argv);
}

int spawnl(int mode, const char *path, const char *arg0, ...) {
    va_list args;
    // The va_list is opened and closed here in the variadic function; spawn_list only reads from
    // it.
    va_start(args, arg0);
    const int result = spawn_list(mode, false, path, arg0, args);
    va_end(args);
    return result;
}

int spawnlp(int mode, const char *path, const char *arg0, ...) {
    va_list args;
    va_start(args, arg0);
    const int result = spawn_list(mode, true, path, arg0, args);
    va_end(args);
    return result;
}

} // extern "C"
