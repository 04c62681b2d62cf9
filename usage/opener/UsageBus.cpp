// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/opener/UsageBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

#include <utility>

namespace lm {

namespace {

// DBUS_NAME_FLAG_DO_NOT_QUEUE, without DBUS_NAME_FLAG_REPLACE_EXISTING.
constexpr uint kDoNotQueue = 4;

class ShowUsageService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.linkmeter.linkmeter.Usage")
public:
    ShowUsageService(std::function<void()> show, QObject* owner) : QObject(owner), show_(std::move(show)) {}

public slots:
    // Queued: the caller has its answer before the window is built.
    void ShowUsage() {
        QMetaObject::invokeMethod(
            this, [this] { show_(); }, Qt::QueuedConnection);
    }

private:
    std::function<void()> show_;
};

}  // namespace

QString busPathOf(const QString& busName) {
    return QLatin1Char('/') + QString(busName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool offerShowUsage(const QString& busName, std::function<void()> show, QObject* owner) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    auto* service = new ShowUsageService(std::move(show), owner);
    if (!bus.registerObject(busPathOf(busName), service, QDBusConnection::ExportAllSlots)) {
        delete service;
        return false;
    }
    // Asked without waiting for the answer, so the start does not wait for the bus. The first
    // copy keeps the name: a later one neither queues for it nor takes it over, and its object
    // is reached by no one.
    bus.interface()->asyncCall(QStringLiteral("RequestName"), busName, kDoNotQueue);
    return true;
}

bool askToShowUsage(const QString& busName, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        busName, busPathOf(busName), QString::fromLatin1(kUsageBusInterface), QStringLiteral("ShowUsage"));
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, timeoutMs));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    return !watcher.isError();
}

}  // namespace lm

#include "UsageBus.moc"
