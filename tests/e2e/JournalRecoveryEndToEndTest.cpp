// SPDX-License-Identifier: GPL-3.0-or-later
// The real program recovering a journal that a killed session left: killed again inside the
// recovery at chosen system calls (strace's fault injection), and recovering across midnight on
// a fake wall clock (libfaketime, with the monotonic clock left real so that the timers run).
#include "platform/posix/ComPortTable.h"
#include "tests/e2e/RealProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace lm {
namespace {

using e2e::journalValue;
using e2e::kAutomaticCom1General;
using e2e::kCarrierDown;
using e2e::kCarrierUp;
using e2e::kEndTimeoutMs;
using e2e::kPollMs;
using e2e::kStartTimeoutMs;
using e2e::waitFor;
constexpr int kJournalPeriodMs = 2000;
constexpr const char* kLogName = "XOQ20.LOG";

bool journalHasRecord(const QString& text) {
    return text.contains(QRegularExpression("^LogRecord=[0-9a-f]+$", QRegularExpression::MultilineOption));
}

// A journal's wall-clock line as the fields of a struct tm: year-1900, month-1, day, h, m, s.
std::vector<int> journalTime(const QString& text, const QString& key) {
    const QRegularExpressionMatch match =
        QRegularExpression("^" + key + "=([-0-9]+)$", QRegularExpression::MultilineOption).match(text);
    std::vector<int> fields;
    if (!match.hasMatch()) return fields;
    for (const QString& field : match.captured(1).split('-')) fields.push_back(field.toInt());
    return fields;
}

// Tenths as the log shows them: h:mm:ss, the half second rounded up.
QString clockText(long tenths) {
    const long seconds = (tenths + 5) / 10;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString faketimeLibrary() {
    QStringList candidates{"/usr/lib/faketime/libfaketime.so.1"};
    for (const QString& arch : QDir("/usr/lib").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates.append("/usr/lib/" + arch + "/faketime/libfaketime.so.1");
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate)) return candidate;
    return {};
}

// The processes a process started, as the kernel lists them.
QList<qint64> childrenOf(qint64 pid) {
    QList<qint64> children;
    for (const QString& task :
         QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QString& child : QString::fromLatin1(file.readAll()).split(' ', Qt::SkipEmptyParts))
            children.append(child.toLongLong());
    }
    return children;
}

class JournalRecoveryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        statusOffset_ = ComPortTable::read("/sys/class/tty").modemStatusAddress(0);
        portFile_ = dir_.filePath("ioport");
        ASSERT_TRUE(e2e::makePortFile(portFile_, statusOffset_));
        // Font caches of the test's own: one written on the fake clock looks stale to every other
        // program, which writes it again, and a cache written by another program would move the
        // count of a traced start's calls.
        writeFile("fonts.conf",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                  "<fontconfig>\n  <cachedir>" +
                      path("font-cache").toUtf8() +
                      "</cachedir>\n"
                      "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n");
    }
    void TearDown() override {
        if (process_.state() == QProcess::NotRunning) return;
        // A program under strace is killed first: strace killed alone may leave it running.
        for (const qint64 child : childrenOf(process_.processId())) ::kill(static_cast<pid_t>(child), SIGKILL);
        process_.kill();
        process_.waitForFinished(kEndTimeoutMs);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(e2e::writeWhole(path(name), bytes)) << name.toStdString();
    }
    QString readFile(const QString& name) const { return e2e::readText(path(name)); }
    void setCarrier(char status) { ASSERT_TRUE(e2e::setStatusByte(portFile_, statusOffset_, status)); }

    // The program, under `wrapper` when one is given, with the fixture's environment and more.
    void startProgram(const QStringList& arguments, const QStringList& wrapper = {},
                      const QProcessEnvironment& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LINKMETER_IOPORT_DEVICE", portFile_);
        environment.insert("LINKMETER_JOURNAL_PERIOD_MS", QString::number(kJournalPeriodMs));
        // Day numbers and the log's date read the same on any machine.
        environment.insert("TZ", "UTC");
        environment.insert("LC_ALL", "C");
        environment.insert("FONTCONFIG_FILE", path("fonts.conf"));
        environment.insert(extra);
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(dir_.path());
        if (wrapper.isEmpty()) {
            process_.start(program_, arguments);
        } else {
            process_.start(wrapper.front(), wrapper.mid(1) + QStringList{program_} + arguments);
        }
        ASSERT_TRUE(process_.waitForStarted(kStartTimeoutMs)) << process_.errorString().toStdString();
    }

    QStringList journals() const { return QDir(dir_.path()).entryList({"linkmeter.INI.*.journal"}, QDir::Files); }
    QStringList setAside() const { return QDir(dir_.path()).entryList({"*.ignored"}, QDir::Files); }
    QStringList temporaries() const { return QDir(dir_.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden); }
    QStringList logRecords() const { return e2e::logRecords(readFile(kLogName)); }
    int entryValue(const QString& key) const { return e2e::firstEntryValue(readFile("linkmeter.INI"), key); }

    // A session with carrier, killed once its journal holds at least `tenths`; returns the
    // journal as the kill left it.
    QString killedSession(long tenths, const QProcessEnvironment& extra = {}) {
        setCarrier(kCarrierUp);
        startProgram({"1"}, {}, extra);
        const auto journaled = [this] {
            const QStringList found = journals();
            if (found.size() != 1) return -1L;
            const QString text = readFile(found.front());
            return journalValue(text, "NowTotal") - journalValue(text, "BaseTotal");
        };
        EXPECT_TRUE(waitFor([&] { return journaled() >= tenths; }, kStartTimeoutMs + static_cast<int>(tenths) * 100))
            << "the journal did not reach " << tenths << " tenths";
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(kEndTimeoutMs);
        setCarrier(kCarrierDown);
        const QStringList found = journals();
        return found.size() == 1 ? readFile(found.front()) : QString();
    }
    // A start with no entry on the command line and no carrier, ended by SIGTERM once every
    // journal is recovered.
    void startAndEndCleanly(const QProcessEnvironment& extra = {}) {
        startProgram({}, {}, extra);
        ASSERT_NO_FATAL_FAILURE(e2e::waitUntilUp(process_));
        ASSERT_TRUE(waitFor([this] { return journals().isEmpty(); }, kEndTimeoutMs)) << "the journal stayed";
        ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
        e2e::expectCleanEnd(process_);
    }

    QTemporaryDir dir_;
    QString program_;
    QString portFile_;
    std::uint32_t statusOffset_ = 0;
    QProcess process_;
};

// What a recovery does, in its order; a kill at one leaves every earlier one done.
enum class Step {
    JournalRename,      // the journal rewritten with the record it is about to append
    SettingsTemporary,  // the settings file's new copy made, not yet written
    SettingsSync,
    SettingsRename,
    SettingsDirectorySync,
    LogAppend,
    JournalUnlink,
    JournalDirectorySync,
};

// The file a kill is aimed at through strace's -P: only calls on that file are counted. It
// matches the first path of a rename only, so renames are counted over the whole run.
enum class On { anyFile, journal, log };

struct Cut {
    Step step;
    const char* call;
    On on;
    int nth;  // among the calls counted, 1 for the first
};

struct TwoKills {
    const char* name;
    Cut first;
    Cut second;
};

// The first start goes through the whole recovery; the second repeats the steps that the
// first did not finish. Without -P a call is counted over the whole run: the recovery makes
// the first fsync, fchmod and rename calls of the program's main thread.
const TwoKills kTwoKills[] = {
    {"JournalRewrittenThenSettingsSynced",
     {Step::JournalRename, "rename", On::anyFile, 1},
     {Step::SettingsSync, "fsync", On::anyFile, 3}},
    {"SettingsCopyMadeThenRenamed",
     {Step::SettingsTemporary, "fchmod", On::anyFile, 2},
     {Step::SettingsRename, "rename", On::anyFile, 2}},
    {"SettingsSyncedThenDirectorySynced",
     {Step::SettingsSync, "fsync", On::anyFile, 3},
     {Step::SettingsDirectorySync, "fsync", On::anyFile, 4}},
    {"SettingsRenamedThenLogAppended",
     {Step::SettingsRename, "rename", On::anyFile, 2},
     {Step::LogAppend, "write", On::log, 1}},
    {"SavedThenLogAppended",
     {Step::SettingsDirectorySync, "fsync", On::anyFile, 4},
     {Step::LogAppend, "write", On::log, 1}},
    {"LogAppendedThenJournalUnlinked",
     {Step::LogAppend, "write", On::log, 1},
     {Step::JournalUnlink, "unlink", On::journal, 1}},
    // The second start has only the unlink left to do: its one directory sync follows it.
    {"JournalUnlinkedThenItsDirectorySynced",
     {Step::JournalUnlink, "unlink", On::journal, 1},
     {Step::JournalDirectorySync, "fsync", On::anyFile, 1}},
};

TEST_F(JournalRecoveryEndToEnd, KillsInsideTwoRecoveriesInARowCountTheSessionOnce) {
    const QString strace = QStandardPaths::findExecutable("strace");
    ASSERT_FALSE(strace.isEmpty()) << "no strace (scripts/deps.sh installs it)";
    writeFile("linkmeter.INI", QByteArray(kAutomaticCom1General) + "[CONNECT1]\r\nTitle=Provider\r\n");
    const QString journal = killedSession(25);
    // With the entry's id, which the killed start wrote, so that no later start writes one.
    const QByteArray settingsBefore = readFile("linkmeter.INI").toLatin1();
    ASSERT_TRUE(settingsBefore.contains("\r\nEntryId=")) << settingsBefore.toStdString();
    ASSERT_FALSE(journal.isEmpty());
    const long journaled = journalValue(journal, "NowTotal") - journalValue(journal, "BaseTotal");
    ASSERT_GE(journaled, 20);
    const QString journalName = journals().front();
    ASSERT_EQ(entryValue("TotalTime"), -1) << "the kill saved nothing";

    const auto target = [&](On on) -> QString {
        switch (on) {
        case On::journal: return path(journalName);
        case On::log: return path(kLogName);
        case On::anyFile: break;
        }
        return {};
    };
    // The state a kill at `step` leaves: the session counted only once and only from the
    // rename of the settings file on, the record appended only once and only from the append.
    const auto expectKilledAt = [&](const Cut& cut, const char* start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs)) << "the recovery went past the cut";
        const QString trace = readFile("strace.out");
        // strace ends by the signal that ended the program; a failure to trace ends it normally.
        ASSERT_EQ(process_.exitStatus(), QProcess::CrashExit)
            << "strace exited with " << process_.exitCode() << ": " << process_.readAllStandardError().toStdString()
            << trace.toStdString();
        EXPECT_EQ(process_.exitCode(), SIGKILL);
        // On a loaded machine strace may not get to print the call it stopped; the files below
        // show where the kill landed.
        EXPECT_TRUE(trace.contains(
            QRegularExpression("^\\+\\+\\+ killed by SIGKILL \\+\\+\\+$", QRegularExpression::MultilineOption)))
            << "strace did not see the program killed:\n"
            << trace.toStdString();
        const bool saved = cut.step > Step::SettingsRename;
        const bool appended = cut.step > Step::LogAppend;
        EXPECT_EQ(entryValue("TotalTimeTenths"), saved ? journaled : -1);
        EXPECT_EQ(entryValue("TotalCalls"), saved ? 1 : -1);
        EXPECT_EQ(logRecords().size(), appended ? 1 : 0) << logRecords().join('\n').toStdString();
        // A new copy is left where the kill came between its creation and its rename: empty
        // before the write.
        QStringList copies;
        for (const QString& name : temporaries()) {
            copies << (name.contains(".journal.") ? "journal " : "settings ") +
                          QString(QFileInfo(path(name)).size() > 0 ? "written" : "empty");
        }
        QStringList expectedCopies;
        if (cut.step == Step::JournalRename) expectedCopies << "journal written";
        if (cut.step == Step::SettingsTemporary) expectedCopies << "settings empty";
        if (cut.step == Step::SettingsSync || cut.step == Step::SettingsRename) expectedCopies << "settings written";
        EXPECT_EQ(copies.join(',').toStdString(), expectedCopies.join(',').toStdString());
        const bool left = cut.step <= Step::JournalUnlink;
        EXPECT_EQ(journals().size(), left ? 1 : 0);
        // Rewritten, the journal holds the record to append.
        if (left) {
            EXPECT_EQ(journalHasRecord(readFile(journalName)), cut.step > Step::JournalRename);
        }
    };
    const auto startKilledAt = [&](const Cut& cut) {
        // The main thread alone, which recovers: calls of the program's other threads and of
        // anything it starts (a bus launcher) would move the count.
        QStringList wrapper{strace, "-qq",
                            "-o",   path("strace.out"),
                            "-e",   QStringLiteral("trace=%1").arg(cut.call),
                            "-e",   QStringLiteral("inject=%1:signal=KILL:when=%2").arg(cut.call).arg(cut.nth)};
        if (cut.on != On::anyFile) wrapper << "-P" << target(cut.on);
        startProgram({}, wrapper);
    };

    for (const TwoKills& row : kTwoKills) {
        SCOPED_TRACE(row.name);
        ASSERT_LT(row.first.step, row.second.step);
        writeFile("linkmeter.INI", settingsBefore);
        writeFile(journalName, journal.toLatin1());
        QFile::remove(path(kLogName));

        ASSERT_NO_FATAL_FAILURE(startKilledAt(row.first));
        ASSERT_NO_FATAL_FAILURE(expectKilledAt(row.first, "first start"));
        ASSERT_NO_FATAL_FAILURE(startKilledAt(row.second));
        ASSERT_NO_FATAL_FAILURE(expectKilledAt(row.second, "second start"));
        ASSERT_NO_FATAL_FAILURE(startAndEndCleanly());

        EXPECT_EQ(entryValue("TotalTimeTenths"), journaled);
        EXPECT_EQ(entryValue("TotalCalls"), 1);
        EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
        EXPECT_TRUE(journals().isEmpty());
        EXPECT_TRUE(setAside().isEmpty()) << setAside().join(',').toStdString();
        EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(',').toStdString();
        if (HasFatalFailure()) return;
    }
}

// Day numbers of the settings file, worked out by hand: (year - 1992) * 365, plus the leap
// days counted from 1993 on, plus the day of the year from 0.
constexpr int kDecember10th2030 = 38 * 365 + 9 + 343;
constexpr int kDecember9th2030 = kDecember10th2030 - 1;
constexpr int kDecember11th2030 = kDecember10th2030 + 1;

struct Midnight {
    const char* name;
    int savedOn;      // the day of the file's counters, and of its last reset
    bool dailyReset;  // at midnight: due at the first start of each day
};

void PrintTo(const Midnight& row, std::ostream* out) { *out << row.name; }

class JournalRecoveryAfterMidnight : public JournalRecoveryEndToEnd, public ::testing::WithParamInterface<Midnight> {
protected:
    // The wall clock from `start` on, the monotonic one left as it is.
    static QProcessEnvironment fakeClock(const char* start) {
        QProcessEnvironment environment;
        environment.insert("LD_PRELOAD", faketimeLibrary());
        environment.insert("FAKETIME", QString("@") + start);
        environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
        // A sanitizer build wants its runtime first among the preloads; the time library
        // intercepts nothing that it needs.
        const QString sanitizer = QProcessEnvironment::systemEnvironment().value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") + "verify_asan_link_order=0");
        return environment;
    }
};

// The session runs on 10 December from 23:59:30 on the fake clock, the next start is at 00:00:30.
TEST_P(JournalRecoveryAfterMidnight, GivesTheTodayTimeToTheOldDayAndNothingToTheNewOne) {
    const Midnight& row = GetParam();
    ASSERT_FALSE(faketimeLibrary().isEmpty()) << "no libfaketime.so.1 (scripts/deps.sh installs faketime)";
    const QByteArray day = QByteArray::number(row.savedOn);
    writeFile("linkmeter.INI", QByteArray(kAutomaticCom1General) +
                                   "[CONNECT1]\r\nTitle=Provider\r\nTotalTime=1000\r\n" +
                                   "TodayTime=200\r\nTotalCalls=4\r\nTodayDOY=" + day + "\r\nResetDay=" + day +
                                   "\r\nResetMode=" + (row.dailyReset ? "1" : "0") + "\r\nResetData=0\r\n");
    const QString journal = killedSession(20, fakeClock("2030-12-10 23:59:30"));
    const long session = journalValue(journal, "NowTotal") - journalValue(journal, "BaseTotal");
    ASSERT_GE(session, 20);
    const std::vector<int> written = journalTime(journal, "Written");
    ASSERT_EQ(written.size(), 7U) << journal.toStdString();
    // The fake clock ran the session, and the kill came before midnight.
    ASSERT_EQ(std::vector<int>(written.begin(), written.begin() + 5), (std::vector<int>{130, 11, 10, 23, 59}));
    ASSERT_EQ(entryValue("TotalTime"), 1000) << "the kill saved nothing";

    ASSERT_NO_FATAL_FAILURE(startAndEndCleanly(fakeClock("2030-12-11 00:00:30")));
    // A day the file had not reached began with nothing that day; a reset taken with it, with
    // nothing at all.
    const bool resetBefore = row.dailyReset && row.savedOn < kDecember10th2030;
    const long totalBefore = resetBefore ? 0 : 10000;
    const long todayBefore = row.savedOn < kDecember10th2030 ? 0 : 2000;
    const int callsBefore = resetBefore ? 0 : 4;
    const QString calls = QString::number(callsBefore + 1);
    const auto fields = [](const QString& record) {
        QStringList list = record.split(' ', Qt::SkipEmptyParts);
        if (list.size() > 2) list[2] = list[2].left(6);  // the minute: a reset's second is the start's
        return list.join(' ').toStdString();
    };
    const QString sessionMinute = QStringLiteral("23:59:%1").arg(written[5], 2, 10, QLatin1Char('0')).left(6);
    QStringList expected;
    if (resetBefore) expected << "RESET 12/10/30 23:59: 00:00:00 00:16:40 N/A 00:00:00 4 Provider";
    expected << QStringList{"SESSION 12/10/30",
                            sessionMinute,
                            clockText(journalValue(journal, "Session")),
                            clockText(totalBefore + session),
                            "N/A",
                            clockText(todayBefore + session),
                            calls,
                            "Provider"}
                    .join(' ');
    if (row.dailyReset) {
        expected << QStringList{"RESET 12/11/30 00:00: 00:00:00", clockText(totalBefore + session), "N/A 00:00:00",
                                calls, "Provider"}
                        .join(' ');
    }
    const QStringList records = logRecords();
    ASSERT_EQ(records.size(), expected.size()) << records.join('\n').toStdString();
    for (qsizetype i = 0; i < records.size(); ++i) EXPECT_EQ(fields(records[i]), expected[i].toStdString());

    EXPECT_EQ(entryValue("TodayDOY"), kDecember11th2030);
    EXPECT_EQ(entryValue("TodayTime"), 0) << "the old day's time stays with it";
    EXPECT_EQ(entryValue("TotalTimeTenths"), row.dailyReset ? 0 : totalBefore + session);
    EXPECT_EQ(entryValue("TotalCalls"), row.dailyReset ? 0 : callsBefore + 1);
    if (row.dailyReset) {
        EXPECT_EQ(entryValue("ResetDay"), kDecember11th2030);
    }
}

INSTANTIATE_TEST_SUITE_P(Resets, JournalRecoveryAfterMidnight,
                         ::testing::Values(Midnight{"SavedThatDay", kDecember10th2030, false},
                                           Midnight{"SavedThatDayWithADailyReset", kDecember10th2030, true},
                                           Midnight{"SavedTheDayBeforeWithADailyReset", kDecember9th2030, true}),
                         [](const ::testing::TestParamInfo<Midnight>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lm
