// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/DesktopTray.h"

#include "platform/qt/SessionBus.h"
#include "platform/qt/StatusNotifierItem.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace lm {

namespace {

// Keeps one tray presence over two possible backends: a status-notifier item on the session bus,
// or a QSystemTrayIcon on X11. At most one of item_ and systemTray_ is set at a time. An object
// that starts on the item can move to the system tray once, when the item reports that no watcher
// exists, and it does not go back. The setters store each value before passing it to the backend
// in use, so that the move can replay icon, tooltip, menu and visibility on the new icon.
bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

std::unique_ptr<TraySurface> DesktopTray::create(const QString& title) {
    // The announcement is tested first: without one, sessionBus() is not reached and no connection
    // is tried.
    if (sessionBusAnnounced() && QDBusConnection::sessionBus().isConnected())
        return std::unique_ptr<TraySurface>(new DesktopTray(title, true));
    if (onX11()) return std::unique_ptr<TraySurface>(new DesktopTray(title, false));
    return nullptr;
}

DesktopTray::DesktopTray(const QString& title, bool onTheBus) {
    if (!onTheBus) {
        // May leave both backends empty when X11 has no tray at this moment; the setters then only
        // store, and isShown() answers false.
        useSystemTray();
        return;
    }
    item_.reset(new StatusNotifierItem(QDBusConnection::sessionBus(), title));
    connect(item_.get(), &StatusNotifierItem::activated, this, [this] {
        if (onActivated) onActivated();
    });
    connect(item_.get(), &StatusNotifierItem::contextMenuRequested, this, [this](QPoint at) {
        // menu_ is a QPointer, so a menu deleted elsewhere reads as null here.
        if (menu_) menu_->popup(at);
    });
    connect(item_.get(), &StatusNotifierItem::shownChanged, this, &DesktopTray::shownChanged);
    connect(item_.get(), &StatusNotifierItem::watcherMissing, this, &DesktopTray::useSystemTray);
}

DesktopTray::~DesktopTray() {
    if (systemTray_) systemTray_->setContextMenu(nullptr);
}

void DesktopTray::useSystemTray() {
    // Without a watcher on the bus, Qt's check waits only for the bus itself.
    if (systemTray_ || !onX11() || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    // Let go from inside one of the item's own signals.
    if (item_) item_.release()->deleteLater();
    systemTray_ = std::make_unique<QSystemTrayIcon>(icon_);
    systemTray_->setToolTip(toolTip_);
    systemTray_->setContextMenu(menu_);
    connect(systemTray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click counts as activation; the context menu is opened by the icon itself.
        if (reason == QSystemTrayIcon::Trigger && onActivated) onActivated();
    });
    systemTray_->setVisible(visible_);
    // During construction visible_ is still false, so this announces only a move made while the
    // tray was meant to be seen.
    if (visible_) shownChanged();
}

void DesktopTray::shownChanged() {
    if (onShownChanged) onShownChanged();
}

void DesktopTray::setIcon(const QIcon& icon) {
    icon_ = icon;
    if (item_) item_->setIcon(icon);
    if (systemTray_) systemTray_->setIcon(icon);
}

void DesktopTray::setToolTip(const QString& text) {
    toolTip_ = text;
    if (item_) item_->setToolTip(text);
    if (systemTray_) systemTray_->setToolTip(text);
}

void DesktopTray::setMenu(QMenu* menu) {
    menu_ = menu;
    if (item_) item_->setMenu(menu);
    if (systemTray_) systemTray_->setContextMenu(menu);
}

void DesktopTray::setVisible(bool visible) {
    visible_ = visible;
    if (item_) item_->setVisible(visible);
    if (systemTray_) systemTray_->setVisible(visible);
}

bool DesktopTray::isShown() const {
    if (item_) return item_->isShown();
    return systemTray_ && systemTray_->isVisible();
}

void DesktopTray::showMessage(const QString& title, const QString& body, bool critical) {
    // A status-notifier tray has no balloon of its own: its desktop's notifications serve.
    if (!systemTray_ || !systemTray_->isVisible() || !QSystemTrayIcon::supportsMessages()) return;
    systemTray_->showMessage(title, body, critical ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
}

}  // namespace lm
