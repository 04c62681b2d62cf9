// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bus of the test's own (dbus-daemon with the session bus's rules, which let anyone own any
// name) and stand-in services on it, all ended with the test.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <memory>
#include <vector>

namespace lm::test {

inline constexpr int kStartMs = 10000;
inline constexpr int kAnswerMs = 10000;

// Runs the event loop until the condition holds; false when it did not within the bound.
template <class Condition>
bool processEventsUntil(Condition condition, int timeoutMs = kAnswerMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class PrivateBus {
public:
    explicit PrivateBus(QString connectionName) : name_(std::move(connectionName)) {}
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(name_);
        for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
            (*it)->kill();
            (*it)->waitForFinished(kStartMs);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts the bus; false (see errors()) when it could not.
    bool start() {
        QProcess& daemon =
            spawn(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address=1"}, {});
        address_ = firstLine(daemon);
        return !address_.isEmpty();
    }
    // A stand-in service, given the bus as its system and its session bus; true once it printed "ready".
    bool startService(const QString& script, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        environment.insert("PYTHONDONTWRITEBYTECODE", "1");
        QProcess& service = spawn(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments, environment);
        return firstLine(service) == QStringLiteral("ready");
    }
    QDBusConnection connection() const { return QDBusConnection::connectToBus(address_, name_); }
    const QString& address() const { return address_; }
    const QString& errors() const { return errors_; }

private:
    QProcess& spawn(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
        auto process = std::make_unique<QProcess>();
        if (!environment.isEmpty()) process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(program, arguments);
        processes_.push_back(std::move(process));
        return *processes_.back();
    }
    QString firstLine(QProcess& process) {
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < kStartMs) {
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) break;
        }
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.isEmpty())
            errors_ += process.program() + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return line;
    }

    QString name_;
    QString address_;
    QString errors_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

// The JSON lines a stand-in service wrote, one object each.
inline std::vector<QJsonObject> records(const QString& path) {
    std::vector<QJsonObject> all;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return all;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty()) all.push_back(QJsonDocument::fromJson(line).object());
    }
    return all;
}

}  // namespace lm::test
