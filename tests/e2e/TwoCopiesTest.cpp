// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the real program on one settings file: one executable copied into a private
// directory and started twice, each copy reading its carrier from a file of its own (or both
// from one), then the settings file and the log checked after both have ended.
#include "history/HistoryReader.h"
#include "platform/posix/ComPortTable.h"
#include "tests/e2e/RealProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <set>
#include <string>

namespace lm {
namespace {

using e2e::kEndTimeoutMs;
using e2e::kStartTimeoutMs;
// Long enough that one session (about 5 s: it starts and ends at a tick, after the start-up)
// cannot pass for two, with room for a loaded machine.
constexpr int kSessionMs = 6000;
constexpr int kOneSessionMin = 3;
constexpr int kOneSessionMax = 7;
constexpr int kTwoSessionsMin = kOneSessionMax + 1;
constexpr int kTwoSessionsMax = 2 * kOneSessionMax + 1;
using e2e::kCarrierDown;
using e2e::kCarrierUp;
using e2e::kFirstTickMs;
using e2e::kPollMs;

class TwoRunningCopies : public ::testing::Test {
protected:
    struct Copy {
        QProcess process;
        QString portFile;
    };

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        // A copy started with an entry number ends when its carrier drops; one started without
        // goes on.
        ASSERT_TRUE(e2e::writeWhole(
            dir_.filePath("linkmeter.INI"), QByteArray(e2e::kAutomaticCom1General) +
                                                "[CONNECT1]\r\nTitle=Provider\r\nTotalTime=0\r\nTotalCalls=0\r\n"));
        statusOffset_ = ComPortTable::read("/sys/class/tty").modemStatusAddress(0);
    }
    void TearDown() override {
        for (Copy* copy : {&a_, &b_}) {
            if (copy->process.state() != QProcess::NotRunning) {
                copy->process.kill();
                copy->process.waitForFinished(kEndTimeoutMs);
            }
        }
    }

    // A carrier file of its own for a copy, its carrier down.
    void makePortFile(Copy& copy, const QString& name) {
        copy.portFile = dir_.filePath(name);
        ASSERT_TRUE(e2e::makePortFile(copy.portFile, statusOffset_));
    }
    void setCarrier(const Copy& copy, char status) {
        ASSERT_TRUE(e2e::setStatusByte(copy.portFile, statusOffset_, status));
    }
    void start(Copy& copy, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LINKMETER_IOPORT_DEVICE", copy.portFile);
        copy.process.setProcessEnvironment(environment);
        copy.process.setWorkingDirectory(dir_.path());
        copy.process.start(program_, arguments);
        ASSERT_TRUE(copy.process.waitForStarted(kStartTimeoutMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilUp(copy));
    }
    static void waitUntilUp(Copy& copy) { e2e::waitUntilUp(copy.process); }
    static void terminate(Copy& copy) { ASSERT_EQ(::kill(static_cast<pid_t>(copy.process.processId()), SIGTERM), 0); }
    static void expectCleanEnd(Copy& copy) { e2e::expectCleanEnd(copy.process); }

    QString readFile(const QString& name) const { return e2e::readText(dir_.filePath(name)); }
    int entryValue(const QString& key) const { return e2e::firstEntryValue(readFile("linkmeter.INI"), key); }
    qsizetype logRecordCount() const { return e2e::logRecords(readFile("XOQ20.LOG")).size(); }
    std::string settingsText() const { return readFile("linkmeter.INI").toStdString(); }
    // The sessions of the history beside the settings file, by their ids.
    std::set<std::string> historySessions() const {
        HistoryReader reader(dir_.filePath("linkmeter-history.db").toStdString());
        std::set<std::string> ids;
        EXPECT_EQ(reader.forEachSession({},
                                        [&](const SessionRow& row) {
                                            ids.insert(row.sessionId);
                                            return true;
                                        }),
                  "");
        return ids;
    }

    QTemporaryDir dir_;
    QString program_;
    std::uint32_t statusOffset_ = 0;
    Copy a_;
    Copy b_;
};

TEST_F(TwoRunningCopies, AnIdleCopysExitKeepsTheOtherCopysSession) {
    makePortFile(a_, "port-a");
    makePortFile(b_, "port-b");
    ASSERT_NO_FATAL_FAILURE(start(a_, {"1"}));
    setCarrier(b_, kCarrierUp);
    ASSERT_NO_FATAL_FAILURE(start(b_, {"1"}));
    QThread::msleep(kFirstTickMs + kSessionMs);
    setCarrier(b_, kCarrierDown);
    expectCleanEnd(b_);
    ASSERT_EQ(entryValue("TotalCalls"), 1) << settingsText();

    terminate(a_);
    expectCleanEnd(a_);
    EXPECT_EQ(entryValue("TotalCalls"), 1) << settingsText();
    EXPECT_GE(entryValue("TotalTime"), kOneSessionMin) << settingsText();
    EXPECT_LE(entryValue("TotalTime"), kOneSessionMax) << settingsText();
    EXPECT_EQ(logRecordCount(), 1);
}

// Both copies watch one carrier: their sessions end on the same tick, and both exit at once.
TEST_F(TwoRunningCopies, SessionsEndingTogetherAreBothCounted) {
    makePortFile(a_, "port");
    b_.portFile = a_.portFile;
    setCarrier(a_, kCarrierUp);
    ASSERT_NO_FATAL_FAILURE(start(a_, {"1"}));
    ASSERT_NO_FATAL_FAILURE(start(b_, {"1"}));
    QThread::msleep(kFirstTickMs + kSessionMs);
    setCarrier(a_, kCarrierDown);
    expectCleanEnd(a_);
    expectCleanEnd(b_);
    EXPECT_EQ(entryValue("TotalCalls"), 2) << settingsText();
    EXPECT_GE(entryValue("TotalTime"), kTwoSessionsMin) << settingsText();
    EXPECT_LE(entryValue("TotalTime"), kTwoSessionsMax) << settingsText();
    EXPECT_EQ(logRecordCount(), 2);
    EXPECT_EQ(historySessions().size(), 2u) << "both copies wrote their rows at once";
}

// a keeps running after its session; b's session ends later and b exits; a's exit save then
// finds both sessions in the file and keeps them.
TEST_F(TwoRunningCopies, NeitherCopyLosesTheOthersSession) {
    makePortFile(a_, "port-a");
    makePortFile(b_, "port-b");
    setCarrier(a_, kCarrierUp);
    setCarrier(b_, kCarrierUp);
    ASSERT_NO_FATAL_FAILURE(start(a_, {}));
    ASSERT_NO_FATAL_FAILURE(start(b_, {"1"}));
    QThread::msleep(kFirstTickMs + kSessionMs);
    setCarrier(a_, kCarrierDown);
    QThread::msleep(kFirstTickMs);
    ASSERT_EQ(a_.process.state(), QProcess::Running) << "a copy started without an entry stays";
    setCarrier(b_, kCarrierDown);
    expectCleanEnd(b_);

    terminate(a_);
    expectCleanEnd(a_);
    EXPECT_EQ(entryValue("TotalCalls"), 2) << settingsText();
    EXPECT_GE(entryValue("TotalTime"), kTwoSessionsMin) << settingsText();
    EXPECT_LE(entryValue("TotalTime"), kTwoSessionsMax + 1) << settingsText();
    EXPECT_EQ(logRecordCount(), 2);
    EXPECT_EQ(historySessions().size(), 2u);
}

// A session killed, then two copies started at the same instant on its journal, again and
// again: one of them recovers it, and the session is counted once every time.
TEST_F(TwoRunningCopies, TwoCopiesStartedTogetherAfterAKillCountTheSessionOnce) {
    constexpr int kTrials = 20;
    constexpr long kJournaledTenths = 20;
    makePortFile(a_, "port");
    b_.portFile = a_.portFile;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LINKMETER_IOPORT_DEVICE", a_.portFile);
    environment.insert("LINKMETER_JOURNAL_PERIOD_MS", "200");
    const QDir dir(dir_.path());
    const auto journals = [&dir] { return dir.entryList({"linkmeter.INI.*.journal"}, QDir::Files); };

    setCarrier(a_, kCarrierUp);
    a_.process.setProcessEnvironment(environment);
    a_.process.setWorkingDirectory(dir_.path());
    a_.process.start(program_, {"1"});
    ASSERT_TRUE(a_.process.waitForStarted(kStartTimeoutMs));
    const auto journaled = [&] {
        const QStringList found = journals();
        if (found.size() != 1) return -1L;
        const QString text = readFile(found.front());
        return e2e::journalValue(text, "NowTotal") - e2e::journalValue(text, "BaseTotal");
    };
    ASSERT_TRUE(e2e::waitFor([&] { return journaled() >= kJournaledTenths; }, kStartTimeoutMs));
    ::kill(static_cast<pid_t>(a_.process.processId()), SIGKILL);
    a_.process.waitForFinished(kEndTimeoutMs);
    setCarrier(a_, kCarrierDown);
    const QString journalName = journals().front();
    const QByteArray journal = readFile(journalName).toLatin1();
    const QByteArray settings = readFile("linkmeter.INI").toLatin1();
    const long tenths = e2e::journalValue(QString::fromLatin1(journal), "NowTotal") -
                        e2e::journalValue(QString::fromLatin1(journal), "BaseTotal");

    for (int trial = 1; trial <= kTrials; ++trial) {
        SCOPED_TRACE(trial);
        ASSERT_TRUE(e2e::writeWhole(dir.filePath("linkmeter.INI"), settings));
        ASSERT_TRUE(e2e::writeWhole(dir.filePath(journalName), journal));
        QFile::remove(dir.filePath("XOQ20.LOG"));
        for (Copy* copy : {&a_, &b_}) {
            copy->process.setProcessEnvironment(environment);
            copy->process.setWorkingDirectory(dir_.path());
            copy->process.start(program_, QStringList{});
        }
        for (Copy* copy : {&a_, &b_}) {
            ASSERT_TRUE(copy->process.waitForStarted(kStartTimeoutMs));
            ASSERT_NO_FATAL_FAILURE(waitUntilUp(*copy));
        }
        ASSERT_TRUE(e2e::waitFor([&] { return journals().isEmpty(); }, kEndTimeoutMs));
        for (Copy* copy : {&a_, &b_}) terminate(*copy);
        for (Copy* copy : {&a_, &b_}) expectCleanEnd(*copy);
        EXPECT_EQ(entryValue("TotalTimeTenths"), tenths) << settingsText();
        EXPECT_EQ(entryValue("TotalCalls"), 1) << settingsText();
        EXPECT_EQ(logRecordCount(), 1);
        EXPECT_TRUE(dir.entryList({"*.ignored"}, QDir::Files).isEmpty());
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace lm
