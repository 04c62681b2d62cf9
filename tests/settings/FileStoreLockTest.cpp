// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>

namespace lm {
namespace {

// Another copy's hold on the lock: flock conflicts between two open descriptions of the
// directory even in one process.
FileDescriptor holdLock(const test::TempDir& dir) {
    FileDescriptor held(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (held.valid() && ::flock(held.get(), LOCK_EX | LOCK_NB) != 0) held = FileDescriptor();
    return held;
}

bool lockIsFree(const test::TempDir& dir) {
    const FileDescriptor probe(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return probe.valid() && ::flock(probe.get(), LOCK_EX | LOCK_NB) == 0;
}

TEST(FileStoreLock, AHeldLockIsWaitedForThenTakenOrGivenUp) {
    constexpr long kSecond = 1'000'000'000;
    struct Case {
        const char* name;
        bool heldAtFirst;
        std::optional<int> releasedInPause;  // empty: never released
        bool taken;
        int pauses;
        long long waitedNanoseconds;
    };
    const Case cases[] = {
        {"free", false, std::nullopt, true, 0, 0},
        {"released during the third wait", true, 3, true, 3, 15'000'000},
        {"held throughout", true, std::nullopt, false, 400, 2 * kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.file("linkmeter.INI");
        FileDescriptor other = c.heldAtFirst ? holdLock(dir) : FileDescriptor();
        ASSERT_EQ(other.valid(), c.heldAtFirst);

        FileStore store;
        int pauses = 0;
        long long waited = 0;
        store.setPauseFunction([&](long nanoseconds) {
            ++pauses;
            waited += nanoseconds;
            if (c.releasedInPause && pauses == *c.releasedInPause) other = FileDescriptor();
        });
        const FileDescriptor lock = store.lock(path);

        EXPECT_EQ(lock.valid(), c.taken);
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(waited, c.waitedNanoseconds);
        // A lock that is taken keeps every other copy out until it is closed.
        if (c.taken) {
            EXPECT_FALSE(lockIsFree(dir));
        }
    }
}

// The per-user directory is made by the first save into it, after the lock was tried.
TEST(FileStoreLock, ADirectoryNotMadeYetIsNotWaitedFor) {
    test::TempDir dir;
    FileStore store;
    int pauses = 0;
    store.setPauseFunction([&](long) { ++pauses; });
    EXPECT_FALSE(store.lock(dir.file("gone/linkmeter.INI")).valid());
    EXPECT_EQ(pauses, 0);
}

}  // namespace
}  // namespace lm
