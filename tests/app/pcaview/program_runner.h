// Runs the built pcaview as a user would from a shell: in a given working
// directory, with keys on its standard input (pcaview reads them from there
// when it draws in memory) and its standard output and error captured.
#ifndef TESTS_APP_PROGRAM_RUNNER_H
#define TESTS_APP_PROGRAM_RUNNER_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct Outcome {
    int status = -1; // the exit status; -1 when the program did not exit
    std::string err;
    std::string out;
};

inline std::string slurp(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// In a child process: runs pcaview with `args` in `dir`, drawing in memory
// (RIR20DRV=memory), standard input from `in`, standard error into
// err_file and standard output into out_file. Never returns.
[[noreturn]] inline void exec_pcaview(const std::filesystem::path &dir, int in,
                                      const std::filesystem::path &err_file,
                                      const std::vector<std::string> &args,
                                      const std::filesystem::path &out_file = "/dev/null") {
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || err < 0 || out < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("RIR20DRV", "memory", 1);
    std::vector<char *> argv{const_cast<char *>(PCAVIEW_BINARY)};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(PCAVIEW_BINARY, argv.data());
    _exit(127);
}

// Waits for the child to end and gives its exit status, standard error and
// standard output.
inline Outcome outcome_of(pid_t child, const std::filesystem::path &err_file,
                          const std::filesystem::path &out_file) {
    Outcome result;
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        result.status = WEXITSTATUS(wstatus);
    result.err = slurp(err_file);
    result.out = slurp(out_file);
    return result;
}

// Runs pcaview with `args` in `dir`, drawing in memory, with `keys` as its
// whole standard input. `scratch` holds the files of the input and of the
// captured output.
inline Outcome run_pcaview(const std::filesystem::path &dir, const std::filesystem::path &scratch,
                           const std::vector<std::string> &args, const std::string &keys = "") {
    const std::filesystem::path in_file = scratch / "stdin", err_file = scratch / "stderr",
                                out_file = scratch / "stdout";
    std::ofstream(in_file, std::ios::binary) << keys;
    const pid_t child = fork();
    if (child == 0) exec_pcaview(dir, open(in_file.c_str(), O_RDONLY), err_file, args, out_file);
    return outcome_of(child, err_file, out_file);
}

// The same with a pipe for standard input: `drive` is called with its
// writing end, to send keys as the test goes, and the pipe is closed (end
// of input) when it returns.
template <typename Drive>
Outcome run_pcaview_piped(const std::filesystem::path &dir, const std::filesystem::path &scratch,
                          const std::vector<std::string> &args, Drive drive) {
    const std::filesystem::path err_file = scratch / "stderr", out_file = scratch / "stdout";
    int keys[2];
    if (pipe(keys) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(keys[1]);
        exec_pcaview(dir, keys[0], err_file, args, out_file);
    }
    close(keys[0]);
    drive(keys[1]);
    close(keys[1]);
    return outcome_of(child, err_file, out_file);
}

#endif
