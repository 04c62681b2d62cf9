#include "platform/qt/StatusNotifierItem.h"

#include "platform/qt/StatusNotifierAdaptors.h"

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
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    bus_.unregisterObject(QLatin1String(sni::kMenuPath));
    bus_.unregisterObject(QLatin1String(kItemPath));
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
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kWatcherService), QLatin1String(kWatcherPath),
                                       QLatin1String(kWatcherInterface), QStringLiteral("RegisterStatusNotifierItem"));
    call << bus_.baseService();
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
