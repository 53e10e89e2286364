// The classic low-level file calls of io.h on a scratch file: length,
// position, end of file, size changes and the text/binary mode.
#include "io.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ClassicIo, LengthPositionAndEndFollowTheDescriptor) {
    ScratchDir dir("classicio");
    const int fd = open((dir / "f").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(filelength(fd), 0);
    EXPECT_EQ(eof(fd), 1);
    ASSERT_EQ(write(fd, "hello", 5), 5);
    EXPECT_EQ(filelength(fd), 5);
    EXPECT_EQ(tell(fd), 5);
    EXPECT_EQ(eof(fd), 1);
    lseek(fd, 2, SEEK_SET);
    EXPECT_EQ(tell(fd), 2);
    EXPECT_EQ(eof(fd), 0);
    EXPECT_EQ(chsize(fd, 9), 0);
    EXPECT_EQ(filelength(fd), 9);
    EXPECT_EQ(chsize(fd, 1), 0);
    EXPECT_EQ(eof(fd), 1);
    EXPECT_EQ(setmode(fd, O_TEXT), O_BINARY);
    EXPECT_EQ(setmode(fd, 3), -1);
    close(fd);

    EXPECT_EQ(filelength(fd), -1);
    EXPECT_EQ(eof(fd), -1);
    EXPECT_EQ(tell(fd), -1);
    errno = 0;
    EXPECT_EQ(setmode(fd, O_BINARY), -1);
    EXPECT_EQ(errno, EINVAL);
}

} // namespace
