// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/DBusNotifier.h"

#include "platform/qt/SessionBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace {

// Sends desktop notifications over the session bus without waiting for the server, and hands them
// to fallback_ when the bus is not connected or the call fails. The reply to notify brings the
// server's id, under which shown keeps the action handler in actions_ and the tag in tagged_.
// Through these a later notify replaces a message, withdraw closes it and actionInvoked finds its
// handler. pending_ counts the calls still without a reply; withdraw and finish depend on it.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kServerDefaultExpiry = -1;
constexpr int kBitsPerSample = 8;
constexpr int kChannels = 4;

// The "image-data" hint, D-Bus type (iiibiiay).
struct ImageHint {
    int width = 0;
    int height = 0;
    QByteArray rgba;
};

}  // namespace

Q_DECLARE_METATYPE(ImageHint)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const ImageHint& image) {
    argument.beginStructure();
    // The order and types must match the signature above. The third value is the row stride in
    // bytes: 16 pixels give 16 * 4 = 64, with no padding.
    argument << image.width << image.height << image.width * kChannels << true << kBitsPerSample << kChannels
             << image.rgba;
    argument.endStructure();
    return argument;
}

// Registering the type with Qt needs this direction too. The values ImageHint has no field for are
// read only to reach the pixels.
const QDBusArgument& operator>>(const QDBusArgument& argument, ImageHint& image) {
    int rowStride = 0;
    bool alpha = false;
    int bits = 0;
    int channels = 0;
    argument.beginStructure();
    argument >> image.width >> image.height >> rowStride >> alpha >> bits >> channels >> image.rgba;
    argument.endStructure();
    return argument;
}

}  // namespace

namespace lm {

DBusNotifier::DBusNotifier(QString applicationName) : applicationName_(std::move(applicationName)) {}

DBusNotifier::DBusNotifier(QString applicationName, QDBusConnection connection)
    : applicationName_(std::move(applicationName)), connection_(std::move(connection)) {}

// The bus is looked up on first need and then kept. A null result is not remembered, so the next
// call looks again.
QDBusConnection* DBusNotifier::connection() {
    if (!connection_) {
        if (!sessionBusAnnounced()) return nullptr;
        connection_ = QDBusConnection::sessionBus();
    }
    return &*connection_;
}

DBusNotifier::~DBusNotifier() = default;

void DBusNotifier::notify(const DesktopNotification& notification) {
    QDBusConnection* bus = connection();
    if (!bus || !bus->isConnected()) {
        fallBack(notification);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("Notify"));
    QVariantMap hints;
    // The hint has to be a D-Bus byte, which uchar becomes; an int would go out as a 32-bit
    // integer.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(notification.urgency)));
    // The server shows the program's name and icon from its desktop entry, and groups by it.
    if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), entry);
    }
    const NotificationImage image = notification.image ? notification.image() : NotificationImage{};
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * kChannels;
    // The pixels must fill the size exactly: 16 by 16 needs 16 * 16 * 4 = 1024 bytes. Otherwise
    // the message goes out without its image.
    if (!image.empty() && image.rgba.size() == bytes) {
        ImageHint hint{image.width, image.height,
                       QByteArray(reinterpret_cast<const char*>(image.rgba.data()), static_cast<qsizetype>(bytes))};
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(hint));
    }
    QStringList actions;
    for (const NotificationAction& action : notification.actions) {
        // Keys and labels alternate in one flat list; the key is what comes back in actionInvoked.
        actions << QString::fromStdString(action.key) << QString::fromStdString(action.label);
    }
    // Subscribed before the message is sent, so that no click on it can come too early.
    if (!actions.isEmpty()) listenForActions(*bus);
    const auto replaced = notification.tag.empty() ? tagged_.end() : tagged_.find(notification.tag);
    // An id of 0 asks for a new message; a known one makes the server replace that message.
    const uint replaces = replaced == tagged_.end() ? 0U : replaced->second;
    // withdraw notes a tag while any call is pending, even one for another tag. A note left over
    // would close this new message when its id comes.
    if (!notification.tag.empty()) withdrawnEarly_.erase(notification.tag);
    call << applicationName_ << replaces << QString() << QString::fromStdString(notification.summary)
         << QString::fromStdString(notification.body) << actions << hints << kServerDefaultExpiry;

    // Never waits here: a service that is slow to start must not hold up the tick.
    qDBusRegisterMetaType<ImageHint>();
    auto* watcher = new QDBusPendingCallWatcher(bus->asyncCall(call), this);
    ++pending_;
    // The notification is captured by copy, as the reply comes after notify has returned and may
    // still need it for the fallback.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notification](QDBusPendingCallWatcher* done) {
        --pending_;
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            fallBack(notification);
        } else {
            shown(notification, reply.value());
        }
        done->deleteLater();
        if (pending_ == 0 && finishLoop_) finishLoop_->quit();
    });
}

void DBusNotifier::shown(const DesktopNotification& notification, uint id) {
    // The erase both tests for an early withdrawal and uses it up, so it closes one message only.
    if (!notification.tag.empty() && withdrawnEarly_.erase(notification.tag) != 0) {
        close(id);
        return;
    }
    if (notification.onAction && !notification.actions.empty()) actions_[id] = notification.onAction;
    if (!notification.tag.empty()) tagged_[notification.tag] = id;
}

void DBusNotifier::withdraw(const std::string& tag) {
    const auto shownNow = tagged_.find(tag);
    if (shownNow == tagged_.end()) {
        // Sent, but its id is still on its way: closed as soon as it comes.
        if (pending_ > 0) withdrawnEarly_.insert(tag);
        return;
    }
    // Copied first: the erase makes the iterator invalid.
    const uint id = shownNow->second;
    tagged_.erase(shownNow);
    close(id);
}

void DBusNotifier::close(uint id) {
    // The handler is forgotten even when the bus is gone, so a late click does nothing.
    actions_.erase(id);
    QDBusConnection* bus = connection();
    if (!bus || !bus->isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("CloseNotification"));
    call << id;
    bus->asyncCall(call);
}

void DBusNotifier::listenForActions(QDBusConnection& bus) {
    if (listening_) return;
    listening_ = true;
    // The slots are given as text, so their parameter types must stay those of the signals.
    bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void DBusNotifier::actionInvoked(uint id, const QString& key) {
    const auto found = actions_.find(id);
    // An id without a handler is ignored, such as one of a message already closed.
    if (found == actions_.end()) return;
    // Called through a copy: the handler may send or withdraw messages.
    const auto handler = found->second;
    handler(key.toStdString());
}

void DBusNotifier::notificationClosed(uint id, uint /*reason*/) {
    actions_.erase(id);
    // The tag is dropped too, so that the next message under it is sent as a new one.
    std::erase_if(tagged_, [id](const auto& entry) { return entry.second == id; });
}

void DBusNotifier::fallBack(const DesktopNotification& notification) {
    if (fallback_) fallback_(notification);
}

void DBusNotifier::finish(int timeoutMs) {
    if (pending_ == 0) return;
    QEventLoop loop;
    finishLoop_ = &loop;
    // The loop is the timer's context, so a timeout that comes after the loop is destroyed is not
    // delivered.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop lives on this stack frame; a reply after the timeout must not find a pointer to it.
    finishLoop_ = nullptr;
}

}  // namespace lm
