// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the end-to-end tests give the real program, its settings and a carrier through a file
// standing in for the I/O-port device, and what they ask of it: whether it is up, how it ended,
// and what its settings file, journal and log hold.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

namespace lm::e2e {

inline constexpr int kStartTimeoutMs = 10000;
inline constexpr int kEndTimeoutMs = 15000;
inline constexpr int kPollMs = 20;
// The session starts at the first tick with carrier, one tick period after the window is up.
inline constexpr int kFirstTickMs = 1300;

// The modem status byte with its carrier detect bit set, and with every bit clear.
inline constexpr char kCarrierUp = '\x80';
inline constexpr char kCarrierDown = '\0';

// The [GENERAL] section of the tests that drive the carrier through a file: automatic mode on
// COM1 through the status register, ending with the carrier, one log record a session.
inline constexpr const char* kAutomaticCom1General =
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nPort=1\r\nCarrierMode=1\r\nCDExit=1\r\n"
    "CmdLineExit=1\r\nShowSummary=0\r\nLogFile=1\r\nLogRecFmt=1\r\nLogMode=0\r\n";

// Start-up has installed the handler that turns SIGTERM into the orderly exit.
inline bool handlesTermination(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QRegularExpressionMatch caught =
        QRegularExpression(QStringLiteral("^SigCgt:\\s*([0-9a-f]+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(file.readAll()));
    return caught.hasMatch() &&
           (caught.captured(1).toULongLong(nullptr, 16) & (std::uint64_t{1} << (SIGTERM - 1))) != 0;
}

inline void waitUntilUp(const QProcess& process) {
    for (int waited = 0; waited < kStartTimeoutMs && !handlesTermination(process.processId()); waited += kPollMs)
        QThread::msleep(kPollMs);
    ASSERT_TRUE(handlesTermination(process.processId())) << "the program did not get as far as its signal handler";
}

inline void expectCleanEnd(QProcess& process) {
    ASSERT_TRUE(process.waitForFinished(kEndTimeoutMs)) << "the program did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// The value of key in the first entry's section of a settings file's text; -1 when missing.
inline int firstEntryValue(const QString& settings, const QString& key) {
    const qsizetype section = settings.indexOf("[CONNECT1]");
    const qsizetype at =
        settings.indexOf(QRegularExpression("^" + key + "=", QRegularExpression::MultilineOption), section);
    if (section < 0 || at < 0) return -1;
    const qsizetype begin = at + key.size() + 1;
    return settings.mid(begin, settings.indexOf(QRegularExpression("[\\r\\n]"), begin) - begin).toInt();
}

// A file's text, Latin-1, or nothing when it cannot be read.
inline QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// A log file's text as its records, one a line.
inline QStringList logRecords(const QString& logText) {
    return logText.split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts);
}

// The records of the one log file in a directory; none where there is not exactly one, so that
// a missing log never passes for a log of one record.
inline QStringList recordsOfTheOneLog(const QString& dirPath) {
    const QDir dir(dirPath);
    const QStringList logs = dir.entryList({"*.LOG"}, QDir::Files);
    if (logs.size() != 1) return {};
    return logRecords(readText(dir.filePath(logs.front())));
}

// Writes a file whole; false when it could not be written.
inline bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Makes a file standing in for the I/O-port device, every byte clear, up to and with the status
// register at offset; false when it could not be made.
inline bool makePortFile(const QString& portFile, std::uint32_t offset) {
    QFile port(portFile);
    return port.open(QIODevice::WriteOnly | QIODevice::Truncate) && port.resize(static_cast<qint64>(offset) + 1);
}

// Sets the modem status byte of a file standing in for the I/O-port device, in place, as the
// program reads it through the descriptor it keeps open.
inline bool setStatusByte(const QString& portFile, std::uint32_t offset, char status) {
    QFile port(portFile);
    return port.open(QIODevice::ReadWrite) && port.seek(static_cast<qint64>(offset)) && port.write(&status, 1) == 1;
}

// The program as its own copy in a private directory, with a file standing in for the I/O-port
// device beside it, the status register where the program's port table puts COM1's.
struct ProgramCopy {
    QString program;
    QString portFile;
    std::uint32_t statusOffset = 0;
};

// Starts the program, under `wrapper` (strace, say) when one is given.
inline void startUnder(QProcess& process, const QString& program, const QStringList& arguments,
                       const QStringList& wrapper = {}) {
    if (wrapper.isEmpty()) {
        process.start(program, arguments);
    } else {
        process.start(wrapper.front(), wrapper.mid(1) + QStringList{program} + arguments);
    }
}

// Polls until the test's condition holds; false when it did not within the bound.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

// A number of a journal's lines, "key=value"; -1 when missing.
inline long journalValue(const QString& text, const QString& key) {
    const QRegularExpressionMatch match =
        QRegularExpression("^" + key + "=(-?[0-9]+)$", QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

}  // namespace lm::e2e
