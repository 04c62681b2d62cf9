// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/RecordAppend.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

ssize_t halfWritten(int fd, const void* data, std::size_t size) { return ::write(fd, data, size / 2); }

int writeCalls = 0;
ssize_t countedWrite(int fd, const void* data, std::size_t size) {
    ++writeCalls;
    return ::write(fd, data, size);
}

TEST(RecordAppend, CreatesThenAppendsEachRecordWithOneWrite) {
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    writeCalls = 0;
    EXPECT_EQ(appendRecord(path, "first\n", countedWrite), "");
    EXPECT_EQ(appendRecord(path, "second\n", countedWrite), "");
    EXPECT_EQ(writeCalls, 2);
    EXPECT_EQ(test::readBytes(path), "first\nsecond\n");

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the log is the user's alone";
}

TEST(RecordAppend, AppendsAfterWhatAnotherWriterAdded) {
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    ASSERT_EQ(appendRecord(path, "mine\n", ::write), "");
    {
        std::ofstream other(path, std::ios::binary | std::ios::app);
        other << "theirs\n";
    }
    ASSERT_EQ(appendRecord(path, "mine again\n", ::write), "");
    EXPECT_EQ(test::readBytes(path), "mine\ntheirs\nmine again\n");
}

TEST(RecordAppend, FailuresAreReportedAndLeaveOtherFilesAlone) {
    test::TempDir dir;
    // A directory that does not exist cannot be created into, whatever the user's rights.
    const std::string missingDir = dir.file("gone/XOQ20.LOG");
    EXPECT_NE(appendRecord(missingDir, "lost\n", ::write).find("Cannot open " + missingDir), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missingDir));

    const std::string path = dir.file("XOQ20.LOG");
    EXPECT_NE(appendRecord(path, "lost\n", diskFull).find("Cannot write to"), std::string::npos);
    EXPECT_NE(
        appendRecord(path, "0123456789\n", halfWritten).find("Only 5 of 11 bytes reached " + path), std::string::npos);
}

// A disk that fills up in the middle of a record: the front of it must not stay behind, or
// the next record would continue the broken line.
TEST(RecordAppend, AShortWriteLeavesNoPartOfTheRecord) {
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    ASSERT_EQ(appendRecord(path, "first\n", ::write), "");
    EXPECT_NE(
        appendRecord(path, "0123456789\n", halfWritten).find("Only 5 of 11 bytes reached " + path), std::string::npos);
    ASSERT_EQ(appendRecord(path, "third\n", ::write), "");
    EXPECT_EQ(test::readBytes(path), "first\nthird\n");
}

TEST(RecordAppend, AFullDeviceLosesTheRecord) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    EXPECT_NE(appendRecord("/dev/full", "lost\n", ::write).find("Cannot write to /dev/full"), std::string::npos);
}

// A link whose target does not exist yet would let whoever made it choose a file for the
// program to create.
TEST(RecordAppend, NoFileIsCreatedThroughADanglingLink) {
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    const std::string target = dir.file("chosen-by-the-link");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    const std::string failure = appendRecord(path, "lost\n", ::write);
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Run as root (reading /dev/port needs it), another user's link must not point the appends at a
// file of root's: only links root owns are followed.
TEST(RecordAppend, AsRootALinkOfAnotherUserIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    const std::string target = dir.write("system-file", "keep\n");
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(appendRecord(path, "through root's own link\n", ::write), "");
    EXPECT_EQ(test::readBytes(target), "keep\nthrough root's own link\n");

    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
    const std::string failure = appendRecord(path, "lost\n", ::write);
    EXPECT_NE(failure.find(path), std::string::npos) << failure;
    EXPECT_NE(failure.find("65534"), std::string::npos) << failure;
    EXPECT_EQ(test::readBytes(target), "keep\nthrough root's own link\n");
}

// The same holds for every link on the way: a folder above the log, and a link that root's own
// link leads through.
TEST(RecordAppend, AsRootNoLinkOfAnotherUserIsFollowedAnywhereOnThePath) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
    test::TempDir dir;
    const std::string system = dir.file("system");
    ASSERT_EQ(::mkdir(system.c_str(), 0700), 0);
    const std::string rootsFolder = dir.file("roots-folder");
    ASSERT_EQ(::symlink(system.c_str(), rootsFolder.c_str()), 0);
    const std::string theirFolder = dir.file("their-folder");
    ASSERT_EQ(::symlink(system.c_str(), theirFolder.c_str()), 0);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::lchown(theirFolder.c_str(), kNobody, kNobody), 0);
    // Root's link, relative, to their link.
    const std::string rootsToTheirs = dir.file("roots-to-theirs");
    ASSERT_EQ(::symlink("their-folder/XOQ20.LOG", rootsToTheirs.c_str()), 0);

    ASSERT_EQ(appendRecord(rootsFolder + "/XOQ20.LOG", "through root's folder\n", ::write), "");
    const std::string throughParent = dir.file("roots-folder/../their-folder/x");
    for (const std::string& path : {theirFolder + "/XOQ20.LOG", rootsToTheirs, throughParent}) {
        const std::string failure = appendRecord(path, "lost\n", ::write);
        EXPECT_NE(failure.find(path), std::string::npos) << failure;
        EXPECT_NE(failure.find("65534"), std::string::npos) << failure;
    }
    EXPECT_EQ(test::readBytes(system + "/XOQ20.LOG"), "through root's folder\n");
    EXPECT_FALSE(std::filesystem::exists(system + "/x"));
}

// A FIFO would hold the program in open() until something reads it.
TEST(RecordAppend, AFifoWithoutAReaderDoesNotWait) {
    test::TempDir dir;
    const std::string path = dir.file("XOQ20.LOG");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ::alarm(10);  // ends the test binary instead of hanging it if the open waits
    EXPECT_NE(appendRecord(path, "lost\n", ::write).find("Cannot open " + path), std::string::npos);
    ::alarm(0);
}

}  // namespace
}  // namespace lm
