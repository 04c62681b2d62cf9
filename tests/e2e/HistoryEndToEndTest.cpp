// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the real program on a real SQLite file, and the commands that read it, run
// as a user runs them: the executable copied into a private directory with a settings file of
// the test's own, the commands started without a display, a window system or a session bus.
#include "platform/posix/ComPortTable.h"
#include "settings/SettingsFile.h"
#include "tests/e2e/RealProgram.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace lm {
namespace {

using e2e::kCarrierDown;
using e2e::kCarrierUp;
using e2e::kEndTimeoutMs;
using e2e::kFirstTickMs;
using e2e::kStartTimeoutMs;
using e2e::waitFor;
// Follows a session from a carrier signal to a row in the history. A test raises the carrier by
// changing a status byte in an ordinary file that the program reads as its port, starts the
// program, then drops the carrier or kills the process. It reads the outcome back through separate
// command processes that print JSON or CSV, and through the settings and journal files. Journals
// tie the runs together: status finds a running session by its journal, and a later start turns a
// journal left behind into a row.
constexpr int kSessionMs = 3000;
constexpr const char* kEntryId = "0123456789abcdef";
// Central European time without the zone files of the machine.
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// The status stays -1 when the command times out or crashes. No exit code has that value, so a
// comparison with 0, 1 or 2 then fails.
struct CommandRun {
    int status = -1;
    QString output;
    QString errors;
};

class HistoryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The offset of the first port's modem status byte comes from this machine's table of
        // serial ports. The port file is made with it and setCarrier writes at it, so both must
        // use the one kept in copy_.
        copy_ = {dir_.filePath("linkmeter"), dir_.filePath("ioport"),
                 ComPortTable::read("/sys/class/tty").modemStatusAddress(0)};
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), copy_.program));
        ASSERT_TRUE(e2e::makePortFile(copy_.portFile, copy_.statusOffset));
        writeSettings(std::string(e2e::kAutomaticCom1General) + "[CONNECT1]\r\nTitle=Provider\r\nEntryId=" + kEntryId +
                      "\r\n");
    }
    // Catches a program still running because a test stopped at a failed check. Waiting after the
    // kill makes sure it is gone before its directory is removed.
    void TearDown() override {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(kEndTimeoutMs);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeSettings(const std::string& text) {
        ASSERT_TRUE(e2e::writeWhole(path("linkmeter.INI"), QByteArray::fromStdString(text)));
    }
    void setCarrier(char status) { ASSERT_TRUE(e2e::setStatusByte(copy_.portFile, copy_.statusOffset, status)); }

    // The window, on the offscreen platform; under `wrapper` when one is given.
    void startProgram(const QStringList& arguments, const QStringList& wrapper = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LINKMETER_IOPORT_DEVICE", copy_.portFile);
        // A short journal period, so that a test need not wait long for a journal that holds a
        // given elapsed time.
        environment.insert("LINKMETER_JOURNAL_PERIOD_MS", "500");
        environment.insert("TZ", kZone);
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(dir_.path());
        e2e::startUnder(process_, copy_.program, arguments, wrapper);
        ASSERT_TRUE(process_.waitForStarted(kStartTimeoutMs));
    }
    // The process id is the program's own only when it was started without a wrapper; under strace
    // it would be strace's.
    void terminate() { ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0); }

    // A command as a user runs it in a terminal with no display: no X, no Wayland, no bus.
    CommandRun command(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: with an inherited value such as offscreen, a command that
        // wrongly needs a display could still pass.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        // The same zone as the program's, so that days and offsets agree between the two. The C
        // locale keeps the messages the tests search for untranslated.
        environment.insert("TZ", kZone);
        environment.insert("LC_ALL", "C");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.path());
        process.start(copy_.program, arguments);
        CommandRun run;
        // A command that runs over its time is killed when the local QProcess is destroyed, so it
        // does not linger into the next step.
        if (!process.waitForFinished(kEndTimeoutMs) || process.exitStatus() != QProcess::NormalExit) return run;
        run.status = process.exitCode();
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    QJsonArray listedSessions() const {
        const CommandRun run = command({"sessions", "--format", "json"});
        // EXPECT, since ASSERT cannot be used in a function that returns a value. Output that is
        // not JSON gives an empty array.
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        return QJsonDocument::fromJson(run.output.toUtf8()).object().value("sessions").toArray();
    }
    // The entry's id as the settings layer reads it from the file; null where it reads none.
    QJsonValue storedEntryId() const {
        SettingsFile settingsFile(path("linkmeter.INI").toStdString(), copy_.program.toStdString());
        Options options;
        EntryTable entries;
        settingsFile.loadProgram(options, entries, {});
        const EntryId id = entries.slot(0).id;
        // The null value equals a JSON null, so the result can be compared directly with the
        // entry_id of a listed session.
        return id == kNoEntryId ? QJsonValue() : QJsonValue(QString::fromStdString(entryIdText(id)));
    }
    QStringList journals() const { return QDir(dir_.path()).entryList({"linkmeter.INI.*.journal"}, QDir::Files); }

    // Declared before the process, so it is destroyed after it and the directory outlives the
    // program that works in it.
    QTemporaryDir dir_;
    e2e::ProgramCopy copy_;
    QProcess process_;
};

// A value that is absent or not a string gives an invalid time, which callers check with isValid.
// The offset in the text lets local times be compared with UTC ones.
QDateTime isoTime(const QJsonValue& value) { return QDateTime::fromString(value.toString(), Qt::ISODateWithMs); }

TEST_F(HistoryEndToEnd, ASessionTheProgramTimedIsListedWithItsTimesAndItsEntry) {
    // The carrier is up before the start, so the session begins without a further step.
    setCarrier(kCarrierUp);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    startProgram({"1"});
    ASSERT_NO_FATAL_FAILURE(e2e::waitUntilUp(process_));
    QThread::msleep(kFirstTickMs + kSessionMs);
    // While it runs, status finds it through its journal.
    const CommandRun status = command({"status", "--format", "json"});
    ASSERT_EQ(status.status, 0) << status.errors.toStdString();
    const QJsonArray running = QJsonDocument::fromJson(status.output.toUtf8()).object().value("running").toArray();
    ASSERT_EQ(running.size(), 1) << status.output.toStdString();
    EXPECT_EQ(running[0].toObject().value("process").toInteger(), process_.processId());
    EXPECT_EQ(running[0].toObject().value("entry").toInt(), 1);
    setCarrier(kCarrierDown);
    // No signal is sent here: losing the carrier ends the session and the program with it. The row
    // is in the history by the time the process has ended.
    e2e::expectCleanEnd(process_);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const QJsonArray sessions = listedSessions();
    ASSERT_EQ(sessions.size(), 1);
    const QJsonObject session = sessions[0].toObject();
    EXPECT_EQ(session.value("entry_id"), storedEntryId());
    EXPECT_EQ(session.value("title").toString(), "Provider");
    const QDateTime start = isoTime(session.value("start"));
    const QDateTime end = isoTime(session.value("end"));
    ASSERT_TRUE(start.isValid() && end.isValid()) << QJsonDocument(session).toJson().toStdString();
    EXPECT_LE(before, start);
    EXPECT_LE(end, after);
    const double seconds = session.value("session_seconds").toDouble();
    // The wait allows about three seconds of session; the wide bounds leave room for tick delays
    // and for the status command run meanwhile.
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 6.0);
    // The session counts up to the last tick with carrier; its end is the tick that found none,
    // a second later (more where a loaded machine delays the tick).
    const double span = static_cast<double>(start.msecsTo(end)) / 1000;
    // With 3.0 seconds counted and the closing tick a second later, the span is 4.0, and 3.0 lies
    // between 1.0 and 4.1.
    EXPECT_LE(seconds, span + 0.1);
    EXPECT_GE(seconds, span - 3.0);
    EXPECT_EQ(session.value("billed_seconds").toDouble(), seconds);
    EXPECT_EQ(session.value("call_number").toInt(), 1);
    EXPECT_EQ(session.value("ending").toString(), "carrier-drop");
    EXPECT_EQ(session.value("mode").toString(), "automatic");
    EXPECT_EQ(session.value("carrier").toString(), "uart-register");
}

// The recovery after SIGKILL is itself killed right after it wrote the row, before it removed
// the journal: the next start recovers the journal again and adds nothing.
TEST_F(HistoryEndToEnd, ASessionKilledByTheSystemIsListedOnceAfterItsRecoveries) {
    const QString strace = QStandardPaths::findExecutable("strace");
    ASSERT_FALSE(strace.isEmpty()) << "no strace (scripts/deps.sh installs it)";
    setCarrier(kCarrierUp);
    startProgram({"1"});
    // Gives -1 until there is exactly one journal, which keeps the wait going. Elapsed is in
    // tenths of a second, so 20 means two seconds.
    const auto journaled = [this] {
        const QStringList found = journals();
        return found.size() == 1 ? e2e::journalValue(e2e::readText(path(found.front())), "Elapsed") : -1L;
    };
    ASSERT_TRUE(waitFor([&] { return journaled() >= 20; }, kStartTimeoutMs + 5000)) << "no journal of 2 s";
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(kEndTimeoutMs);
    // Dropped before the next starts, so that they only recover the old session and find no
    // carrier to time a new one.
    setCarrier(kCarrierDown);
    const QString journalName = journals().value(0);
    const QString journal = e2e::readText(path(journalName));
    // Read again after the kill, because the journal may have been rewritten since the wait last
    // looked at it.
    const long elapsed = e2e::journalValue(journal, "Elapsed");
    const QRegularExpressionMatch id =
        QRegularExpression("^Id=([0-9a-f]+)$", QRegularExpression::MultilineOption).match(journal);
    ASSERT_TRUE(id.hasMatch()) << journal.toStdString();
    EXPECT_TRUE(listedSessions().isEmpty()) << "the kill wrote no row";

    // strace watches only unlink calls on this journal and sends SIGKILL at the first one. The
    // signal comes as the call is entered, so the journal is still there afterwards.
    startProgram({}, {strace, "-qq", "-o", path("strace.out"), "-P", path(journalName), "-e", "trace=unlink", "-e",
                      "inject=unlink:signal=KILL:when=1"});
    ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs)) << "the recovery went past the journal's removal";
    ASSERT_EQ(process_.exitStatus(), QProcess::CrashExit) << e2e::readText(path("strace.out")).toStdString();
    ASSERT_EQ(journals(), QStringList{journalName}) << "killed before the journal was removed";
    // The row is already written although the journal remains. The next start therefore meets a
    // session that the history holds, and must recognise it.
    EXPECT_EQ(listedSessions().size(), 1);

    startProgram({});
    ASSERT_NO_FATAL_FAILURE(e2e::waitUntilUp(process_));
    // The journal's removal is the last sign of the recovery, so SIGTERM is sent only after it and
    // cannot cut the recovery short.
    ASSERT_TRUE(waitFor([this] { return journals().isEmpty(); }, kEndTimeoutMs)) << "the journal stayed";
    terminate();
    e2e::expectCleanEnd(process_);

    const QJsonArray sessions = listedSessions();
    ASSERT_EQ(sessions.size(), 1);
    const QJsonObject session = sessions[0].toObject();
    // The journal keeps the id as hexadecimal bytes and the history lists it as text: 6162 in the
    // journal would be listed as ab.
    EXPECT_EQ(
        session.value("session_id").toString(), QString::fromLatin1(QByteArray::fromHex(id.captured(1).toLatin1())));
    EXPECT_EQ(session.value("ending").toString(), "recovered");
    EXPECT_EQ(session.value("entry_id"), storedEntryId());
    // Tenths to seconds: an Elapsed of 25 must be listed as 2.5.
    EXPECT_EQ(session.value("session_seconds").toDouble(), static_cast<double>(elapsed) / 10);
    EXPECT_EQ(e2e::firstEntryValue(e2e::readText(path("linkmeter.INI")), "TotalCalls"), 1) << "counted once";
}

// Neither the start nor a running session opens the history: only the end of one does.
TEST_F(HistoryEndToEnd, TheStartOpensNoHistory) {
    const QString strace = QStandardPaths::findExecutable("strace");
    ASSERT_FALSE(strace.isEmpty()) << "no strace (scripts/deps.sh installs it)";
    setCarrier(kCarrierUp);
    // -f follows the program's threads and children as well, and %file records the calls that take
    // a file name, so an open of the history from a thread would show.
    startProgram({"1"}, {strace, "-f", "-qq", "-o", path("strace.out"), "-e", "trace=%file"});
    ASSERT_TRUE(waitFor([this] { return journals().size() == 1; }, kStartTimeoutMs)) << "no session started";
    QThread::msleep(kFirstTickMs);
    // Taken before the carrier drops, so that it holds only the start and the running session; the
    // trace is read again after the end.
    const QString duringSession = e2e::readText(path("strace.out"));
    setCarrier(kCarrierDown);
    ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs));
    // Without this check an empty trace would pass the next one.
    EXPECT_TRUE(duringSession.contains("linkmeter.INI")) << "the trace holds the start's calls";
    EXPECT_FALSE(duringSession.contains("linkmeter-history.db")) << duringSession.toStdString();
    EXPECT_TRUE(e2e::readText(path("strace.out")).contains("linkmeter-history.db"))
        << "the session's end writes its row";
}

TEST_F(HistoryEndToEnd, ReportByCycleRunsFromTheResetDayOfTheEntry) {
    writeSettings(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nLogOpt=127\r\n"
        "[CONNECT1]\r\nTitle=Office\r\nResetMode=3\r\nResetData=15\r\n");
    // Sessions starting at 22:30 on 14 March, 00:10 on 15 March and 23:49 on 14 April.
    ASSERT_TRUE(
        e2e::writeWhole(path("XOQ20.LOG"),
                        "        SESSION 03/14/24 23:00:00  00:30:00  00:30:00  00:00:00  00:30:00     1 Office\n"
                        "        SESSION 03/15/24 00:40:00  00:30:00  01:00:00  00:00:00  00:30:00     2 Office\n"
                        "        SESSION 04/14/24 23:59:00  00:10:00  01:10:00  00:00:00  00:10:00     3 Office\n"));
    // Given no file name, the import takes the log in the working directory. A log record carries
    // the time a session ended, so its start is that time less the duration: 23:00 less 30 minutes
    // is 22:30.
    const CommandRun import = command({"history", "import"});
    ASSERT_EQ(import.status, 0) << import.output.toStdString() << import.errors.toStdString();
    EXPECT_TRUE(import.output.contains("Sessions: 3 added")) << import.output.toStdString();

    const CommandRun report = command({"report", "--by", "cycle", "--format", "csv"});
    ASSERT_EQ(report.status, 0) << report.errors.toStdString();
    const QStringList lines = report.output.split("\r\n", Qt::SkipEmptyParts);
    // A header and two cycles. The lines end in CR LF, and skipping empty parts drops the piece
    // after the last one.
    ASSERT_EQ(lines.size(), 3) << report.output.toStdString();
    const QStringList first = lines[1].split(',');
    const QStringList second = lines[2].split(',');
    // The label names the last day of the cycle, while the third column is the midnight after it.
    // In the second cycle the offset changes from +01:00 to +02:00, as summer time begins on 31
    // March 2024.
    EXPECT_EQ(first.mid(0, 3),
              (QStringList{"2024-02-15..2024-03-14", "2024-02-15T00:00:00+01:00", "2024-03-15T00:00:00+01:00"}));
    EXPECT_EQ(second.mid(0, 3),
              (QStringList{"2024-03-15..2024-04-14", "2024-03-15T00:00:00+01:00", "2024-04-15T00:00:00+02:00"}));
    EXPECT_EQ(first.mid(4, 2), (QStringList{"Office", "1800.0"}));
    // The session that began at 00:10 on 15 March belongs to the second cycle, with the one of 14
    // April: 30 and 10 minutes make 2400 seconds. The first cycle has one session of 30 minutes,
    // or 1800 seconds.
    EXPECT_EQ(second.mid(4, 2), (QStringList{"Office", "2400.0"}));
    EXPECT_EQ(second.value(9), "2") << "calls";
}

// With no display at all, each command answers as it should: 0, 2 with the usage for arguments
// it does not take, 1 for a history it cannot read.
TEST_F(HistoryEndToEnd, TheCommandsAnswerWithoutADisplay) {
    const struct {
        QStringList arguments;
        int status;
        const char* shown;  // on the output, or on the error output for a failure
    } cases[] = {
        {{"status", "--format", "json"}, 0, "\"title\":\"Provider\""},
        {{"report", "--by", "week"}, 0, "All"},
        {{"sessions", "--format", "timewarrior"}, 0, "["},
        {{"history", "import", "missing.log"}, 1, "Cannot read"},
        {{"report", "--by", "fortnight"}, 2, "Usage: linkmeter report"},
        {{"status", "--verbose"}, 2, "Usage: linkmeter status"},
        {{"history", "export"}, 2, "Usage: linkmeter report"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        const CommandRun run = command(c.arguments);
        EXPECT_EQ(run.status, c.status) << shown << ": " << run.errors.toStdString();
        // Success is looked for on the standard output and failure on the error output, so a
        // message on the wrong stream fails the case.
        EXPECT_TRUE((c.status == 0 ? run.output : run.errors).contains(c.shown))
            << shown << ": " << run.output.toStdString() << run.errors.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("linkmeter-history.db"))) << "a report makes no history";

    // Filled with bytes that are no SQLite header. An empty file would not do, since SQLite takes
    // one as an empty database.
    ASSERT_TRUE(e2e::writeWhole(path("linkmeter-history.db"), QByteArray(8192, 'Z')));
    const CommandRun damaged = command({"report"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.errors.contains("damaged")) << damaged.errors.toStdString();
}

}  // namespace
}  // namespace lm
