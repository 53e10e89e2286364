// Runs the built pcaview as a user would from a shell: in a given working
// directory, with keys on its standard input (pcaview reads them from there
// when it draws in memory) and its standard error captured.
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
};

inline std::string slurp(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs pcaview with `args` in `dir`, drawing in memory (RIR20DRV=memory),
// with `keys` as its whole standard input. `scratch` holds the files of the
// input and of the captured standard error.
inline Outcome run_pcaview(const std::filesystem::path &dir, const std::filesystem::path &scratch,
                           const std::vector<std::string> &args, const std::string &keys = "") {
    const std::filesystem::path in_file = scratch / "stdin", err_file = scratch / "stderr";
    std::ofstream(in_file, std::ios::binary) << keys;
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(in_file.c_str(), O_RDONLY);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_RDWR);
        if (in < 0 || err < 0 || null < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(null, 1);
        dup2(err, 2);
        setenv("RIR20DRV", "memory", 1);
        std::vector<char *> argv{const_cast<char *>(PCAVIEW_BINARY)};
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(PCAVIEW_BINARY, argv.data());
        _exit(127);
    }
    Outcome result;
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        result.status = WEXITSTATUS(wstatus);
    result.err = slurp(err_file);
    return result;
}

#endif
