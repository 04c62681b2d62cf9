// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/RealProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

using e2e::kEndTimeoutMs;
using e2e::kPollMs;
using e2e::kStartTimeoutMs;
// Automatic mode on COM1 through the status register: with an entry on the command line it
// probes the I/O-port device from the first tick on.
constexpr const char* kAutomaticSettings =
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nPort=1\r\nCarrierMode=1\r\nLogFile=0\r\n"
    "[CONNECT1]\r\nTitle=Provider\r\n";

// How the real program starts, or refuses to, as a user's shell would see it.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.insert("LINKMETER_IOPORT_DEVICE", dir_.filePath("no-ioport"));
    }
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kEndTimeoutMs);
        }
    }

    void start(const QStringList& arguments) {
        process_.setProcessEnvironment(environment_);
        process_.setWorkingDirectory(dir_.path());
        process_.start(program_, arguments);
        ASSERT_TRUE(process_.waitForStarted(kStartTimeoutMs));
    }
    // Runs the program to its end; false when it was still running after kEndTimeoutMs.
    bool run(const QStringList& arguments) {
        start(arguments);
        if (process_.waitForFinished(kEndTimeoutMs)) return true;
        process_.kill();
        process_.waitForFinished(kEndTimeoutMs);
        return false;
    }
    void waitUntilUp() { e2e::waitUntilUp(process_); }
    bool settingsWritten() const { return QFile::exists(dir_.filePath("linkmeter.INI")); }
    void writeSettings(const char* text) { ASSERT_TRUE(e2e::writeWhole(dir_.filePath("linkmeter.INI"), text)); }

    QTemporaryDir dir_;
    QString program_;
    QProcessEnvironment environment_;
    QProcess process_;
};

TEST_F(ProgramStart, OptionsItDoesNotKnowGetTheUsageAndStatus2) {
    const struct {
        QStringList arguments;
        QString named;  // the argument the message names
    } cases[] = {
        {{"--foo"}, "--foo"},
        {{"-h"}, "-h"},
        {{"--help", "extra"}, "--help"},
        {{"2", "--foo"}, "--foo"},
        {{"--version", "1"}, "--version"},
        {{"--usage", "1"}, "--usage"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(run(c.arguments)) << shown << ": the window opened";
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(process_.exitCode(), 2) << shown;
        EXPECT_TRUE(process_.readAllStandardOutput().isEmpty()) << shown;
        const QString errors = QString::fromLocal8Bit(process_.readAllStandardError());
        EXPECT_TRUE(errors.startsWith("linkmeter: ") && errors.contains(c.named)) << errors.toStdString();
        EXPECT_TRUE(errors.contains("Usage: linkmeter")) << shown;
        EXPECT_FALSE(settingsWritten()) << shown;
    }
}

// A signed entry number is the program's own command line, not an option.
TEST_F(ProgramStart, ASignedNumberStartsTheWindow) {
    start({"-5"});
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
    ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs));
    EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
    EXPECT_TRUE(settingsWritten());
}

TEST_F(ProgramStart, WithoutADisplayItSaysSoInOneLineAndEndsWithStatus1) {
    QString freeDisplay;
    // Far above the numbers that servers started by other tests take, from 0 up.
    for (int n = 4000; n < 4100 && freeDisplay.isEmpty(); ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) freeDisplay = QStringLiteral(":%1").arg(n);
    }
    const struct {
        const char* platform;  // nullptr: Qt's own choice
        QString display;
    } cases[] = {{nullptr, {}}, {"xcb", freeDisplay}};
    for (const auto& c : cases) {
        environment_ = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            environment_.remove(name);
        if (c.platform) environment_.insert("QT_QPA_PLATFORM", c.platform);
        if (!c.display.isEmpty()) environment_.insert("DISPLAY", c.display);
        const std::string shown = c.display.isEmpty() ? "no DISPLAY" : "DISPLAY=" + c.display.toStdString();

        ASSERT_TRUE(run({})) << shown;
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << shown << ": Qt aborted";
        EXPECT_EQ(process_.exitCode(), 1) << shown;
        const QString errors = QString::fromLocal8Bit(process_.readAllStandardError());
        EXPECT_EQ(errors.count('\n'), 1) << shown << ": " << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("linkmeter: no display could be opened")) << errors.toStdString();
        EXPECT_FALSE(settingsWritten()) << shown;
    }
}

// Waits for the FIFO to be opened, by anyone, for at most kStartTimeoutMs.
bool fifoOpened(int watch) {
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, kStartTimeoutMs) != 1) return false;
    alignas(inotify_event) char events[4096];
    return ::read(watch, events, sizeof events) > 0;
}

// A FIFO named as the I/O-port device used to hold the program in open() for good, where
// SIGTERM could not reach the orderly exit.
TEST_F(ProgramStart, AFifoAsTheIoPortDeviceDoesNotKeepSigtermFromEndingIt) {
    const QString fifo = dir_.filePath("ioport");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    environment_.insert("LINKMETER_IOPORT_DEVICE", fifo);
    writeSettings(kAutomaticSettings);
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(fifo).constData(), IN_OPEN), 0);

    start({"1"});
    ASSERT_NO_FATAL_FAILURE(waitUntilUp());
    const bool probed = fifoOpened(watch);
    ::close(watch);
    ASSERT_EQ(::kill(static_cast<pid_t>(process_.processId()), SIGTERM), 0);
    ASSERT_TRUE(process_.waitForFinished(kEndTimeoutMs)) << "SIGTERM did not end the program";
    EXPECT_TRUE(probed) << "no probe ever finished opening the FIFO";
    EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace lm
