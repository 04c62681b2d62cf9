// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lm::test {

inline constexpr int kCommandTimeoutMs = 90000;

struct CommandResult {
    // False after a timeout, a failed start or a crash; the exit code means something only when
    // this is true.
    bool finished = false;
    int exitCode = -1;
    QByteArray output;  // standard output and error together

    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs a command to its end, without a shell.
inline CommandResult runCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    CommandResult result;
    // waitForFinished also returns true for a process that crashed, hence the second test of the
    // exit status.
    result.finished = process.waitForFinished(kCommandTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) process.kill();
    result.exitCode = process.exitCode();
    result.output = process.readAll();
    return result;
}

inline std::string shown(const QString& program, const QStringList& arguments, const CommandResult& result) {
    return (program + ' ' + arguments.join(' ')).toStdString() + " (status " + std::to_string(result.exitCode) +
           "):\n" + result.output.toStdString();
}

// The build tree installed into prefix, as `cmake --install` does.
inline ::testing::AssertionResult installInto(const QString& prefix) {
    const QString cmake = QStringLiteral(LINKMETER_CMAKE);
    const QStringList arguments{"--install", QStringLiteral(LINKMETER_BUILD_DIR), "--prefix", prefix};
    const CommandResult result = runCommand(cmake, arguments);
    if (result.succeeded()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown(cmake, arguments, result);
}

inline QString appId() { return QStringLiteral(LINKMETER_APP_ID); }

// The whole file, or nothing where it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh install of the build tree into a temporary prefix.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        prefix_ = dir_.filePath("prefix");
        ASSERT_TRUE(installInto(prefix_));
    }
    QString installed(const QString& path) const { return prefix_ + '/' + path; }

    QTemporaryDir dir_;
    QString prefix_;
};

}  // namespace lm::test
