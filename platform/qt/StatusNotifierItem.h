// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

namespace lm {

// An icon in a status-notifier tray (org.kde.StatusNotifierItem), with its menu exported as
// com.canonical.dbusmenu, on the connection it is given. Every call it makes is asynchronous:
// a tray host that is slow or never answers holds nothing, it only leaves the icon unshown.
// The icon counts as shown once the watcher (org.kde.StatusNotifierWatcher) has taken it and
// says that a host is there; it registers again whenever a watcher comes onto the bus. It
// registers under a bus name of its own, released when it goes, so that the icon goes from the
// tray with it while the program runs on.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    StatusNotifierItem(QDBusConnection bus, QString title, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& text);
    void setMenu(QMenu* menu);
    // Active or passive: a passive item is left out by the hosts.
    void setVisible(bool visible);
    bool isShown() const { return visible_ && registered_ && hostThere_; }

    // What the hosts read.
    QString status() const;
    QString title() const { return title_; }
    QString toolTip() const { return toolTip_; }
    const QIcon& icon() const { return icon_; }
    QMenu* menu() const { return menu_; }

signals:
    // A left click; a right click of a host that leaves the menu to the program.
    void activated();
    void contextMenuRequested(QPoint at);
    void shownChanged();
    // The bus has no watcher, and so no status-notifier tray: another kind may serve.
    void watcherMissing();

private slots:
    void hostRegistered();

private:
    void requestServiceName();
    void registerWithWatcher();
    void askForHost();
    void setRegistered(bool registered, bool hostThere);

    QDBusConnection bus_;
    QString title_;
    QString toolTip_;
    QIcon icon_;
    QPointer<QMenu> menu_;
    QObject* menuObject_ = nullptr;
    bool visible_ = false;
    bool registered_ = false;
    bool hostThere_ = false;
    QString serviceName_;  // the name it registers under; empty until the bus has answered
    bool nameOwned_ = false;
};

}  // namespace lm
