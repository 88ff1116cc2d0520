/*
 * Exercises device marks that several instances share through one folder, first with two instances
 * in one process, then with a forked child that exits without cleaning up. A marked device reads
 * as taken to every instance, the marker included, until Unmark, UnmarkAll or the death of the
 * process that held it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/InUseLocks.h"

namespace {

// The counter gives each call a new folder within one run, ending in -0, then -1, so the tests do
// not see each other's marks or those in the default folder.
std::string MarkerFolder()
{
    static int next = 0;
    return InUseLocks::DefaultFolder() + "-" + std::to_string(next++);
}

TEST(InUseLocksTest, AMarkKeepsOtherCopiesOffTheDeviceUntilRemoved)
{
    const std::string folder = MarkerFolder();
    InUseLocks mine(folder);
    InUseLocks other(folder);  // a second copy of the program
    const std::string path = "/dev/hidraw3";

    EXPECT_TRUE(mine.IsFree(path));
    ASSERT_TRUE(mine.Mark(path));
    EXPECT_FALSE(mine.IsFree(path));
    EXPECT_FALSE(other.IsFree(path));
    EXPECT_FALSE(other.Mark(path));
    EXPECT_TRUE(other.IsFree("/dev/hidraw4"));

    mine.Unmark(path);
    EXPECT_TRUE(other.IsFree(path));
    ASSERT_TRUE(other.Mark(path));
    other.UnmarkAll();
    EXPECT_TRUE(mine.IsFree(path));
}

TEST(InUseLocksTest, AMarkOfACopyThatDiedIsGone)
{
    const std::string folder = MarkerFolder();
    const std::string path = "/dev/hidraw7";
    // Two pipes put the processes in step: the child reports its mark through the first, then
    // blocks on the second until the parent has seen the device taken.
    int marked[2];
    int looked[2];
    ASSERT_EQ(pipe(marked), 0);
    ASSERT_EQ(pipe(looked), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InUseLocks crashed(folder);
        const char ok = crashed.Mark(path) ? 1 : 0;
        [[maybe_unused]] ssize_t ignored = write(marked[1], &ok, 1);
        char wait;
        ignored = read(looked[0], &wait, 1);  // until the parent has looked
        _exit(0);  // no unmark, no destructor
    }
    char ok = 0;
    ASSERT_EQ(read(marked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    InUseLocks mine(folder);
    EXPECT_FALSE(mine.IsFree(path));
    ASSERT_EQ(write(looked[1], &ok, 1), 1);
    int status = 0;
    // Waiting for the child makes sure it is dead before IsFree is asked again.
    waitpid(child, &status, 0);
    for (int fd : {marked[0], marked[1], looked[0], looked[1]}) close(fd);
    EXPECT_TRUE(mine.IsFree(path));
}

}  // namespace
