// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a network link as its carrier: one end of a veth pair whose other end
// lies in a network namespace of the test's own, so that setting that end down drops the
// carrier the program sees.
#include "tests/e2e/RealProgram.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <unistd.h>

namespace lm {
namespace {

using e2e::kEndTimeoutMs;
using e2e::kStartTimeoutMs;
constexpr int kLinkTimeoutMs = 5000;
constexpr int kCommandTimeoutMs = 10000;
constexpr int kSessionMs = 3000;
using e2e::kFirstTickMs;
// Long enough for the program to probe a missing interface more than once.
constexpr int kMissingMs = 2500;

QString ipCommand() {
    QString found = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (found.isEmpty()) found = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin"});
    return found;
}

// A veth pair named after this test process: the host end stays here, the peer end lives in a
// namespace that is removed with the pair.
class VethPair {
public:
    VethPair()
        : namespace_(QStringLiteral("linkmeter-test-%1").arg(::getpid())),
          host_(QStringLiteral("lm%1h").arg(::getpid())),
          peer_(QStringLiteral("lm%1p").arg(::getpid())) {}
    ~VethPair() {
        if (ip_.isEmpty()) return;
        run({"link", "del", host_});
        run({"netns", "del", namespace_});
    }
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    const QString& host() const { return host_; }
    const QString& errors() const { return errors_; }

    // Makes the namespace and the pair with both ends up; false (see errors()) when it cannot.
    bool make() {
        ip_ = ipCommand();
        if (ip_.isEmpty()) {
            errors_ = "no ip command (package iproute2)";
            return false;
        }
        return run({"netns", "add", namespace_}) &&
               run({"link", "add", host_, "type", "veth", "peer", "name", peer_, "netns", namespace_}) &&
               run({"link", "set", host_, "up"}) && setPeer("up");
    }
    bool setPeer(const char* state) { return run({"-n", namespace_, "link", "set", peer_, state}); }
    QString operstate() const {
        QFile file(QStringLiteral("/sys/class/net/%1/operstate").arg(host_));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
    }
    bool waitForOperstate(const QString& expected) const {
        return e2e::waitFor([&] { return operstate() == expected; }, kLinkTimeoutMs);
    }

private:
    bool run(const QStringList& arguments) {
        QProcess process;
        process.start(ip_, arguments);
        const bool ok = process.waitForFinished(kCommandTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
                        process.exitCode() == 0;
        if (!ok) errors_ += "ip " + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return ok;
    }

    QString ip_;
    QString namespace_;
    QString host_;
    QString peer_;
    QString errors_;
};

class LinkCarrierEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "making a network namespace and a veth pair needs root";
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        // Automatic mode on the host end's link, ending with the carrier.
        writeFile("linkmeter.INI",
                  "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nCarrierMode=2\r\nLinkInterface=" +
                      link_.host().toStdString() +
                      "\r\nCDExit=1\r\nCmdLineExit=1\r\nShowSummary=0\r\nLogFile=1\r\nLogRecFmt=1\r\nLogMode=0\r\n"
                      "[CONNECT1]\r\nTitle=Provider\r\n");
    }
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kEndTimeoutMs);
        }
    }

    void makeLink() {
        ASSERT_TRUE(link_.make()) << link_.errors().toStdString();
        ASSERT_TRUE(link_.waitForOperstate("up")) << "the host end is " << link_.operstate().toStdString();
    }
    void writeFile(const QString& name, const std::string& text) {
        ASSERT_TRUE(e2e::writeWhole(dir_.filePath(name), QByteArray::fromStdString(text))) << name.toStdString();
    }
    QString readFile(const QString& name) const { return e2e::readText(dir_.filePath(name)); }
    void startProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(dir_.path());
        process_.start(program_, {"1"});
        ASSERT_TRUE(process_.waitForStarted(kStartTimeoutMs));
    }
    void waitUntilUp() { e2e::waitUntilUp(process_); }
    void expectCleanEnd() { e2e::expectCleanEnd(process_); }
    int entryValue(const QString& key) const { return e2e::firstEntryValue(readFile("linkmeter.INI"), key); }
    QStringList logRecords() const { return e2e::recordsOfTheOneLog(dir_.path()); }
    void expectOneSessionOfAboutThreeSeconds() {
        EXPECT_EQ(logRecords().size(), 1) << logRecords().join('\n').toStdString();
        const int total = entryValue("TotalTime");
        EXPECT_GE(total, 2);
        EXPECT_LE(total, 4);
        EXPECT_EQ(entryValue("TotalCalls"), 1);
    }

    VethPair link_;
    QTemporaryDir dir_;
    QString program_;
    QProcess process_;
};

TEST_F(LinkCarrierEndToEnd, ThePeerGoingDownEndsTheSessionAndTheProgram) {
    ASSERT_NO_FATAL_FAILURE(makeLink());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    QThread::msleep(kFirstTickMs + kSessionMs);
    ASSERT_EQ(process_.state(), QProcess::Running) << "the session ended while the link was up";
    ASSERT_TRUE(link_.setPeer("down")) << link_.errors().toStdString();
    expectCleanEnd();
    expectOneSessionOfAboutThreeSeconds();
}

// A PPP interface exists only while its connection is up: until then the name reads as no
// carrier, and the session is the time from its coming up to its going down.
TEST_F(LinkCarrierEndToEnd, AnInterfaceThatIsMissingAtTheStartIsNoCarrierUntilItComes) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    QThread::msleep(kMissingMs);
    ASSERT_EQ(process_.state(), QProcess::Running) << process_.readAllStandardError().toStdString();
    EXPECT_EQ(entryValue("TotalCalls"), -1) << "no session has ended, so none was saved";

    ASSERT_NO_FATAL_FAILURE(makeLink());
    QThread::msleep(kFirstTickMs + kSessionMs);
    ASSERT_TRUE(link_.setPeer("down")) << link_.errors().toStdString();
    expectCleanEnd();
    expectOneSessionOfAboutThreeSeconds();
}

}  // namespace
}  // namespace lm
