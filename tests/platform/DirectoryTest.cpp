// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Directory.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

// Checks the helpers that split paths, list a directory, create nested directories and remove
// files. The path cases are pure text; the others act on real entries in a temporary directory of
// each test's own.
TEST(Directory, PathParts) {
    const struct {
        const char* path;
        const char* directory;
        const char* name;
        const char* beside;  // "X" beside it
    } cases[] = {
        {"linkmeter.INI", ".", "linkmeter.INI", "X"},
        {"/linkmeter.INI", "/", "linkmeter.INI", "/X"},
        {"/home/u/.config/linkmeter/linkmeter.INI", "/home/u/.config/linkmeter", "linkmeter.INI",
         "/home/u/.config/linkmeter/X"},
        {"bin/linkmeter.INI", "bin", "linkmeter.INI", "bin/X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
        // A bare name has the directory ".", yet its neighbour is plain "X" rather than "./X", and
        // in the root it is "/X" rather than "//X".
        EXPECT_EQ(besideOf(c.path, "X"), c.beside) << c.path;
    }
}

// Only regular files are listed: no directory, FIFO, or link, even one to a regular file.
TEST(Directory, ListsTheRegularFilesAlone) {
    const test::TempDir dir;
    dir.write("a.journal", "x");
    dir.write(".b.tmp", "");
    // Neither sub nor the c within it may show up: the listing does not descend.
    dir.write("sub/c", "x");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(dir.file("a.journal").c_str(), dir.file("link.journal").c_str()), 0);
    std::vector<std::string> names = regularFilesIn(dir.path().string());
    // Directory entries come in no promised order, so they are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".b.tmp", "a.journal"}));
    EXPECT_TRUE(regularFilesIn(dir.file("missing")).empty());
}

TEST(Directory, MakesTheMissingDirectoriesAndRemovesFiles) {
    const test::TempDir dir;
    // Three levels are missing here, so a single mkdir would fail.
    const std::string nested = dir.file("config/linkmeter/deeper");
    EXPECT_TRUE(makeDirectories(nested));
    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(makeDirectories(nested)) << "an existing directory is fine";
    const std::string file = dir.write("plain", "x");
    EXPECT_FALSE(makeDirectories(file)) << "a file is in the way";
    // A regular file cannot serve as a parent directory.
    EXPECT_FALSE(makeDirectories(file + "/below"));

    EXPECT_TRUE(removeSynced(file));
    EXPECT_NE(::access(file.c_str(), F_OK), 0);
    EXPECT_FALSE(removeSynced(file)) << "nothing left to remove";
}

}  // namespace
}  // namespace lm
