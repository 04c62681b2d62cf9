// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace lm::test {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as a user who may write `home` but not the directory `app`
// (both below `dir`), and expects it to end with no failed check. Running as root, the child
// drops to uid 65534, which owns `home`; otherwise it stays this user and `app` loses its
// write right. The child's failures go to its error output, which the parent shows.
inline void runWhereAppCannotBeWritten(const TempDir& dir, const std::string& app, const std::string& home,
                                       const std::function<void()>& body) {
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
    } else {
        fs::permissions(app, fs::perms::owner_read | fs::perms::owner_exec);
    }

    EXPECT_EXIT(
        {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(app, fs::perms::owner_all);
}

// Runs `body` as another user than root in a child process, which owns `dir` and everything in
// it then, and expects it to end with no failed check; false, and nothing run, where the test
// does not run as root.
inline bool runAsAnotherUser(const TempDir& dir, const std::function<void()>& body) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) return false;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(dir.path())) {
        if (::lchown(item.path().c_str(), kNobody, kNobody) != 0) return false;
    }
    if (::chown(dir.path().c_str(), kNobody, kNobody) != 0) return false;
    EXPECT_EXIT(
        {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(2);
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    return true;
}

}  // namespace lm::test
