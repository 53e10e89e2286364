// replace_file: a complete file or none, and the old file's links and mode
// kept, whichever way (rename or in place) the file is written.
#include "sundry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "odd_targets.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int write_text(FILE *out, void *arg) {
    const char *text = static_cast<const char *>(arg);
    return std::fputs(text, out) < 0 ? -1 : 0;
}

// Writes half, then fails as a writer that runs out of data would.
int write_then_fail(FILE *out, void *) {
    std::fputs("half", out);
    return -1;
}

int replace(const fs::path &name, const char *text) {
    return replace_file(name.c_str(), write_text, const_cast<char *>(text));
}

std::vector<std::string> names_in(const fs::path &dir) {
    std::vector<std::string> all;
    for (const auto &e : fs::directory_iterator(dir)) all.push_back(e.path().filename());
    std::sort(all.begin(), all.end());
    return all;
}

class ReplaceFile : public ::testing::Test {
  protected:
    ScratchDir dir_{"replacefile_test_"};
    fs::path at(const char *name) const { return dir_ / name; }
    std::vector<std::string> names() const { return names_in(dir_.path()); }
};

TEST_F(ReplaceFile, NewFileFollowsTheUmaskAndAnOldOneKeepsItsMode) {
    const mode_t old_mask = umask(027);
    EXPECT_EQ(replace(at("new"), "one"), 0);
    umask(old_mask);
    EXPECT_EQ(slurp(at("new")), "one");
    EXPECT_EQ(fs::status(at("new")).permissions(), fs::perms(0640));
    chmod(at("new").c_str(), 0604);
    EXPECT_EQ(replace(at("new"), "two"), 0);
    EXPECT_EQ(slurp(at("new")), "two");
    EXPECT_EQ(fs::status(at("new")).permissions(), fs::perms(0604));
    EXPECT_EQ(names(), std::vector<std::string>{"new"});
}

// Through a symbolic link the target is rewritten and the link kept; with
// a second hard link both names show the new content.
TEST_F(ReplaceFile, LinksAreKept) {
    std::ofstream(at("target")) << "old";
    fs::create_symlink("target", at("link"));
    ASSERT_EQ(replace(at("link"), "via link"), 0);
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(slurp(at("target")), "via link");
    fs::create_hard_link(at("target"), at("hard"));
    ASSERT_EQ(replace(at("hard"), "both"), 0);
    EXPECT_EQ(slurp(at("target")), "both");
    EXPECT_EQ(fs::hard_link_count(at("hard")), 2u);
}

// A writer that fails leaves the old file whole and no temporary file, by
// rename and in place (a second hard link) alike; a new name is not made.
TEST_F(ReplaceFile, FailedWriteKeepsTheOldFile) {
    std::ofstream(at("old")) << "earlier";
    EXPECT_EQ(replace_file(at("old").c_str(), write_then_fail, nullptr), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(slurp(at("old")), "earlier");
    fs::create_hard_link(at("old"), at("other"));
    EXPECT_EQ(replace_file(at("old").c_str(), write_then_fail, nullptr), -1);
    EXPECT_EQ(slurp(at("other")), "earlier");
    EXPECT_EQ(replace_file(at("new").c_str(), write_then_fail, nullptr), -1);
    EXPECT_EQ(names(), (std::vector<std::string>{"old", "other"}));
}

int count_call(FILE *out, void *calls) {
    ++*static_cast<int *>(calls);
    return std::fputs("x", out) < 0 ? -1 : 0;
}

// What is not a regular file is refused before the writer runs: opening a
// FIFO for writing would wait for a reader that never comes.
TEST_F(ReplaceFile, RefusesWhatIsNotARegularFile) {
    int calls = 0;
    EXPECT_EQ(replace_file(at("no/such/dir").c_str(), count_call, &calls), -1);
    EXPECT_EQ(errno, ENOENT);
    for (const OddTarget &t : odd_targets) {
        SCOPED_TRACE(t.name);
        ScratchDir dir("replacefile_odd_");
        const fs::path target = dir / "out";
        ASSERT_TRUE(t.make(target));
        const fs::file_type type = fs::symlink_status(target).type();
        const std::vector<std::string> before = names_in(dir.path());
        errno = 0;
        EXPECT_EQ(replace_file(target.c_str(), count_call, &calls), -1);
        EXPECT_EQ(errno, t.error);
        EXPECT_EQ(fs::symlink_status(target).type(), type);
        EXPECT_EQ(names_in(dir.path()), before);
    }
    EXPECT_EQ(calls, 0);
}

// A file mounted over another (as a single file is bound into a container)
// cannot be renamed over: it is written in place, so the file under both
// names shows the new content, and no temporary file is left beside it.
TEST_F(ReplaceFile, AMountedFileIsWrittenInPlace) {
    std::ofstream(at("source")) << "earlier and longer";
    std::ofstream(at("target")) << "hidden";
    if (mount(at("source").c_str(), at("target").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount a file here: " << std::strerror(errno);
    struct Unmount {
        const fs::path &target;
        ~Unmount() { umount2(target.c_str(), MNT_DETACH); }
    };
    const fs::path target = at("target");
    const Unmount unmount{target};
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    ASSERT_EQ(replace(target, "new"), 0) << std::strerror(errno);
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(slurp(at("source")), "new");
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(names(), (std::vector<std::string>{"source", "target"}));
}

// Holding saves for good, on a thread with no save of its own running:
// holding again is harmless, and a save that thread starts fails at once
// rather than wait for itself. Run in a child, as the hold never ends.
TEST_F(ReplaceFile, HoldingThreadCannotSaveAnyMore) {
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        alarm(60); // a hold that waited for itself would hang the child
        replace_file_hold();
        replace_file_hold();
        errno = 0;
        const bool refused = replace(at("late"), "x") == -1 && errno == EDEADLK;
        _exit(refused && !fs::exists(at("late")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Replaces as an ordinary user (nobody, when the tests run as root):
// 0, -1, or 2 when the child could not run.
int replace_unprivileged(const fs::path &name, const char *text) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(replace(name, text) == 0 ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status) == 0 ? 0 : WEXITSTATUS(status) == 1 ? -1 : 2;
}

// A file the user may write in a directory that takes no new files is
// written in place; a file the user may not write stays as it was.
TEST_F(ReplaceFile, PermissionsOfTheFileAndItsDirectoryHold) {
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(at("closed"));
    std::ofstream(at("closed/f")) << "earlier and longer";
    std::ofstream(at("locked")) << "kept";
    ASSERT_EQ(chmod(at("closed/f").c_str(), 0600), 0);
    ASSERT_EQ(chmod(at("locked").c_str(), 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(at("closed/f").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(at("locked").c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(at("closed").c_str(), 0555), 0);
    const int closed_result = replace_unprivileged(at("closed/f"), "new");
    const int locked_result = replace_unprivileged(at("locked"), "x");
    chmod(at("closed").c_str(), 0755);
    EXPECT_EQ(closed_result, 0);
    EXPECT_EQ(slurp(at("closed/f")), "new");
    EXPECT_EQ(fs::status(at("closed/f")).permissions(), fs::perms(0600));
    EXPECT_EQ(locked_result, -1);
    EXPECT_EQ(slurp(at("locked")), "kept");
}

} // namespace
