// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a running session and its recovery after a run killed before it could save.
#include "program/JournalClaim.h"
#include "program/SessionJournal.h"
#include "tests/program/ProgramFixture.h"
#include "tests/support/AsUnprivilegedUser.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm {
namespace {

// 1000 s of total, 200 s of today and 4 calls before every session below.
constexpr Tenths kTotalBefore = 10000;
// Counters are kept in tenths of a second, so the 200 s in the settings text become 2000 here, and
// one journaled minute adds 600.
constexpr Tenths kTodayBefore = 2000;

class Journal : public ProgramFixture {
protected:
    Journal() { writeSettings(manualEntry()); }
    std::string journalText() { return readFile(program().journal().path()); }

    // Journals of sessions killed after each of `seconds`, left as processes 77, 78 ... wrote
    // them; their texts.
    std::vector<std::string> killedJournals(const std::vector<long>& seconds) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            start();
            timeSession(seconds[i]);
            const std::string own = program().journal().path();
            kill();
            std::optional<JournalRecord> record = parseJournal(readFile(own));
            std::filesystem::remove(own);
            if (!record) return {};
            record->pid = 77 + static_cast<long>(i);
            texts.push_back(serializeJournal(*record));
            dir.write("linkmeter.INI." + std::to_string(record->pid) + ".journal", texts.back());
        }
        return texts;
    }
};

TEST_F(Journal, WrittenAtTheStartThenOnlyEveryMinuteAndRemovedAtAStop) {
    start();
    program().monitor().onStartStop();
    const std::optional<JournalRecord> atStart = parseJournal(journalText());
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->title, "Provider");
    EXPECT_EQ(atStart->base.totalTime, kTotalBefore);
    EXPECT_EQ(atStart->base.totalCalls, 4);
    // The call is counted as soon as the session starts, while base keeps the 4 calls from before
    // it. The difference between now and base is what the session itself contributed.
    EXPECT_EQ(atStart->now.totalCalls, 5);
    EXPECT_EQ(atStart->now.totalTime, kTotalBefore);

    tickEverySecondFor(59);
    EXPECT_EQ(parseJournal(journalText())->now.totalTime, kTotalBefore) << "no write between the minute points";
    // The 60th tick writes 60 s, which is 600 tenths, to both the total and today's time.
    tickEverySecondFor(1);
    const std::optional<JournalRecord> atMinute = parseJournal(journalText());
    EXPECT_EQ(atMinute->now.totalTime, kTotalBefore + 600);
    EXPECT_EQ(atMinute->now.todayTime, kTodayBefore + 600);
    EXPECT_EQ(atMinute->elapsed, 600);

    tickEverySecondFor(10);
    program().monitor().onStartStop();
    EXPECT_TRUE(journalFiles().empty());
    // The stop saves all 70 s, including the 10 s since the last journal write, and the journal is
    // then no longer needed.
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 700);
}

TEST_F(Journal, ATimerRunningFastStillWritesAtTheSixtiethTick) {
    start();
    program().monitor().onStartStop();
    for (int second = 0; second < 60; ++second) {
        clock.advanceSeconds(1);
        counter.advance(999);
        program().monitor().onTick();
    }
    EXPECT_EQ(parseJournal(journalText())->now.totalTime, kTotalBefore + 599) << "59.94 s after the start";
}

TEST_F(Journal, AChangeOfDayInTheSessionIsWrittenAtOnce) {
    clock.setLocal(2026, 12, 21, 23, 59, 30);
    start();
    timeSession(40);  // midnight at 30 s: the fold of the new day is journaled at that tick
    const std::optional<JournalRecord> record = parseJournal(journalText());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->now.todayDayOfYear, dayOf(2026, 12, 22));
    // The tick at midnight folds up to its last reading into the old day; its own second is
    // the new day's first.
    EXPECT_EQ(record->now.todayTime, 10);
    EXPECT_EQ(record->now.totalTime, kTotalBefore + 300);
    EXPECT_EQ(record->resets & kJournalToday, kJournalToday);
}

TEST_F(Journal, AKilledSessionIsRecoveredUpToTheLastWriteOnce) {
    start();
    timeSession(75);
    kill();
    ASSERT_EQ(journalFiles().size(), 1U);
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore) << "the kill saved nothing";

    advanceSeconds(300);
    const std::vector<std::string> told = startAndRecover();
    const ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.totalTime, kTotalBefore + 600) << "counted up to the write at one minute";
    EXPECT_EQ(stored.todayTime, kTodayBefore + 600);
    EXPECT_EQ(stored.totalCalls, 5);
    EXPECT_EQ(program().entries().slot(0).totalTime, kTotalBefore + 600) << "the running program shows it too";
    EXPECT_EQ(logLines(), 1);
    EXPECT_NE(readFile(logPath()).find("Provider"), std::string::npos);
    EXPECT_TRUE(journalFiles().empty());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("Provider"), std::string::npos);
    EXPECT_NE(told[0].find("00:01:00"), std::string::npos) << told[0];
    // Dated as the log dates its records: the regional short date, M/d/yy here.
    EXPECT_NE(told[0].find("interrupted on 12/21/26 at 10:01:00"), std::string::npos) << told[0];

    kill();
    EXPECT_TRUE(startAndRecover().empty()) << "nothing is told twice";
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 600);
}

TEST_F(Journal, TheNoticeFollowsTheRegionalDate) {
    regional.set("dd.MM.yyyy", ".");
    start();
    timeSession(75);
    kill();
    const std::vector<std::string> told = startAndRecover();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("interrupted on 21.12.26 at 10:01:00"), std::string::npos) << told[0];
}

// A run killed in the second its session started leaves a journal of nothing timed: it is
// counted (the call) and logged, and not worth a word.
TEST_F(Journal, ARecoveryOfLessThanASecondIsNotTold) {
    start();
    program().monitor().onStartStop();
    kill();
    EXPECT_TRUE(startAndRecover().empty());
    EXPECT_EQ(storedEntry().totalCalls, 5);
    EXPECT_EQ(logLines(), 1);
    EXPECT_TRUE(journalFiles().empty());
}

// A recovery killed part way, played back by putting back the files as the kill left them:
// the journal as the recovery rewrote it with its record before the save, and the settings
// file and the log from before or after the save and the append.
struct CutShort {
    const char* name;
    bool saved;
    bool appended;
};

class JournalRecoveryCutShort : public Journal, public ::testing::WithParamInterface<CutShort> {};

TEST_P(JournalRecoveryCutShort, CountsTheSessionOnceAndLogsItOnce) {
    start();
    timeSession(130);
    const std::string journalPath = program().journal().path();
    kill();
    const std::string killedJournal = readFile(journalPath);
    const std::string settingsBefore = readFile(settingsPath());

    startAndRecover();
    kill();
    const std::string settingsAfter = readFile(settingsPath());
    const std::string record = readFile(logPath());
    ASSERT_EQ(storedEntry().totalTime, kTotalBefore + 1200);
    ASSERT_EQ(logLines(), 1);

    std::optional<JournalRecord> rewritten = parseJournal(killedJournal);
    ASSERT_TRUE(rewritten);
    rewritten->logRecord = record;
    dir.write("linkmeter.INI", GetParam().saved ? settingsAfter : settingsBefore);
    dir.write("XOQ20.LOG", GetParam().appended ? record : "");
    dir.write(std::filesystem::path(journalPath).filename().string(), serializeJournal(*rewritten));

    const std::vector<std::string> told = startAndRecover();
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 1200);
    EXPECT_EQ(storedEntry().totalCalls, 5);
    EXPECT_EQ(logLines(), 1);
    EXPECT_TRUE(journalFiles().empty());
    EXPECT_EQ(told.size(), 1U);
}

// No row has the record appended without the save, because the save comes first. The names become
// part of the test names and therefore use letters only.
INSTANTIATE_TEST_SUITE_P(Kills, JournalRecoveryCutShort,
                         ::testing::Values(CutShort{"BeforeTheSave", false, false},
                                           CutShort{"AfterTheSave", true, false},
                                           CutShort{"AfterTheRecord", true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Journal, ARecoveryWhoseSaveFailsIsCountedOnceAfterALaterSave) {
    start();
    timeSession(70);
    const std::string killedJournal = program().journal().path();
    kill();
    // Written by another process, so that no journal of the recovering run is taken for it.
    const std::string journal = dir.file("linkmeter.INI.77.journal");
    std::filesystem::rename(killedJournal, journal);

    // start() and recoverJournals() are called separately here, since the failing write function
    // has to be in place on the new run before it recovers anything.
    start();
    // Behaves like the system's write on a full disk: it returns -1 and sets errno.
    program().settingsFile().setWriteFunction([](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    const std::vector<std::string> told = program().recoverJournals();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("could not be saved"), std::string::npos) << told[0];
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore);
    EXPECT_TRUE(std::filesystem::exists(journal)) << "kept while the session is only in memory";

    program().settingsFile().setWriteFunction(systemWrite);
    // The recovered 60 s are still in this run's memory, so an ordinary save brings them to disk
    // once writing works again.
    ASSERT_TRUE(program().save(false, WindowPlacement{}));
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 600);
    kill();
    // One more start must leave the figures alone: a second counting would show 1200 tenths and 6
    // calls.
    startAndRecover();
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 600);
    EXPECT_EQ(storedEntry().totalCalls, 5);
    EXPECT_EQ(logLines(), 1);
    EXPECT_TRUE(journalFiles().empty());
}

TEST_F(Journal, TwoCopiesOnOneFileKeepEachOthersSessionsThroughARecovery) {
    // The first copy is killed 70 s into a session; its journal is left as another process's.
    start();
    timeSession(70);
    const std::string ownJournal = program().journal().path();
    kill();
    std::optional<JournalRecord> killed = parseJournal(readFile(ownJournal));
    ASSERT_TRUE(killed);
    killed->pid = 77;
    dir.write("linkmeter.INI.77.journal", serializeJournal(*killed));
    std::filesystem::remove(ownJournal);

    // The second copy is timing a session when a third one starts and recovers the first's.
    FakeMonitorView secondView;
    std::unique_ptr<Program> second = newRun(secondView);
    second->monitor().onStartStop();
    ownerCheck = [](long pid, std::uint64_t) { return pid == SessionJournal::ownPid(); };
    const std::vector<std::string> told = startAndRecover();
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 600);
    EXPECT_EQ(journalFiles().size(), 1U) << "the running copy's journal stays";

    advanceSeconds(30);
    second->monitor().onStartStop();
    const ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.totalTime, kTotalBefore + 600 + 300);
    EXPECT_EQ(stored.todayTime, kTodayBefore + 600 + 300);
    EXPECT_EQ(stored.totalCalls, 6);
    EXPECT_EQ(logLines(), 2);
    EXPECT_TRUE(journalFiles().empty());
}

// Someone who may write the directory put a link at the name of this process's journal.
class JournalAtALink : public Journal {
protected:
    void sessionBesideALink() {
        const std::string victim = dir.file("victim");
        test::writeBytes(victim, "precious\n");
        start();
        const std::string journal = program().journal().path();
        std::filesystem::create_symlink(victim, journal);
        timeSession(65);
        program().monitor().onStartStop();
        EXPECT_EQ(test::readBytes(victim), "precious\n");
        ASSERT_TRUE(std::filesystem::is_symlink(journal));
        EXPECT_EQ(std::filesystem::read_symlink(journal), victim);
        ASSERT_EQ(notices.size(), 1U);
        EXPECT_NE(notices[0].find("A crash would lose this session"), std::string::npos) << notices[0];
        EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 650) << "the timing goes on";
    }
};

TEST_F(JournalAtALink, IsLeftAlone) { sessionBesideALink(); }

TEST_F(JournalAtALink, IsLeftAloneByAnotherUserThanRoot) {
    if (!test::runAsAnotherUser(dir, [this] { sessionBesideALink(); })) GTEST_SKIP() << "the test runs as that user";
}

// A leftover is removed only if its name belongs to this settings file and the process that wrote
// it has ended. The second file fails the latter condition and the third the former. The writer is
// the later number in the name, not the 77 of the journal. The fixture's owner check answers that
// no run is alive, so it is not what spares the second file.
TEST_F(Journal, WritesCutShortByAKillLeaveNoTemporaryFileBehind) {
    // A process id above any the kernel hands out has ended; this process still runs.
    const std::string own = std::to_string(SessionJournal::ownPid());
    dir.write(".linkmeter.INI.77.journal.2000000000.0.tmp", "half a journal");
    dir.write(".linkmeter.INI." + own + ".journal." + own + ".0.tmp", "being written");
    dir.write(".other.INI.77.journal.2000000000.0.tmp", "another file's");
    startAndRecover();
    EXPECT_FALSE(std::filesystem::exists(dir.file(".linkmeter.INI.77.journal.2000000000.0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.file(".linkmeter.INI." + own + ".journal." + own + ".0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.file(".other.INI.77.journal.2000000000.0.tmp")));
}

TEST_F(Journal, AJournalOfARunningCopyIsLeftToIt) {
    start();
    timeSession(70);
    kill();
    // The owner check now reports the journal's run as alive, so the journal is neither counted
    // nor removed, and nothing is told.
    ownerRunning = true;
    EXPECT_TRUE(startAndRecover().empty());
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore);
    EXPECT_EQ(journalFiles().size(), 1U);
}

TEST_F(Journal, AnotherCopysSessionsSavedMeanwhileStayCounted) {
    start();
    timeSession(65);
    kill();
    // The other copy ended a session of 30 s (and its call) on the file after this run loaded it.
    const std::string id = storedKey("CONNECT1", "EntryId");
    ASSERT_EQ(id.size(), 16U);
    dir.write(
        "linkmeter.INI", manualEntry("", "TotalTime=1030\r\nTodayTime=230\r\nTotalCalls=5\r\nEntryId=" + id + "\r\n"));
    startAndRecover();
    const ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.totalTime, 10300 + 600);
    EXPECT_EQ(stored.todayTime, 2300 + 600);
    EXPECT_EQ(stored.totalCalls, 6);
}

// Two copies started together recover the journals left beside their file at once: what one
// holds the other leaves, and each one's id is in Recovered afterwards.
TEST_F(Journal, ACopyLeavesAJournalAnotherCopyIsRecoveringAndKeepsItsId) {
    const std::vector<std::string> texts = killedJournals({70, 130});
    ASSERT_EQ(texts.size(), 2U);
    const std::string first = dir.file("linkmeter.INI.77.journal");
    std::optional<JournalClaim> held = JournalClaim::take(first).claim;
    ASSERT_TRUE(held);
    FakeMonitorView otherView;
    std::unique_ptr<Program> other = newRun(otherView);

    EXPECT_EQ(startAndRecover().size(), 1U) << "the second journal only";
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 1200);
    EXPECT_TRUE(std::filesystem::exists(first));
    held.reset();
    EXPECT_EQ(other->recoverJournals().size(), 1U) << "the first, with a file read before the other's save";
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 1200 + 600);
    EXPECT_EQ(storedEntry().totalCalls, 6);
    EXPECT_EQ(logLines(), 2);
    EXPECT_TRUE(journalFiles().empty());

    // Both stay counted once, should both journals come back (a kill before their removal).
    kill();
    other.reset();
    dir.write("linkmeter.INI.77.journal", texts[0]);
    dir.write("linkmeter.INI.78.journal", texts[1]);
    startAndRecover();
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 1200 + 600);
    EXPECT_TRUE(journalFiles().empty());
}

std::string hexOf(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        hex += pair;
    }
    return hex;
}

// The checksum line of a journal's other lines: FNV-1a, 64 bits.
std::string checksumLine(const std::string& body) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : body) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "Check=%016llx\n", static_cast<unsigned long long>(hash));
    return text;
}

// A journal as a copy without entry ids wrote it (layout 1), naming the log it appends to and
// the record, which that copy wrote in once it had counted the session.
std::string asLayout1(std::string text, const std::string& logPath, const std::string& logRecord) {
    text.replace(0, text.find('\n') + 1, "LINKMETER-JOURNAL 1\n");
    const std::size_t idLine = text.find("\nEntryId=") + 1;
    text.erase(idLine, text.find('\n', idLine) + 1 - idLine);
    text.erase(text.find("LogRecord="));
    text += "LogPath=" + hexOf(logPath) + "\nLogRecord=" + hexOf(logRecord) + "\n";
    return text + checksumLine(text);
}

// A journal found beside the settings file names a log and a record: a journal whose session
// is counted already appends its record, but only to the log the settings choose, and only
// when the journal belongs to the settings file's owner (or root).
struct ForeignJournal {
    const char* name;
    bool recoveredBefore;  // its id is in Recovered
    bool ofAnotherUser;    // owned by uid 65534, the settings file by root
};

class JournalNamingALog : public Journal, public ::testing::WithParamInterface<ForeignJournal> {};

TEST_P(JournalNamingALog, NeitherItsLogPathNorAnotherUsersRecordIsTaken) {
    const ForeignJournal& row = GetParam();
    if (row.ofAnotherUser && ::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::vector<std::string> texts = killedJournals({70});
    ASSERT_EQ(texts.size(), 1U);
    const std::string victim = dir.write("victim", "precious\n");
    const std::string journal = dir.file("linkmeter.INI.77.journal");
    const std::string record = "        SESSION 12/21/26 10:01:00  00:01:00  written by the journal\r\n";
    dir.write("linkmeter.INI.77.journal", asLayout1(texts[0], victim, record));
    if (row.recoveredBefore) {
        writeSettings(manualEntry("Recovered=" + parseJournal(texts[0])->id + "\r\n"));
    }
    if (row.ofAnotherUser) {
        ASSERT_EQ(::chown(journal.c_str(), test::kNobody, test::kNobody), 0);
    }

    const std::vector<std::string> told = startAndRecover();
    EXPECT_EQ(test::readBytes(victim), "precious\n");
    const bool counted = !row.recoveredBefore && !row.ofAnotherUser;
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + (counted ? 600 : 0));
    EXPECT_EQ(storedEntry().totalCalls, counted ? 5 : 4);
    const std::string log = readFile(logPath());
    if (row.ofAnotherUser) {
        EXPECT_EQ(log, "");
        EXPECT_EQ(journalFiles(), std::vector<std::string>{"linkmeter.INI.77.journal.ignored"});
        ASSERT_EQ(told.size(), 1U);
        EXPECT_NE(told[0].find("belongs to another user"), std::string::npos) << told[0];
    } else {
        EXPECT_EQ(logLines(), 1);
        EXPECT_EQ(log.find("written by the journal") != std::string::npos, row.recoveredBefore) << log;
        EXPECT_TRUE(journalFiles().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Owners, JournalNamingALog,
                         ::testing::Values(ForeignJournal{"OwnCountedAlready", true, false},
                                           ForeignJournal{"OwnNotCountedYet", false, false},
                                           ForeignJournal{"AnotherUsersCountedAlready", true, true},
                                           ForeignJournal{"AnotherUsersNotCountedYet", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The session end saves the totals, appends the record and removes the journal. A kill (or a
// power cut that loses the unlink) between two of these steps, played here by a child process
// that stops dead at the file call of a step, leaves the session counted once and logged once.
struct EndKill {
    const char* name;
    // The file call the child stops at, counted among the session end's calls to it.
    enum class Call { journalWrite, settingsWrite, logWrite, afterLogWrite } call;
    Tenths counted;  // what the recovery finds of the 75 s session
};

class SessionEndKilled : public Journal, public ::testing::WithParamInterface<EndKill> {};

constexpr int kKilledStatus = 42;

ssize_t stopDead(int, const void*, std::size_t) { std::_Exit(kKilledStatus); }

TEST_P(SessionEndKilled, LeavesTheSessionCountedOnceAndLoggedOnce) {
    const EndKill& row = GetParam();
    start();
    timeSession(75);
    Program& run = program();
    EXPECT_EXIT(
        {
            switch (row.call) {
            case EndKill::Call::journalWrite: run.journal().setWriteCall(stopDead); break;
            case EndKill::Call::settingsWrite: run.settingsFile().setWriteFunction(stopDead); break;
            case EndKill::Call::logWrite: run.log().setWriteCall(stopDead); break;
            case EndKill::Call::afterLogWrite:
                run.log().setWriteCall([](int fd, const void* data, std::size_t size) {
                    (void)::write(fd, data, size);
                    std::_Exit(kKilledStatus);
                    return ssize_t{0};
                });
                break;
            }
            run.monitor().onStartStop();
        },
        ::testing::ExitedWithCode(kKilledStatus), "");
    const std::string journal = run.journal().path();
    kill();
    ASSERT_TRUE(std::filesystem::exists(journal)) << "the kill came before the journal's removal";

    const std::vector<std::string> told = startAndRecover();
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + row.counted);
    EXPECT_EQ(storedEntry().totalCalls, 5);
    EXPECT_EQ(logLines(), 1) << readFile(logPath());
    EXPECT_TRUE(journalFiles().empty());
    kill();
    startAndRecover();
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + row.counted);
    EXPECT_EQ(logLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, SessionEndKilled,
                         ::testing::Values(EndKill{"BeforeTheJournalHoldsTheEnd", EndKill::Call::journalWrite, 600},
                                           EndKill{"BeforeTheSave", EndKill::Call::settingsWrite, 750},
                                           EndKill{"BeforeTheRecord", EndKill::Call::logWrite, 750},
                                           EndKill{"BeforeTheJournalIsRemoved", EndKill::Call::afterLogWrite, 750}),
                         [](const auto& row) { return std::string(row.param.name); });

// More journals than a start takes: the rest wait for the next start, and the user learns so.
TEST_F(Journal, AStartRecoversAtMostSixtyFourJournalsAndTheNextTheRest) {
    const std::vector<std::string> texts = killedJournals({70});
    ASSERT_EQ(texts.size(), 1U);
    std::optional<JournalRecord> record = parseJournal(texts[0]);
    std::filesystem::remove(dir.file("linkmeter.INI.77.journal"));
    for (int i = 0; i < 65; ++i) {
        record->pid = 1000 + i;
        record->id = "journal" + std::to_string(i);
        dir.write("linkmeter.INI." + std::to_string(record->pid) + ".journal", serializeJournal(*record));
    }
    std::vector<std::string> told = startAndRecover();
    ASSERT_EQ(told.size(), 65U);
    EXPECT_EQ(told.back(), "One more journal beside the settings file is left for the next start.");
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 64 * 600);
    EXPECT_EQ(journalFiles().size(), 1U);
    kill();
    told = startAndRecover();
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 65 * 600);
    EXPECT_EQ(storedEntry().totalCalls, 4 + 65);
    EXPECT_TRUE(journalFiles().empty());
}

// Journals set aside are kept a month from the day they were set aside, then removed.
TEST_F(Journal, SetAsideJournalsGoAfterAMonth) {
    std::tm now = clock.now();
    const std::time_t today = std::mktime(&now);
    const auto setAsideBefore = [&](const std::string& name, long days) {
        const std::string path = dir.write(name, "not a journal");
        const timespec times[2] = {{today - days * 86400, 0}, {today - days * 86400, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    setAsideBefore("linkmeter.INI.50.journal.ignored", 31);
    setAsideBefore("linkmeter.INI.51.journal.ignored", 29);
    setAsideBefore("other.INI.52.journal.ignored", 31);
    dir.write("linkmeter.INI.53.journal", "unreadable as a journal");
    EXPECT_EQ(startAndRecover().size(), 1U) << "the journal set aside now";
    EXPECT_EQ(
        journalFiles(), (std::vector<std::string>{"linkmeter.INI.51.journal.ignored",
                                                  "linkmeter.INI.53.journal.ignored", "other.INI.52.journal.ignored"}));
    // 31 days on, the one set aside at that start is old too, and the one of 29 days older still.
    kill();
    clock.advanceSeconds(31L * 86400);
    EXPECT_TRUE(startAndRecover().empty());
    EXPECT_EQ(journalFiles(), std::vector<std::string>{"other.INI.52.journal.ignored"});
}

// The killed run's entry was renamed since (by hand, or by another copy) and an entry was
// added before it: the journal finds it by its id, and tells the title it was journaled with.
TEST_F(Journal, AJournalFindsItsEntryByItsIdWhateverItsTitleAndPlaceAreNow) {
    start();
    timeSession(70);
    kill();
    const std::string id = storedKey("CONNECT1", "EntryId");
    ASSERT_EQ(id.size(), 16U);
    const std::string day = std::to_string(dayOf(2026, 12, 21));
    writeSettings(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nMode=1\r\nLogFile=1\r\nLogRecFmt=1\r\n"
        "[CONNECT1]\r\nTitle=Provider\r\nEntryId=00000000000000aa\r\n"
        "[CONNECT2]\r\nTitle=Renamed\r\nTotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\nTodayDOY=" +
        day + "\r\nResetDay=" + day + "\r\nEntryId=" + id + "\r\n");

    const std::vector<std::string> told = startAndRecover();
    EXPECT_EQ(storedEntry(1).totalTime, kTotalBefore + 600);
    EXPECT_EQ(storedEntry(1).totalCalls, 5);
    EXPECT_EQ(storedEntry(0).totalTime, 0) << "the entry of the journal's title is another one";
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("of Provider interrupted"), std::string::npos) << told[0];
}

// A journal as a copy without entry ids wrote it: found by its title, here in the section
// after the one it was journaled in.
TEST_F(Journal, AJournalOfTheLayoutBeforeIdsIsMatchedByTitle) {
    start();
    timeSession(70);
    const std::string journalPath = program().journal().path();
    kill();
    const std::string text = readFile(journalPath);
    ASSERT_TRUE(text.starts_with("LINKMETER-JOURNAL 2\n"));
    dir.write(std::filesystem::path(journalPath).filename().string(), asLayout1(text, "", ""));
    const std::string entry = manualEntry();
    writeSettings(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nMode=1\r\nLogFile=1\r\nLogRecFmt=1\r\n"
        "[CONNECT1]\r\nTitle=Other\r\n[CONNECT2]" +
        entry.substr(entry.find("[CONNECT1]") + 10));

    EXPECT_EQ(startAndRecover().size(), 1U);
    EXPECT_EQ(storedEntry(1).totalTime, kTotalBefore + 600);
    EXPECT_EQ(storedEntry(0).totalTime, 0);
}

// Nothing is trusted from a journal that is not whole, not of this layout, or of another file.
struct Unusable {
    const char* name;
    // Receives the whole journal left by the killed run and returns the bytes that replace it on
    // disk.
    std::string (*bytes)(const std::string& goodJournal);
};

class JournalUnusable : public Journal, public ::testing::WithParamInterface<Unusable> {};

TEST_P(JournalUnusable, IsSetAsideWithOneSentenceAndNothingAdded) {
    start();
    timeSession(70);
    const std::string journalPath = program().journal().path();
    kill();
    const std::string name = std::filesystem::path(journalPath).filename().string();
    dir.write(name, GetParam().bytes(readFile(journalPath)));

    std::vector<std::string> told = startAndRecover();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find(name), std::string::npos) << told[0];
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore);
    EXPECT_EQ(storedEntry().totalCalls, 4);
    EXPECT_EQ(logLines(), 0);
    // The file is renamed rather than deleted, which keeps its contents for inspection and stops
    // the next start from reporting it again.
    EXPECT_EQ(journalFiles(), std::vector<std::string>{name + ".ignored"});
    kill();
    EXPECT_TRUE(startAndRecover().empty()) << "told once";
}

std::string randomBytes(const std::string&) {
    std::string bytes(512, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245U + 12345U;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}
std::string cutInHalf(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string oneDigitChanged(const std::string& good) {
    std::string bad = good;
    const std::size_t at = bad.find("NowTotal=") + 9;
    bad[at] = bad[at] == '9' ? '8' : '9';
    return bad;
}
std::string ofAnotherSettingsFile(const std::string& good) {
    std::optional<JournalRecord> record = parseJournal(good);
    record->settingsPath = "/elsewhere/linkmeter.INI";
    return serializeJournal(*record);
}
std::string empty(const std::string&) { return {}; }
// Whole and checked, but of a date that no calendar here holds.
std::string writtenInTheLastYearOfInt(const std::string& good) {
    std::optional<JournalRecord> record = parseJournal(good);
    record->written.tm_year = 2147483647;
    return serializeJournal(*record);
}
std::string startedInMonthThirteen(const std::string& good) {
    std::optional<JournalRecord> record = parseJournal(good);
    record->started.tm_mon = 12;
    return serializeJournal(*record);
}

INSTANTIATE_TEST_SUITE_P(Journals, JournalUnusable,
                         ::testing::Values(Unusable{"RandomBytes", randomBytes}, Unusable{"Torn", cutInHalf},
                                           Unusable{"AlteredFigure", oneDigitChanged},
                                           Unusable{"AnotherSettingsFile", ofAnotherSettingsFile},
                                           Unusable{"Empty", empty},
                                           Unusable{"YearBeyondTheCalendar", writtenInTheLastYearOfInt},
                                           Unusable{"MonthThirteen", startedInMonthThirteen}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Journal, ASessionInterruptedBeforeMidnightGivesItsTodayToThatDay) {
    clock.setLocal(2026, 12, 21, 23, 57, 30);
    start();
    timeSession(145);  // journal at 23:58:30 and 23:59:30; killed at 23:59:55
    kill();
    clock.setLocal(2026, 12, 22, 8, 0, 0);

    const std::vector<std::string> told = startAndRecover();
    ASSERT_EQ(told.size(), 1U);
    EXPECT_NE(told[0].find("12/21/26 at 23:59:30"), std::string::npos) << told[0];
    ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.todayDayOfYear, dayOf(2026, 12, 21));
    EXPECT_EQ(stored.todayTime, kTodayBefore + 1200);
    EXPECT_EQ(stored.totalTime, kTotalBefore + 1200);

    // The start-up clock update then moves the entry to today, as after any start.
    program().monitor().updateClock();
    EXPECT_EQ(program().entries().slot(0).todayDayOfYear, dayOf(2026, 12, 22));
    EXPECT_EQ(program().entries().slot(0).todayTime, 0);
    EXPECT_EQ(program().entries().slot(0).totalTime, kTotalBefore + 1200);
}

// The file was last saved on the 21st; the killed run moved the entry to the 22nd at its start,
// without saving, and then timed a session.
TEST_F(Journal, ASessionOnADayTheFileHasNotReachedKeepsItsTodayTime) {
    clock.setLocal(2026, 12, 22, 9, 0, 0);
    start();
    program().monitor().updateClock();
    timeSession(75);
    kill();
    advanceSeconds(300);

    startAndRecover();
    ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.todayDayOfYear, dayOf(2026, 12, 22));
    EXPECT_EQ(stored.todayTime, 600) << "the minute up to the last write, none of the 21st's 200 s";
    EXPECT_EQ(stored.totalTime, kTotalBefore + 600);
    program().monitor().updateClock();
    EXPECT_EQ(program().entries().slot(0).todayTime, 600) << "the start-up on the same day keeps it";
    EXPECT_NE(readFile(logPath()).find("00:01:00     5 Provider"), std::string::npos) << readFile(logPath());
}

// The killed run took the daily reset of the 22nd at its start, without saving.
TEST_F(Journal, AResetTakenAtTheStartOfTheKilledRunIsNotTakenAgain) {
    writeSettings(manualEntry("", "TotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\nResetMode=1\r\nResetData=0\r\n"));
    clock.setLocal(2026, 12, 22, 9, 0, 0);
    start();
    program().monitor().updateClock();
    timeSession(75);
    kill();
    advanceSeconds(300);

    startAndRecover();
    ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.totalTime, 600) << "the session after the reset, not the 1000 s before it";
    EXPECT_EQ(stored.totalCalls, 1);
    EXPECT_EQ(stored.resetDay, dayOf(2026, 12, 22));
    program().monitor().updateClock();
    EXPECT_EQ(program().entries().slot(0).totalTime, 600) << "no second reset on the same day";
    EXPECT_EQ(logLines(), 2) << readFile(logPath());
}

TEST_F(Journal, ADailyResetDueSinceTheInterruptionComesAfterTheSessionRecord) {
    writeSettings(manualEntry("", "TotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\nResetMode=1\r\nResetData=0\r\n"));
    clock.setLocal(2026, 12, 21, 23, 50, 0);
    start();
    timeSession(61);
    kill();
    clock.setLocal(2026, 12, 22, 8, 0, 0);
    startAndRecover();
    EXPECT_EQ(storedEntry().totalTime, kTotalBefore + 600);
    // The recovery has to come before this update. In the opposite order the reset would clear the
    // old total first, and the session's 60 s would then be added to the new period.
    program().monitor().updateClock();
    EXPECT_EQ(program().entries().slot(0).totalTime, 0) << "the daily reset of the new day";
    const std::string log = readFile(logPath());
    ASSERT_EQ(logLines(), 2);
    // Returns line n, counted from 0, without its trailing padding. It relies on the check above
    // that both lines exist, because a search that finds no line end would start again at the
    // beginning.
    const auto line = [&log](int n) {
        std::size_t start = 0;
        for (int i = 0; i < n; ++i) start = log.find('\n', start) + 1;
        std::string text = log.substr(start, log.find('\n', start) - start);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    // The session record at its interruption, with the recovered 1060 s in all and 260 s that
    // day; the reset record at the start after it, the total as it stood before the reset.
    EXPECT_EQ(line(0), "        SESSION 12/21/26 23:51:00  00:01:00  00:17:40 N/A        00:04:20     5 Provider");
    EXPECT_EQ(line(1), "        RESET   12/22/26 08:00:00  00:00:00  00:17:40 N/A        00:00:00     5 Provider");
}

TEST_F(Journal, ASessionAcrossMidnightKilledAfterItKeepsTheNewDaysTime) {
    clock.setLocal(2026, 12, 21, 23, 59, 0);
    start();
    timeSession(150);  // midnight at 60 s, written then; again at 120 s (00:01:00); killed at 00:01:30
    kill();
    clock.setLocal(2026, 12, 22, 9, 0, 0);
    startAndRecover();
    const ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.todayDayOfYear, dayOf(2026, 12, 22));
    EXPECT_EQ(stored.todayTime, 610) << "from the last reading before midnight to 00:01:00";
    EXPECT_EQ(stored.totalTime, kTotalBefore + 1200);
}

TEST(JournalLayout, ReadsBackWhatItWrites) {
    JournalRecord record;
    record.settingsPath = "/srv/modem/linkmeter.INI";
    record.id = "0123abcd";
    record.pid = 4242;
    record.pidStart = 987654321;
    record.entry = 3;
    record.title = "Name, with = and\nline";
    record.started.tm_year = 126;
    record.started.tm_mday = 1;
    record.started.tm_hour = 23;
    record.written.tm_year = 180;  // 2080, the last year of the settings file's day numbers
    record.written.tm_mon = 1;
    record.written.tm_mday = 29;
    record.written.tm_isdst = -1;
    record.session = -5;
    record.elapsed = 1234;
    record.prime = true;
    record.base = {1, 2, 3, -4, 12000, 12001};
    record.now = {-2147483647 - 1, 2147483647, 7, 32767, -1, 0};
    record.resets = 9;
    record.logRecord = std::string("line\r\n\0end", 11);
    const std::optional<JournalRecord> back = parseJournal(serializeJournal(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->settingsPath, record.settingsPath);
    EXPECT_EQ(back->title, record.title);
    EXPECT_EQ(back->pid, 4242);
    EXPECT_EQ(back->pidStart, 987654321U);
    EXPECT_EQ(back->entry, 3);
    EXPECT_EQ(back->started.tm_year, 126);
    EXPECT_EQ(back->started.tm_hour, 23);
    EXPECT_EQ(back->written.tm_mday, 29);
    EXPECT_EQ(back->written.tm_year, 180);
    EXPECT_EQ(back->written.tm_isdst, -1);
    EXPECT_EQ(back->session, -5);
    EXPECT_EQ(back->elapsed, 1234);
    EXPECT_TRUE(back->prime);
    EXPECT_EQ(back->base.totalCalls, -4);
    EXPECT_EQ(back->base.resetDay, 12001);
    EXPECT_EQ(back->now.totalTime, -2147483647 - 1);
    EXPECT_EQ(back->now.todayTime, 2147483647);
    EXPECT_EQ(back->now.totalCalls, 32767);
    EXPECT_EQ(back->now.todayDayOfYear, -1);
    EXPECT_EQ(back->resets, 9U);
    EXPECT_EQ(back->logRecord, record.logRecord);
}

// A process id alone can be given to a new process after the old one ends, so a run is identified
// by its id together with its start time.
TEST(JournalOwner, ThisProcessRunsAndAReusedIdDoesNot) {
    const long pid = SessionJournal::ownPid();
    const std::uint64_t start = SessionJournal::ownStartTime();
    EXPECT_GT(start, 0U);
    // Fields near the start time (the memory size) change while the process runs; it does not.
    std::vector<char> block(64 << 20, 1);
    EXPECT_EQ(SessionJournal::ownStartTime(), start) << static_cast<int>(block[block.size() / 2]);
    EXPECT_TRUE(SessionJournal::processRunning(pid, start));
    // The same id with another start time stands for a different process, so the owner counts as
    // ended.
    EXPECT_FALSE(SessionJournal::processRunning(pid, start + 1));
    EXPECT_FALSE(SessionJournal::processRunning(0, 0));
}

// A killed process that its parent has not reaped yet holds nothing: its journal is taken.
TEST(JournalOwner, AProcessEndedButNotReapedIsGone) {
    int started[2];
    int release[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(release[1]);
        const std::uint64_t start = SessionJournal::ownStartTime();
        char byte = 0;
        const bool told = ::write(started[1], &start, sizeof start) == sizeof start;
        std::_Exit(told && ::read(release[0], &byte, 1) >= 0 ? 0 : 1);
    }
    ::close(release[0]);
    std::uint64_t start = 0;
    ASSERT_EQ(::read(started[0], &start, sizeof start), static_cast<ssize_t>(sizeof start));
    EXPECT_TRUE(SessionJournal::processRunning(child, start)) << "running";
    ::close(release[1]);
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(SessionJournal::processRunning(child, start)) << "a zombie";
    ::waitpid(child, nullptr, 0);
    for (const int fd : {started[0], started[1]}) ::close(fd);
}

}  // namespace
}  // namespace lm
