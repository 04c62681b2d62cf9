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

class ShowUsageService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.linkmeter.linkmeter.Usage")
public:
    ShowUsageService(std::function<void()> show, QObject* owner) : QObject(owner), show_(std::move(show)) {}

public slots:
    // Queued: the caller has its answer before the window is built.
    void ShowUsage() { QMetaObject::invokeMethod(this, [this] { show_(); }, Qt::QueuedConnection); }

private:
    std::function<void()> show_;
};

}  // namespace

QString busPathOf(const QString& busName) { return QLatin1Char('/') + QString(busName).replace(QLatin1Char('.'), QLatin1Char('/')); }

bool offerShowUsage(const QString& busName, std::function<void()> show, QObject* owner) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    auto* service = new ShowUsageService(std::move(show), owner);
    if (!bus.registerObject(busPathOf(busName), service, QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllSlots)) {
        delete service;
        return false;
    }
    // The first copy keeps the name: a later one does not queue for it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(busPathOf(busName));
        delete service;
        return false;
    }
    return true;
}

bool askToShowUsage(const QString& busName, int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(busName, busPathOf(busName),
                                                             QString::fromLatin1(kUsageBusInterface), QStringLiteral("ShowUsage"));
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, timeoutMs));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!watcher.isFinished()) loop.exec();
    return !watcher.isError();
}

}  // namespace lm

#include "UsageBus.moc"
