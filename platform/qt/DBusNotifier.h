// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

class QEventLoop;

namespace lm {

// Notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications.Notify). A message the service does not take (no bus, no
// service, an error reply) goes to the fallback instead, the tray's own balloon. A message's
// actions are its buttons, answered by the service's ActionInvoked signal; a tagged message
// replaces the one last sent with its tag (the id the service gave it), and withdraw closes it.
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
    void withdraw(const std::string& tag) override;

    // Lets the calls still on their way reach the service before the program ends, waiting at
    // most timeoutMs.
    void finish(int timeoutMs);
    int pendingCalls() const { return pending_; }

private Q_SLOTS:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void fallBack(const DesktopNotification& notification);
    QDBusConnection* connection();  // none when no session bus is announced
    // The service's answers to the buttons, listened to from the first message that has some.
    void listenForActions(QDBusConnection& bus);
    void shown(const DesktopNotification& notification, uint id);
    void close(uint id);

    QString applicationName_;
    std::optional<QDBusConnection> connection_;
    Fallback fallback_;
    int pending_ = 0;
    QEventLoop* finishLoop_ = nullptr;
    bool listening_ = false;
    // The id of the message last shown with each tag, and the tags withdrawn before the
    // service gave theirs.
    std::map<std::string, uint> tagged_;
    std::set<std::string> withdrawnEarly_;
    std::map<uint, std::function<void(const std::string&)>> actions_;
};

}  // namespace lm
