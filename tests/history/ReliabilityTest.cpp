// SPDX-License-Identifier: GPL-3.0-or-later
// The history on real files under real failures: two processes on one file, SIGKILL in the
// middle of writes, a full disk, a file that cannot be written, a damaged file.
#include "history/HistoryCommand.h"
#include "history/HistoryReader.h"
#include "history/HistoryWriter.h"
#include "history/LogImport.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/AsUnprivilegedUser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm {
namespace {

using test::queryText;
using test::sessionAt;
using test::utcMs;

SessionRow numbered(const std::string& prefix, int n) {
    return sessionAt(prefix + std::to_string(n), utcMs(2024, 1, 1) + n * 3600000LL, 30);
}

// Runs body in a child process; returns its pid. The child ends with status 0 unless body fails.
template <typename Body>
pid_t inChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(body() ? 0 : 1);
    return pid;
}

int exitStatusOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Command {
    int status;
    std::string out;
    std::string err;
};

Command runCommand(const std::vector<std::string>& args, const std::string& history) {
    Command result{};
    TextOutput out([&](std::string_view text) {
        result.out += text;
        return true;
    });
    TextOutput err([&](std::string_view text) {
        result.err += text;
        return true;
    });
    HistoryContext context;
    context.historyPath = history;
    result.status = runHistoryCommand(args, context, out, err);
    out.finish();
    err.finish();
    return result;
}

class ReliabilityTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
};

TEST_F(ReliabilityTest, TwoProcessesEndSessionsOnOneHistory) {
    constexpr int kEach = 40;
    const auto writeAll = [this](const std::string& prefix) {
        return [this, prefix] {
            HistoryWriter writer(path);
            for (int n = 0; n < kEach; ++n) {
                if (!writer.add(numbered(prefix, n)).written) return false;
            }
            return true;
        };
    };
    const pid_t first = inChild(writeAll("a"));
    const pid_t second = inChild(writeAll("b"));
    EXPECT_EQ(exitStatusOf(first), 0);
    EXPECT_EQ(exitStatusOf(second), 0);
    EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions"), std::to_string(2 * kEach));
    EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
}

// A writer killed at a random moment keeps every session it was told was written; what it was
// writing at the kill is there at most once, and a second run of the same sessions (a journal
// recovered at the next start) completes them without a double.
TEST_F(ReliabilityTest, SigkillAroundTheWriteLosesAndDoublesNothing) {
    constexpr int kSessions = 200;
    constexpr int kRounds = 8;
    std::mt19937 random(4242);
    std::uniform_int_distribution<int> delayUs(2000, 60000);
    for (int round = 0; round < kRounds; ++round) {
        const std::string prefix = "r" + std::to_string(round) + "-";
        int confirmations[2];
        ASSERT_EQ(::pipe(confirmations), 0);
        const pid_t pid = inChild([&] {
            ::close(confirmations[0]);
            HistoryWriter writer(path);
            for (int n = 0; n < kSessions; ++n) {
                if (!writer.add(numbered(prefix, n)).written) return false;
                const std::string line = std::to_string(n) + "\n";
                if (::write(confirmations[1], line.data(), line.size()) < 0) return false;
            }
            return true;
        });
        ::close(confirmations[1]);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(pid, SIGKILL);
        exitStatusOf(pid);
        std::set<int> confirmed;
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::read(confirmations[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        ::close(confirmations[0]);
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            confirmed.insert(std::stoi(text.substr(at, end - at)));
        }

        // The next writer, as the program's next start, takes the file as the kill left it: a kill
        // while the new file was being made (a loaded machine is slow to get past it) leaves a
        // transaction to roll back, which only a writer may do.
        HistoryWriter recovery(path);
        ASSERT_TRUE(recovery.flush().written) << "round " << round;
        // A report reads what the killed writer left, whatever moment the kill met.
        {
            int read = 0;
            HistoryReader reader(path);
            EXPECT_EQ(reader.forEachSession({},
                                            [&](const SessionRow& row) {
                                                read += row.sessionId.starts_with(prefix) ? 1 : 0;
                                                return true;
                                            }),
                      "")
                << "round " << round;
            EXPECT_GE(read, static_cast<int>(confirmed.size())) << "round " << round;
        }
        ASSERT_EQ(queryText(path, "PRAGMA integrity_check"), "ok") << "round " << round;
        // A kill before the first commit leaves a file without its tables yet.
        const bool hasTables = queryText(path, "SELECT count(*) FROM sqlite_master WHERE name = 'sessions'") == "1";
        const int found =
            hasTables
                ? std::stoi(queryText(path, "SELECT count(*) FROM sessions WHERE session_id LIKE '" + prefix + "%'"))
                : 0;
        EXPECT_GE(found, static_cast<int>(confirmed.size())) << "round " << round;
        EXPECT_LE(found, static_cast<int>(confirmed.size()) + 1) << "round " << round;
        for (const int n : confirmed) {
            EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions WHERE session_id = '" + prefix +
                                          std::to_string(n) + "'"),
                      "1");
        }
        for (int n = 0; n < kSessions; ++n) ASSERT_TRUE(recovery.add(numbered(prefix, n)).written);
        EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions WHERE session_id LIKE '" + prefix + "%'"),
                  std::to_string(kSessions));
    }
}

// A small tmpfs in a mount namespace of the child's own: the disk really fills.
TEST_F(ReliabilityTest, AFullDiskKeepsTheRowsAndWritesThemLater) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs in a private mount namespace needs root";
    const std::string mountPoint = dir.file("small");
    std::filesystem::create_directory(mountPoint);
    EXPECT_EXIT(
        {
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0) {
                std::_Exit(3);
            }
            const std::string history = mountPoint + "/linkmeter-history.db";
            const std::string filler = mountPoint + "/filler";
            HistoryWriter writer(history);
            EXPECT_TRUE(writer.add(numbered("s", 0)).written);
            {
                const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
                const std::string block(4096, 'f');
                while (::write(fd, block.data(), block.size()) > 0) {
                }
                ::close(fd);
            }
            const WriteOutcome full = writer.add(numbered("s", 1));
            EXPECT_FALSE(full.written);
            EXPECT_EQ(full.pending, 1u);
            EXPECT_NE(full.notice.find("full"), std::string::npos) << full.notice;
            const WriteOutcome stillFull = writer.add(numbered("s", 2));
            EXPECT_EQ(stillFull.pending, 2u);
            EXPECT_EQ(stillFull.notice, "") << "told once";

            std::filesystem::remove(filler);
            const WriteOutcome room = writer.add(numbered("s", 3));
            EXPECT_TRUE(room.written);
            EXPECT_TRUE(room.recovered);
            EXPECT_EQ(room.pending, 0u);
            EXPECT_EQ(queryText(history, "SELECT count(*) FROM sessions"), "4");
            EXPECT_EQ(queryText(history, "PRAGMA integrity_check"), "ok");
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ReliabilityTest, AHistoryThatCannotBeWrittenIsReadAndTheWriterGoesOn) {
    ASSERT_TRUE(HistoryWriter(path).add(numbered("s", 0)).written);
    const std::string app = dir.file("app");
    const std::string home = dir.file("home");
    std::filesystem::create_directories(app);
    std::filesystem::create_directories(home);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    test::runWhereAppCannotBeWritten(dir, app, home, [this] {
        HistoryWriter writer(path);
        const WriteOutcome first = writer.add(numbered("s", 1));
        EXPECT_FALSE(first.written);
        EXPECT_NE(first.notice.find("cannot be written"), std::string::npos) << first.notice;
        EXPECT_EQ(writer.add(numbered("s", 2)).notice, "");
        EXPECT_EQ(writer.pending(), 2u);
        const Command listed = runCommand({"sessions", "--format", "csv"}, path);
        EXPECT_EQ(listed.status, kCommandDone) << listed.err;
        EXPECT_NE(listed.out.find("\r\ns0,"), std::string::npos) << listed.out;
    });
    EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions"), "1");
}

TEST_F(ReliabilityTest, ReportsSayADamagedHistoryIsDamaged) {
    {
        HistoryWriter writer(path);
        for (int n = 0; n < 300; ++n) ASSERT_TRUE(writer.add(numbered("s", n)).written);
    }
    ASSERT_TRUE(test::executeOn(path, "PRAGMA wal_checkpoint(TRUNCATE)"));
    // Garbage over the pages after the schema's: the table's rows are damaged, the header is not.
    std::string bytes = test::readBytes(path);
    ASSERT_GT(bytes.size(), 5u * 4096);
    for (std::size_t i = 2 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    test::writeBytes(path, bytes);

    const Command report = runCommand({"report", "--by", "month"}, path);
    EXPECT_EQ(report.status, kCommandFailed);
    EXPECT_NE(report.err.find("damaged"), std::string::npos) << report.err;

    test::writeBytes(path, std::string(4096, '\x5A'));
    const Command garbage = runCommand({"sessions"}, path);
    EXPECT_EQ(garbage.status, kCommandFailed);
    EXPECT_NE(garbage.err.find("damaged or is no history file"), std::string::npos) << garbage.err;
    EXPECT_EQ(test::readBytes(path), std::string(4096, '\x5A')) << "a report never writes";
}

// Hostile logs: binary data, a line of 10 MB, dates no calendar has, and a sparse file of
// 1 GB read through the same pieces of 64 KB as any log (LogLineSource never holds more than
// a piece and a line of at most 4 KB).
TEST_F(ReliabilityTest, HostileLogsAreReadToTheEndAndTheirRecordsFound) {
    const std::string good = "        SESSION 05/07/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    12 Office\n";
    std::string log = good;
    std::mt19937 random(7);
    for (int i = 0; i < 256 * 1024; ++i) log += static_cast<char>(random() % 256);
    log += "\n" + std::string(10 * 1024 * 1024, 'x') + "\n";
    log += "        SESSION 13/45/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    12 Office\n";
    log += "        SESSION 02/29/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    12 Office\n";
    log += "        SESSION 05/07/97 14:03:22  99999:00:00  12:34:56  03:00:00  01:00:00    12 Office\n";
    log += "        SESSION 05/08/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    13 Office\n";
    const std::string hostile = dir.write("hostile.log", log);

    const std::string sparse = dir.file("sparse.log");
    const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, good.data(), good.size(), 0), static_cast<ssize_t>(good.size()));
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);

    HistoryDatabase db(path, HistoryAccess::Write);
    LogImportOptions options;
    LogImport importer(db, options);
    ImportSummary summary;
    importer.importFile(hostile, summary);
    EXPECT_EQ(summary.failure, "");
    EXPECT_EQ(summary.sessionsAdded, 2u);
    EXPECT_GE(summary.unreadable.count, 5u);
    ImportSummary fromSparse;
    importer.importFile(sparse, fromSparse);
    EXPECT_EQ(fromSparse.failure, "");
    EXPECT_EQ(fromSparse.sessionsSkipped, 1u) << "the first record was imported from the other log";
    EXPECT_EQ(fromSparse.unreadable.count, 1u) << "a gigabyte of zeros is one line that is no record";
    EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions"), "2");
}

}  // namespace
}  // namespace lm
