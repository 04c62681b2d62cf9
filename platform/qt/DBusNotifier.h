#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;

namespace lm {

// Notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications.Notify). A message the service does not take (no bus, no
// service, an error reply) goes to the fallback instead, the tray's own balloon.
class DBusNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    using Fallback = std::function<void(const DesktopNotification&)>;

    // On the session bus, connected at the first message: a program that never notifies, or
    // not yet, does not wait for the bus at start-up. Without a bus address, and no socket in
    // $XDG_RUNTIME_DIR/bus, every message goes to the fallback.
    explicit DBusNotifier(QString applicationName);
    DBusNotifier(QString applicationName, QDBusConnection connection);
    ~DBusNotifier() override;

    void setFallback(Fallback fallback) { fallback_ = std::move(fallback); }
    void notify(const DesktopNotification& notification) override;

    // Lets the calls still on their way reach the service before the program ends, waiting at
    // most timeoutMs.
    void finish(int timeoutMs);
    int pendingCalls() const { return pending_; }

private:
    void fallBack(const DesktopNotification& notification);
    QDBusConnection* connection();  // none when no session bus is announced

    QString applicationName_;
    std::optional<QDBusConnection> connection_;
    Fallback fallback_;
    int pending_ = 0;
    QEventLoop* finishLoop_ = nullptr;
};

}  // namespace lm
