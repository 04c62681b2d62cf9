// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/StatusNotifierItem.h"

#include "platform/qt/StatusNotifierAdaptors.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace lm {

namespace {

constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr unsigned kDoNotQueue = 4;
constexpr unsigned kPrimaryOwner = 1;

// One name per item the process makes, as the status-notifier hosts expect them.
QString itemServiceName() {
    static int made = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString title, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), title_(std::move(title)), menuObject_(new QObject(this)) {
    sni::registerTypes();
    new sni::ItemAdaptor(this);
    new sni::MenuAdaptor(menuObject_, this);
    bus_.registerObject(QLatin1String(kItemPath), this, QDBusConnection::ExportAdaptors);
    bus_.registerObject(QLatin1String(sni::kMenuPath), menuObject_, QDBusConnection::ExportAdaptors);

    // A watcher that comes (back) onto the bus is told of the item; one that goes takes the tray.
    auto* watcher =
        new QDBusServiceWatcher(QLatin1String(kWatcherService), bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                setRegistered(false, false);
                if (!newOwner.isEmpty()) registerWithWatcher();
            });
    // From any sender: a named one would have Qt ask the bus for its owner, and wait for it.
    bus_.connect(QString(), QLatin1String(kWatcherPath), QLatin1String(kWatcherInterface),
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostRegistered()));
    requestServiceName();
}

StatusNotifierItem::~StatusNotifierItem() {
    bus_.unregisterObject(QLatin1String(sni::kMenuPath));
    bus_.unregisterObject(QLatin1String(kItemPath));
    // Its name leaving the bus is what tells the watcher, and through it the hosts, that the
    // icon is gone; the program's connection stays.
    if (nameOwned_) {
        QDBusMessage release =
            QDBusMessage::createMethodCall(QLatin1String(kBusService), QLatin1String(kBusPath),
                                           QLatin1String(kBusService), QStringLiteral("ReleaseName"));
        release << serviceName_;
        bus_.send(release);
    }
}

void StatusNotifierItem::requestServiceName() {
    const QString wanted = itemServiceName();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kBusService), QLatin1String(kBusPath), QLatin1String(kBusService), QStringLiteral("RequestName"));
    call << wanted << kDoNotQueue;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, wanted](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<unsigned> reply = *done;
        // Where the bus lets it own no name (a sandbox's policy, say), the connection's own
        // name serves, which goes only with the program.
        nameOwned_ = !reply.isError() && reply.value() == kPrimaryOwner;
        serviceName_ = nameOwned_ ? wanted : bus_.baseService();
        registerWithWatcher();
    });
}

void StatusNotifierItem::hostRegistered() {
    if (registered_) askForHost();
}

QString StatusNotifierItem::status() const { return visible_ ? QStringLiteral("Active") : QStringLiteral("Passive"); }

void StatusNotifierItem::setIcon(const QIcon& icon) {
    icon_ = icon;
    emit findChild<sni::ItemAdaptor*>()->NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& text) {
    if (text == toolTip_) return;
    toolTip_ = text;
    emit findChild<sni::ItemAdaptor*>()->NewToolTip();
}

void StatusNotifierItem::setMenu(QMenu* menu) {
    menu_ = menu;
    menuObject_->findChild<sni::MenuAdaptor*>()->follow(menu);
}

void StatusNotifierItem::setVisible(bool visible) {
    if (visible == visible_) return;
    const bool wasShown = isShown();
    visible_ = visible;
    emit findChild<sni::ItemAdaptor*>()->NewStatus(status());
    if (isShown() != wasShown) emit shownChanged();
}

void StatusNotifierItem::registerWithWatcher() {
    if (serviceName_.isEmpty()) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kWatcherService), QLatin1String(kWatcherPath),
                                       QLatin1String(kWatcherInterface), QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusError error = done->error();
        if (!error.isValid()) {
            askForHost();
            return;
        }
        // No reply at all is a host that does not answer: the icon stays unshown, and the
        // program goes on without it.
        if (error.type() == QDBusError::ServiceUnknown) emit watcherMissing();
    });
}

void StatusNotifierItem::askForHost() {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kWatcherService), QLatin1String(kWatcherPath),
                                                       QLatin1String(kPropertiesInterface), QStringLiteral("Get"));
    call << QLatin1String(kWatcherInterface) << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        setRegistered(!reply.isError(), !reply.isError() && reply.value().variant().toBool());
    });
}

void StatusNotifierItem::setRegistered(bool registered, bool hostThere) {
    const bool wasShown = isShown();
    registered_ = registered;
    hostThere_ = hostThere;
    if (isShown() != wasShown) emit shownChanged();
}

}  // namespace lm
