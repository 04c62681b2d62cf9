// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The D-Bus side of a status-notifier item: the types its interfaces carry and the adaptors that
// export the item (org.kde.StatusNotifierItem) and its menu (com.canonical.dbusmenu).
#include "platform/qt/StatusNotifierItem.h"

#include <QAction>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QIcon>
#include <QMenu>
#include <QTimer>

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

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuLayout& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuLayout& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuItemRemoved& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuItemRemoved& item);
QDBusArgument& operator<<(QDBusArgument& argument, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuEvent& event);

inline constexpr const char* kMenuPath = "/MenuBar";
inline constexpr int kRootId = 0;
inline constexpr uint kMenuVersion = 3;

// The icon at the sizes a host may want, ARGB32 in network byte order.
Pixmaps pixmapsOf(const QIcon& icon);
// Makes the types above known to Qt D-Bus; once is enough, more is harmless.
void registerTypes();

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
        for (QAction* action : menu->actions())
            connect(action, &QAction::changed, &changed_, qOverload<>(&QTimer::start));
        changed_.start();
    }

    uint version() const { return kMenuVersion; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, lm::sni::MenuLayout& layout) {
        layout =
            MenuLayout{parentId, parentId == kRootId ? rootProperties() : itemProperties(parentId, propertyNames), {}};
        if (parentId == kRootId && recursionDepth != 0) {
            const QList<QAction*> actions = this->actions();
            for (int i = 0; i < actions.size(); ++i)
                layout.children.append({i + 1, itemProperties(i + 1, propertyNames), {}});
        }
        return revision_;
    }
    QList<lm::sni::MenuItem> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
        MenuItems items;
        for (const int id : ids) {
            if (id == kRootId || action(id))
                items.append({id, id == kRootId ? rootProperties() : itemProperties(id, propertyNames)});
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
    void ItemsPropertiesUpdated(const QList<lm::sni::MenuItem>& updated,
                                const QList<lm::sni::MenuItemRemoved>& removed);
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
