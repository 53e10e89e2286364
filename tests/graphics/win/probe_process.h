// Runs the key probe (or any program) as a child process with a chosen
// standard input and environment, and reads its standard output line by line
// as it comes, so that a test can wait for what the program says.
#ifndef TESTS_PROBE_PROCESS_H
#define TESTS_PROBE_PROCESS_H

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class ProbeProcess {
  public:
    // stdin_fd is dup'ed onto the child's standard input; env entries are
    // NAME=value to set or NAME alone to unset.
    ProbeProcess(const std::vector<std::string> &args, int stdin_fd,
                 const std::vector<std::string> &env, const std::string &dir = ".") {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(stdin_fd, 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]);
            close(err[0]);
            for (const std::string &e : env) {
                const size_t eq = e.find('=');
                if (eq == std::string::npos)
                    unsetenv(e.c_str());
                else
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            if (chdir(dir.c_str()) != 0) _exit(126);
            std::vector<char *> argv;
            for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~ProbeProcess() {
        if (pid_ > 0 && status_ < -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    ProbeProcess(const ProbeProcess &) = delete;
    ProbeProcess &operator=(const ProbeProcess &) = delete;

    pid_t pid() const { return pid_; }

    // Waits up to `seconds` for a line of standard output that contains
    // `text`; true when it came. Lines before it are passed over.
    bool wait_for_line(const std::string &text, int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            for (size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
                const std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                lines_.push_back(line);
                if (line.find(text) != std::string::npos) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !read_some(out_, buffer_, static_cast<int>(left.count())))
                return false;
        }
    }

    // Waits for the end of the program; its exit status, or -1 when it did
    // not end normally within `seconds`.
    int wait_exit(int seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string ignored;
        while (status_ < -1) {
            int wstatus;
            if (waitpid(pid_, &wstatus, WNOHANG) == pid_) {
                status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
                signalled_ = WIFSIGNALED(wstatus);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            // The program may be blocked writing: keep its output flowing.
            read_some(out_, buffer_, 10);
            read_some(err_, error_, 0);
        }
        while (read_some(out_, buffer_, 0)) {
        }
        while (read_some(err_, error_, 0)) {
        }
        return status_;
    }

    bool signalled() const { return signalled_; }
    // Every line of standard output (after wait_exit or the waits so far).
    std::vector<std::string> lines() {
        wait_for_line("\x01", 0);
        return lines_;
    }
    const std::string &error() const { return error_; }

  private:
    // Appends what fd has within ms; false at its end or on a timeout.
    static bool read_some(int fd, std::string &to, int ms) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) return false;
        to.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    int status_ = -2;
    bool signalled_ = false;
    std::string buffer_, error_;
    std::vector<std::string> lines_;
};

#endif
