#include "platform/qt/StatusNotifierItem.h"

#include <QAction>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QtEndian>

#include <array>

namespace lm::sni {

// a(iiay): an icon at one size, ARGB32 in network byte order.
struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using Pixmaps = QList<Pixmap>;

// (sa(iiay)ss): the tooltip's icon name, its pixmaps, its title and its text.
struct ToolTip {
    QString iconName;
    Pixmaps pixmaps;
    QString title;
    QString text;
};

// (ia{sv}av): a menu item, its properties and its children.
struct MenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<MenuLayout> children;
};

// (ia{sv}): the properties of one item.
struct MenuItem {
    int id = 0;
    QVariantMap properties;
};
using MenuItems = QList<MenuItem>;

// (ias): the names of the properties an item lost.
struct MenuItemRemoved {
    int id = 0;
    QStringList names;
};
using MenuItemsRemoved = QList<MenuItemRemoved>;

// (isvu): one event of a group. Its data holds a value even when made empty: the type's D-Bus
// signature is taken from an empty one, and an empty variant has none.
struct MenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data{QVariant(0)};
    uint timestamp = 0;
};
using MenuEvents = QList<MenuEvent>;

}  // namespace lm::sni

Q_DECLARE_METATYPE(lm::sni::Pixmap)
Q_DECLARE_METATYPE(lm::sni::ToolTip)
Q_DECLARE_METATYPE(lm::sni::MenuLayout)
Q_DECLARE_METATYPE(lm::sni::MenuItem)
Q_DECLARE_METATYPE(lm::sni::MenuItemRemoved)
Q_DECLARE_METATYPE(lm::sni::MenuEvent)

namespace lm::sni {

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const MenuLayout& child : item.children) argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.append(qdbus_cast<MenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemoved& item) {
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemoved& item) {
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

namespace {

constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";
constexpr int kRootId = 0;
constexpr uint kMenuVersion = 3;
// The sizes a host may want: panels from 16 to 64 pixels, the image computed once per change.
constexpr std::array kPixmapSizes{16, 22, 24, 32, 48, 64};

Pixmaps pixmapsOf(const QIcon& icon) {
    Pixmaps pixmaps;
    if (icon.isNull()) return pixmaps;
    for (const int size : kPixmapSizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        Pixmap pixmap{image.width(), image.height(), QByteArray()};
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<Pixmap>();
        qDBusRegisterMetaType<Pixmaps>();
        qDBusRegisterMetaType<ToolTip>();
        qDBusRegisterMetaType<MenuLayout>();
        qDBusRegisterMetaType<MenuItem>();
        qDBusRegisterMetaType<MenuItems>();
        qDBusRegisterMetaType<MenuItemRemoved>();
        qDBusRegisterMetaType<MenuItemsRemoved>();
        qDBusRegisterMetaType<MenuEvent>();
        qDBusRegisterMetaType<MenuEvents>();
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace

// org.kde.StatusNotifierItem on the item's object.
class ItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(QList<lm::sni::Pixmap> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(QList<lm::sni::Pixmap> OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(QList<lm::sni::Pixmap> AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(lm::sni::ToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
public:
    explicit ItemAdaptor(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), item_(item) {}

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return item_->title().toLower(); }
    QString title() const { return item_->title(); }
    QString status() const { return item_->status(); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    Pixmaps iconPixmap() const {
        if (pixmapsOf_ != item_->icon().cacheKey()) {
            pixmaps_ = pixmapsOf(item_->icon());
            pixmapsOf_ = item_->icon().cacheKey();
        }
        return pixmaps_;
    }
    Pixmaps noPixmaps() const { return {}; }
    ToolTip toolTip() const { return {QString(), Pixmaps(), item_->toolTip(), QString()}; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QLatin1String(kMenuPath)); }

public slots:
    // The host's clicks are served after its call has had its answer: a command may open a
    // modal dialog, and the host must not wait for the user.
    void Activate(int, int) { QMetaObject::invokeMethod(item_, &StatusNotifierItem::activated, Qt::QueuedConnection); }
    void ContextMenu(int x, int y) {
        QMetaObject::invokeMethod(
            item_, [item = item_, x, y] { emit item->contextMenuRequested(QPoint(x, y)); }, Qt::QueuedConnection);
    }
    void SecondaryActivate(int, int) {}
    void Scroll(int, const QString&) {}

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem* item_;
    mutable Pixmaps pixmaps_;
    mutable qint64 pixmapsOf_ = -1;
};

// com.canonical.dbusmenu on the menu's object: the items of a flat QMenu, numbered from 1 in
// their order, under the root 0.
class MenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    MenuAdaptor(QObject* object, StatusNotifierItem* item) : QDBusAbstractAdaptor(object), item_(item) {
        // Changes that come together (a caption and the enabled states of a Start) are told once.
        changed_.setSingleShot(true);
        changed_.setInterval(0);
        connect(&changed_, &QTimer::timeout, this, [this] { emit LayoutUpdated(++revision_, kRootId); });
    }

    void follow(QMenu* menu) {
        if (!menu) return;
        for (QAction* action : menu->actions()) connect(action, &QAction::changed, &changed_, qOverload<>(&QTimer::start));
        changed_.start();
    }

    uint version() const { return kMenuVersion; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, lm::sni::MenuLayout& layout) {
        layout = MenuLayout{parentId, parentId == kRootId ? rootProperties() : itemProperties(parentId, propertyNames), {}};
        if (parentId == kRootId && recursionDepth != 0) {
            const QList<QAction*> actions = this->actions();
            for (int i = 0; i < actions.size(); ++i) layout.children.append({i + 1, itemProperties(i + 1, propertyNames), {}});
        }
        return revision_;
    }
    QList<lm::sni::MenuItem> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
        MenuItems items;
        for (const int id : ids) {
            if (id == kRootId || action(id)) items.append({id, id == kRootId ? rootProperties() : itemProperties(id, propertyNames)});
        }
        return items;
    }
    QDBusVariant GetProperty(int id, const QString& name) {
        return QDBusVariant((id == kRootId ? rootProperties() : itemProperties(id, {name})).value(name));
    }
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        QAction* target = action(id);
        if (!target || eventId != QLatin1String("clicked") || !target->isEnabled()) return;
        // After the host's call has had its answer, as for the item's clicks.
        QMetaObject::invokeMethod(target, &QAction::trigger, Qt::QueuedConnection);
    }
    // Parameters name their types in full: Qt finds a parameter's type by the name written.
    QList<int> EventGroup(const QList<lm::sni::MenuEvent>& events) {
        QList<int> unknown;
        for (const MenuEvent& event : events) {
            if (!action(event.id)) unknown.append(event.id);
            Event(event.id, event.eventId, event.data, event.timestamp);
        }
        return unknown;
    }
    bool AboutToShow(int) { return false; }
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& unknown) {
        for (const int id : ids) {
            if (id != kRootId && !action(id)) unknown.append(id);
        }
        return {};
    }

signals:
    void ItemsPropertiesUpdated(const QList<lm::sni::MenuItem>& updated, const QList<lm::sni::MenuItemRemoved>& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    QList<QAction*> actions() const { return item_->menu() ? item_->menu()->actions() : QList<QAction*>(); }
    QAction* action(int id) const {
        const QList<QAction*> all = actions();
        return id >= 1 && id <= all.size() ? all[id - 1] : nullptr;
    }
    static QVariantMap rootProperties() { return {{QStringLiteral("children-display"), QStringLiteral("submenu")}}; }
    QVariantMap itemProperties(int id, const QStringList& names) const {
        QVariantMap properties;
        const QAction* item = action(id);
        if (!item) return properties;
        if (item->isSeparator()) {
            properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            properties.insert(QStringLiteral("label"), item->text());
            properties.insert(QStringLiteral("enabled"), item->isEnabled());
        }
        properties.insert(QStringLiteral("visible"), item->isVisible());
        if (names.isEmpty()) return properties;
        QVariantMap asked;
        for (const QString& name : names) {
            if (properties.contains(name)) asked.insert(name, properties.value(name));
        }
        return asked;
    }

    StatusNotifierItem* item_;
    QTimer changed_;
    uint revision_ = 1;
};

}  // namespace lm::sni

namespace lm {

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString title, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), title_(std::move(title)), menuObject_(new QObject(this)) {
    sni::registerTypes();
    new sni::ItemAdaptor(this);
    new sni::MenuAdaptor(menuObject_, this);
    bus_.registerObject(QLatin1String(sni::kItemPath), this, QDBusConnection::ExportAdaptors);
    bus_.registerObject(QLatin1String(sni::kMenuPath), menuObject_, QDBusConnection::ExportAdaptors);

    // A watcher that comes (back) onto the bus is told of the item; one that goes takes the tray.
    auto* watcher = new QDBusServiceWatcher(QLatin1String(sni::kWatcherService), bus_,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                setRegistered(false, false);
                if (!newOwner.isEmpty()) registerWithWatcher();
            });
    // From any sender: a named one would have Qt ask the bus for its owner, and wait for it.
    bus_.connect(QString(), QLatin1String(sni::kWatcherPath), QLatin1String(sni::kWatcherInterface),
                 QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostRegistered()));
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    bus_.unregisterObject(QLatin1String(sni::kMenuPath));
    bus_.unregisterObject(QLatin1String(sni::kItemPath));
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
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(sni::kWatcherService), QLatin1String(sni::kWatcherPath),
                                                       QLatin1String(sni::kWatcherInterface),
                                                       QStringLiteral("RegisterStatusNotifierItem"));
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
        if (error.type() == QDBusError::ServiceUnknown)
            emit watcherMissing();
    });
}

void StatusNotifierItem::askForHost() {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(sni::kWatcherService), QLatin1String(sni::kWatcherPath),
                                                       QLatin1String(sni::kPropertiesInterface), QStringLiteral("Get"));
    call << QLatin1String(sni::kWatcherInterface) << QStringLiteral("IsStatusNotifierHostRegistered");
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

#include "StatusNotifierItem.moc"
