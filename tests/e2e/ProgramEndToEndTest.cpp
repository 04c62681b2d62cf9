// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/ComPortTable.h"
#include "program/SessionJournal.h"
#include "tests/e2e/RealProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/stat.h>

namespace lm {
namespace {

using e2e::kEndTimeoutMs;
using e2e::kStartTimeoutMs;
constexpr int kSessionMs = 3000;
using e2e::journalValue;
using e2e::kCarrierDown;
using e2e::kCarrierUp;
using e2e::kFirstTickMs;
using e2e::waitFor;

class ProgramEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        writeFile("linkmeter.INI", std::string(e2e::kAutomaticCom1General) + "[CONNECT1]\r\nTitle=Provider\r\n");
        // The program finds the register where its own port table puts it.
        statusOffset_ = ComPortTable::read("/sys/class/tty").modemStatusAddress(0);
        portFile_ = dir_.filePath("ioport");
        ASSERT_TRUE(e2e::makePortFile(portFile_, statusOffset_));
    }
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kEndTimeoutMs);
        }
    }

    void writeFile(const QString& name, const std::string& text) {
        ASSERT_TRUE(e2e::writeWhole(dir_.filePath(name), QByteArray::fromStdString(text))) << name.toStdString();
    }
    QString readFile(const QString& name) const { return e2e::readText(dir_.filePath(name)); }
    void setCarrier(char status) { ASSERT_TRUE(e2e::setStatusByte(portFile_, statusOffset_, status)); }
    void startProgram(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LINKMETER_IOPORT_DEVICE", portFile_);
        if (journalPeriodMs_ > 0) environment.insert("LINKMETER_JOURNAL_PERIOD_MS", QString::number(journalPeriodMs_));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(dir_.path());
        process_.start(program_, arguments);
        ASSERT_TRUE(process_.waitForStarted(kStartTimeoutMs));
    }
    // Start-up has reached the point where a signal ends the program in order: the exit
    // handler is installed. A sanitizer build on a slow machine may take seconds to get there.
    void waitUntilUp() { e2e::waitUntilUp(process_); }
    void expectCleanEnd() { e2e::expectCleanEnd(process_); }
    // The value of key in the settings file's section of the first entry.
    int entryValue(const QString& key) const { return e2e::firstEntryValue(readFile("linkmeter.INI"), key); }
    // The value of key in a section, or nothing when either is missing.
    QString iniValue(const QString& section, const QString& key) const {
        const QString text = readFile("linkmeter.INI");
        const qsizetype begin = text.indexOf("[" + section + "]");
        if (begin < 0) return QStringLiteral("<no section>");
        const qsizetype next = text.indexOf(QRegularExpression("^\\[", QRegularExpression::MultilineOption), begin + 1);
        const QString body = text.mid(begin, next < 0 ? -1 : next - begin);
        const QRegularExpressionMatch line =
            QRegularExpression("^" + key + "=([^\\r\\n]*)", QRegularExpression::MultilineOption).match(body);
        return line.hasMatch() ? line.captured(1) : QStringLiteral("<no key>");
    }
    // Polls the settings file until the key holds a value that passes `holds`.
    template <class Test>
    bool waitForValue(const QString& section, const QString& key, Test holds) const {
        return waitFor([&] { return holds(iniValue(section, key)); }, kEndTimeoutMs);
    }
    QStringList logRecords() const { return e2e::recordsOfTheOneLog(dir_.path()); }

    // Journals beside the settings file, and those set aside.
    QStringList journals() const { return QDir(dir_.path()).entryList({"linkmeter.INI.*.journal"}, QDir::Files); }
    QStringList setAsideJournals() const {
        return QDir(dir_.path()).entryList({"linkmeter.INI.*.journal.ignored"}, QDir::Files);
    }
    // A session with carrier, killed once its journal holds at least `tenths`; returns the
    // tenths the journal on disk holds after the kill and the session's milliseconds at it.
    std::pair<long, qint64> killedSession(long tenths) {
        setCarrier(kCarrierUp);
        startProgram({"1"});
        QElapsedTimer session;
        const auto journaled = [this] {
            const QStringList found = journals();
            if (found.size() != 1) return -1L;
            const QString text = readFile(found.front());
            return journalValue(text, "NowTotal") - journalValue(text, "BaseTotal");
        };
        EXPECT_TRUE(waitFor([&] { return journaled() >= 0; }, kStartTimeoutMs)) << "no journal at the start";
        session.start();
        EXPECT_TRUE(waitFor([&] { return journaled() >= tenths; }, kStartTimeoutMs + static_cast<int>(tenths) * 100));
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        const qint64 killedAtMs = session.elapsed();
        process_.waitForFinished(kEndTimeoutMs);
        setCarrier(kCarrierDown);
        return {journaled(), killedAtMs};
    }
    // A start without an entry on the command line, with no carrier: nothing new is timed.
    void startAndEndCleanly() {
        startProgram({});
        ASSERT_NO_FATAL_FAILURE(waitUntilUp());
        ASSERT_TRUE(waitFor([this] { return journals().isEmpty(); }, kEndTimeoutMs)) << "the journal stayed";
        ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
        expectCleanEnd();
    }

    int journalPeriodMs_ = 0;
    QTemporaryDir dir_;
    QString program_;
    QString portFile_;
    std::uint32_t statusOffset_ = 0;
    QProcess process_;
};

TEST_F(ProgramEndToEnd, CarrierDropEndsTheProgramWithTheSessionLoggedAndSaved) {
    setCarrier(kCarrierUp);
    startProgram({"1"});
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    QThread::msleep(kFirstTickMs + kSessionMs);
    setCarrier(kCarrierDown);
    expectCleanEnd();
    EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
    const int total = entryValue("TotalTime");
    EXPECT_GE(total, 2);
    EXPECT_LE(total, 4);
    EXPECT_EQ(entryValue("TotalCalls"), 1);
    EXPECT_TRUE(journals().isEmpty()) << "a clean end leaves no journal";
}

TEST_F(ProgramEndToEnd, TerminationDuringASessionLogsAndSavesIt) {
    setCarrier(kCarrierUp);
    startProgram({"1"});
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    QThread::msleep(kFirstTickMs + kSessionMs);
    ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);  // a second one changes nothing
    expectCleanEnd();
    EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
    EXPECT_GE(entryValue("TotalTime"), 2);
    EXPECT_LE(entryValue("TotalTime"), 4);
    EXPECT_EQ(entryValue("TotalCalls"), 1);
    EXPECT_TRUE(journals().isEmpty()) << "a clean end leaves no journal";
}

// The journal is written every 2 s here instead of every minute.
constexpr int kShortJournalPeriodMs = 2000;

TEST_F(ProgramEndToEnd, ASessionKilledIsCountedAtTheNextStartLosingAtMostOnePeriod) {
    journalPeriodMs_ = kShortJournalPeriodMs;
    const auto [journaled, killedAtMs] = killedSession(65);
    ASSERT_GE(journaled, 65);
    EXPECT_EQ(entryValue("TotalTime"), -1) << "the kill saved nothing";

    ASSERT_NO_FATAL_FAILURE(startAndEndCleanly());
    const int total = entryValue("TotalTime");
    EXPECT_GE(total, 6);
    EXPECT_EQ(entryValue("TotalTimeTenths"), journaled) << "what the journal held";
    EXPECT_EQ(total, (journaled + 5) / 10) << "to the nearest second, as the log shows it";
    // A write at least every period, at a tick of one second; the rest is room for a loaded machine.
    EXPECT_LE(killedAtMs - journaled * 100, kShortJournalPeriodMs + 1000 + 500);
    EXPECT_EQ(entryValue("TotalCalls"), 1);
    EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
    EXPECT_TRUE(journals().isEmpty());
    EXPECT_TRUE(setAsideJournals().isEmpty());
}

// The states a kill can leave inside the recovery itself are played back in the program
// model's tests; here the real program is killed at two of its starts in a row.
TEST_F(ProgramEndToEnd, KillsAtTheStartsAfterAKilledSessionNeverCountItTwice) {
    journalPeriodMs_ = kShortJournalPeriodMs;
    const long journaled = killedSession(35).first;
    ASSERT_GE(journaled, 35);
    const QString settingsBefore = readFile("linkmeter.INI");

    // Once as soon as the recovery's save is on disk, once as soon as the program is running.
    startProgram({});
    EXPECT_TRUE(waitFor([&] { return readFile("linkmeter.INI") != settingsBefore; }, kStartTimeoutMs));
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(kEndTimeoutMs);
    startProgram({});
    ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(kEndTimeoutMs);

    ASSERT_NO_FATAL_FAILURE(startAndEndCleanly());
    EXPECT_EQ(entryValue("TotalTimeTenths"), journaled);
    EXPECT_EQ(entryValue("TotalCalls"), 1);
    EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
}

TEST_F(ProgramEndToEnd, JournalsOfAnotherFileOrOfRandomBytesAreSetAsideAndAddNothing) {
    JournalRecord foreign;
    foreign.settingsPath = "/nowhere/linkmeter.INI";
    foreign.id = "feedc0de";
    foreign.pid = 1;
    foreign.title = "Provider";
    foreign.base = {0, 0, 0, 0, 0, 0};
    foreign.now = {6000, 6000, 0, 1, 0, 0};
    writeFile("linkmeter.INI.1.journal", serializeJournal(foreign));
    std::string noise(300, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919U + 13U) % 251U);
    writeFile("linkmeter.INI.2.journal", noise);

    ASSERT_NO_FATAL_FAILURE(startAndEndCleanly());
    EXPECT_EQ(setAsideJournals(), QStringList({"linkmeter.INI.1.journal.ignored", "linkmeter.INI.2.journal.ignored"}));
    EXPECT_LE(entryValue("TotalTime"), 0);
    EXPECT_LE(entryValue("TotalCalls"), 0);
    EXPECT_TRUE(QDir(dir_.path()).entryList({"*.LOG"}, QDir::Files).isEmpty());
}

// A session timed on the New Entry line is the first of a stored entry: a crash after it loses
// neither the entry nor its totals.
TEST_F(ProgramEndToEnd, ASessionOnTheNewEntryLineSurvivesAKill) {
    writeFile("linkmeter.INI",
              "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nPort=1\r\nCarrierMode=1\r\nCDExit=0\r\n"
              "ShowSummary=0\r\nLogFile=0\r\n[CONNECT1]\r\nTitle=Provider\r\nTotalTime=500\r\n");
    setCarrier(kCarrierDown);
    startProgram({"2"});
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    setCarrier(kCarrierUp);
    ASSERT_TRUE(waitForValue("GENERAL", "NumEntries", [](const QString& v) { return v == "2"; }))
        << readFile("linkmeter.INI").toStdString();
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Connection 2");
    QThread::msleep(kSessionMs);
    setCarrier(kCarrierDown);
    ASSERT_TRUE(waitForValue("CONNECT2", "TotalTime", [](const QString& v) { return v.toInt() >= 2; }))
        << readFile("linkmeter.INI").toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGKILL), 0);
    ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs));

    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "2");
    EXPECT_EQ(iniValue("CONNECT1", "Title"), "Provider");
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "500");
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Connection 2");
    EXPECT_EQ(iniValue("CONNECT2", "TotalCalls"), "1");
    EXPECT_LE(iniValue("CONNECT2", "TotalTime").toInt(), 5);
}

// What a program that answers its signals takes from SIGTERM to its end, with room for a loaded
// machine and a sanitizer build; a program held by its launch list never gets there.
constexpr int kPromptExitMs = 5000;
constexpr int kListProgramBound = 32;
constexpr int kLongListLines = 100000;

// A launch list that would hold the window for good (a FIFO nobody writes, /dev/zero behind a
// link) or start a program per line of 100,000: the session is timed, SIGTERM ends the program
// at once, and of the long list no more than the bound is started.
TEST_F(ProgramEndToEnd, AHostileLaunchListHoldsNeitherTheTimingNorTheExit) {
    const QString witness = dir_.filePath("witness");
    writeFile("witness", "#!/bin/sh\necho run >> \"${0%/*}/runs\"\n");
    ASSERT_TRUE(QFile::setPermissions(witness, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString fifo = dir_.filePath("fifo.cba");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString zero = dir_.filePath("zero.cba");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString longList = dir_.filePath("long.cba");
    QByteArray lines;
    for (int i = 0; i < kLongListLines; ++i) lines += witness.toLocal8Bit() + '\n';
    ASSERT_TRUE(e2e::writeWhole(longList, lines));

    int sessions = 0;
    for (const QString& list : {fifo, zero, longList}) {
        SCOPED_TRACE(list.toStdString());
        writeFile("linkmeter.INI",
                  std::string(e2e::kAutomaticCom1General) +
                      "[CONNECT1]\r\nTitle=Provider\r\nLaunchEnable=1\r\nLaunchProgram=" + list.toStdString() + "\r\n");
        setCarrier(kCarrierUp);
        startProgram({"L1"});
        ASSERT_NO_FATAL_FAILURE(waitUntilUp());
        // The session starts at a tick after the launch of the start-up step.
        ASSERT_TRUE(waitFor([this] { return journals().size() == 1; }, kStartTimeoutMs)) << "no session was timed";
        ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
        ASSERT_TRUE(process_.waitForFinished(kPromptExitMs)) << "SIGTERM did not end the program";
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
        setCarrier(kCarrierDown);
        EXPECT_EQ(logRecords().size(), ++sessions) << "the session is logged";
    }
    const auto runs = [this] { return static_cast<int>(readFile("runs").count(QLatin1Char('\n'))); };
    EXPECT_TRUE(waitFor([&] { return runs() >= kListProgramBound; }, kEndTimeoutMs));
    EXPECT_EQ(runs(), kListProgramBound);
}

TEST_F(ProgramEndToEnd, BadCommandLinesStartAndEndCleanly) {
    const QList<QStringList> lines{{"L-5"},
                                   {"99999999999"},
                                   {"L", "L"},
                                   {"--"},
                                   {QString(300, QLatin1Char('7'))},
                                   {QString::fromLatin1("\xE9\xFF 2")}};
    for (const QStringList& arguments : lines) {
        QFile::remove(dir_.filePath("linkmeter.INI"));
        startProgram(arguments);
        ASSERT_NO_FATAL_FAILURE(waitUntilUp());
        ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
        expectCleanEnd();
        EXPECT_TRUE(readFile("linkmeter.INI").contains("NumEntries=1")) << arguments.join(' ').toStdString();
    }
}

TEST_F(ProgramEndToEnd, HelpAndVersionAnswerWithoutStarting) {
    for (const char* option : {"--help", "--version"}) {
        startProgram({option});
        expectCleanEnd();
        EXPECT_FALSE(process_.readAllStandardOutput().isEmpty()) << option;
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath("linkmeter.LOG")));
    EXPECT_EQ(entryValue("TotalCalls"), -1) << "the settings file is left as written";
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
