// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TraySurface.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QSystemTrayIcon;

namespace lm {

class StatusNotifierItem;

// The desktop's tray: a status-notifier tray on the session bus where the bus has one, as every
// current desktop does, otherwise the X11 system tray (XEmbed) through QSystemTrayIcon. Qt's own
// choice between the two asks the bus with calls that wait, for 25 s where a tray host never
// answers: QSystemTrayIcon is made only once the bus has said that it has no status-notifier
// watcher, and then only for X11.
class DesktopTray : public QObject, public TraySurface {
    Q_OBJECT
public:
    // Nothing where no tray can be: neither a session bus nor an X11 display.
    static std::unique_ptr<TraySurface> create(const QString& title);
    ~DesktopTray() override;

    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;
    void setMenu(QMenu* menu) override;
    void setVisible(bool visible) override;
    bool isShown() const override;
    void showMessage(const QString& title, const QString& body, bool critical) override;

private:
    explicit DesktopTray(const QString& title, bool onTheBus);
    void useSystemTray();
    void shownChanged();

    QIcon icon_;
    QString toolTip_;
    QPointer<QMenu> menu_;
    bool visible_ = false;
    std::unique_ptr<StatusNotifierItem> item_;
    std::unique_ptr<QSystemTrayIcon> systemTray_;
};

}  // namespace lm
