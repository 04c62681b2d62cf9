// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/RealProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

namespace lm {
namespace {

using e2e::kStartTimeoutMs;
constexpr int kCaptureTimeoutMs = 10000;
using e2e::kEndTimeoutMs;
using e2e::kPollMs;
constexpr const char* kCopiedText = "copied by another program";

// The real program on a real X server (Xvfb), with text put on the clipboard by xclip.
class ClipboardEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* tool : {"Xvfb", "xclip"}) {
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " is missing: scripts/deps.sh installs it";
        }
        program_ = dir_.filePath("linkmeter");
        ASSERT_TRUE(QFile::copy(QStringLiteral(LINKMETER_EXECUTABLE), program_));
        ASSERT_NO_FATAL_FAILURE(startServer());
    }
    // The X clients are ended before the server they are connected to. This also runs when SetUp
    // failed halfway, so processes that never started are skipped.
    void TearDown() override {
        for (QProcess* process : {&program, &copier, &server_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(kEndTimeoutMs);
        }
    }

    // The server picks a free display and writes its number to the pipe it is given.
    void startServer() {
        server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        ASSERT_TRUE(server_.waitForStarted(kStartTimeoutMs));
        QDeadlineTimer deadline(kStartTimeoutMs);
        while (!server_.canReadLine() && !deadline.hasExpired()) server_.waitForReadyRead(kPollMs);
        const QByteArray number = server_.readLine().trimmed();
        ASSERT_FALSE(number.isEmpty()) << "Xvfb gave no display: " << server_.readAllStandardError().toStdString();
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }
    void writeSettings(const QString& general) {
        ASSERT_TRUE(e2e::writeWhole(dir_.filePath("linkmeter.INI"), ("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n" +
                                                                     general + "[CONNECT1]\r\nTitle=Provider\r\n")
                                                                        .toLatin1()));
    }
    void startProgram() {
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(dir_.path());
        program.start(program_, {});
        ASSERT_TRUE(program.waitForStarted(kStartTimeoutMs));
    }
    void waitUntilUp() { e2e::waitUntilUp(program); }
    // xclip in the foreground: it serves the text until another program takes the clipboard.
    // The target is the form xclip offers the bytes in: UTF8_STRING unless told.
    void copyWithXclip(const QByteArray& text, const QString& target = {}) {
        copier.setProcessEnvironment(environment());
        QStringList arguments{"-quiet", "-selection", "clipboard", "-i"};
        if (!target.isEmpty()) arguments << "-t" << target;
        copier.start(QStringLiteral("xclip"), arguments);
        ASSERT_TRUE(copier.waitForStarted(kStartTimeoutMs));
        copier.write(text);
        // Nothing runs the event loop here, so the text is handed over before the close.
        ASSERT_TRUE(copier.waitForBytesWritten(kStartTimeoutMs));
        copier.closeWriteChannel();
    }
    // What the clipboard holds, as xclip reads it: nothing when it is empty.
    QByteArray pasted() const {
        QProcess paste;
        paste.setProcessEnvironment(environment());
        paste.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
        paste.waitForFinished(kEndTimeoutMs);
        return paste.exitCode() == 0 ? paste.readAllStandardOutput() : QByteArray();
    }
    void startCapturing() {
        writeSettings("Mode=1\r\nMinimized=0\r\nLogFile=0\r\nGrabber=1\r\nGrabCarrier=0\r\nGrabName=" + captureName() +
                      "\r\n");
        startProgram();
        waitUntilUp();
    }
    void endProgram() {
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
        ASSERT_TRUE(program.waitForFinished(kEndTimeoutMs));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
    QByteArray captureOnceWritten() const {
        QFile file(dir_.filePath("capture.txt"));
        for (QDeadlineTimer deadline(kCaptureTimeoutMs); !deadline.hasExpired(); QThread::msleep(kPollMs)) {
            if (file.exists() && file.size() > 0) break;
        }
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no capture file>");
    }
    QString captureName() const { return dir_.filePath("capture.txt"); }

    QProcess program;
    QProcess copier;

private:
    // Destroyed before program and copier, which are declared above it, so TearDown has to end
    // those processes while the directory still exists.
    QTemporaryDir dir_;
    QString program_;
    QProcess server_;
    QString display_;
};

TEST_F(ClipboardEndToEnd, TextCopiedByAnotherProgramIsCapturedAndTheClipboardEmptied) {
    // Manual mode with capture at every tick, not only while a session is timed.
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    ASSERT_NO_FATAL_FAILURE(copyWithXclip(kCopiedText));

    EXPECT_EQ(captureOnceWritten().toStdString(), std::string(kCopiedText) + "\n");
    EXPECT_TRUE(copier.waitForFinished(kEndTimeoutMs)) << "xclip still holds the clipboard";
    EXPECT_EQ(pasted().toStdString(), "") << "the clipboard is emptied";

    ASSERT_NO_FATAL_FAILURE(endProgram());
    EXPECT_EQ(captureOnceWritten().toStdString(), std::string(kCopiedText) + "\n") << "captured once";
}

// Bytes that are not UTF-8, offered as text/plain, land byte for byte; offered only as
// UTF8_STRING, which Qt decodes, they stay on the clipboard as they were.
TEST_F(ClipboardEndToEnd, BytesThatAreNotUtf8AreCapturedAsTheyAreOrLeftOnTheClipboard) {
    const QByteArray latin("caf\xE9 \xFF\xFE", 7);
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    ASSERT_NO_FATAL_FAILURE(copyWithXclip(latin, QStringLiteral("text/plain")));
    EXPECT_EQ(captureOnceWritten(), latin + '\n');
    EXPECT_TRUE(copier.waitForFinished(kEndTimeoutMs)) << "xclip still holds the clipboard";
    EXPECT_EQ(pasted(), QByteArray());

    QFile::remove(captureName());
    ASSERT_NO_FATAL_FAILURE(copyWithXclip(latin));
    EXPECT_EQ(captureOnceWritten(), QByteArray("caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\n"));
    EXPECT_EQ(pasted(), latin) << "the clipboard keeps the original";
    EXPECT_EQ(copier.state(), QProcess::Running);
    ASSERT_NO_FATAL_FAILURE(endProgram());
    EXPECT_EQ(captureOnceWritten(), QByteArray("caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\n")) << "captured once";
}

}  // namespace
}  // namespace lm
