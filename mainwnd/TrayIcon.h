// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "platform/ui/TraySurface.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QAction;

namespace lm {

enum class TrayState { Idle, Armed, Timing, Warning };

// The window's buttons whose commands the tray's menu offers.
struct TrayCommands {
    QAbstractButton* startStop;
    QAbstractButton* resets;
    QAbstractButton* configure;
    QAbstractButton* help;
    QAbstractButton* exit;
    // The window's own command that no button has: "Usage…"; none without.
    QAction* usage = nullptr;
};

// The program in the desktop's tray: its icon shows the state, its tooltip the entry and the
// live figure; a left click asks for the window to be shown or hidden, and the menu's items
// press the window's own buttons, so each is exactly the command of its button. What carries
// the icon to the desktop is the surface it is given.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(const TrayCommands& commands, std::unique_ptr<TraySurface> surface, QObject* parent = nullptr);
    ~TrayIcon() override;

    void show();
    void hide();
    // Whether the desktop's tray shows the icon: only once the desktop has said so.
    bool isVisible() const { return visible_ && surface_->isShown(); }

    // The state, and a tooltip of the entry's title over the figure the minimised window shows,
    // after its label. The tooltip is built again only when that figure or the title's stored
    // bytes changed, and only what differs goes to the desktop, so a tick that changes nothing
    // builds and sends nothing. shownTitle gives the title as the tooltip shows it.
    // A pace line, where there is one, goes below the figure.
    void setStatus(TrayState state, std::string_view storedTitle, std::string_view label, Tenths figure,
                   const std::function<QString()>& shownTitle, std::string_view pace = {});
    TrayState state() const { return state_; }
    QString toolTip() const { return toolTip_; }
    QIcon icon() const { return icon_; }
    // The Start/Stop caption and the enabled state of every item, from their buttons; the window
    // calls it wherever it changes one of them.
    void followButtons();
    void showMessage(const QString& title, const QString& body, bool critical);
    // The countdown to the hang-up at the limit: a first item "Keep Connected (N s)" while it
    // runs (secondsLeft above 0), none otherwise.
    void setCountdown(int secondsLeft);
    // That item, while there is one.
    QAction* keepConnectedItem() const { return keepConnected_; }

    QMenu& menu() { return menu_; }

signals:
    void toggleWindowRequested();
    // isVisible() has changed: the desktop has taken the icon, or let it go.
    void shownChanged();
    void keepConnectedRequested();

private:
    struct Item {
        QAction* action;
        QAbstractButton* button;
        bool captionFromButton;
    };

    // The icon of the state to the surface, when it differs.
    void sendIcon(TrayState state);

    QMenu menu_;
    // After the menu, so that it goes first: it offers the menu.
    std::unique_ptr<TraySurface> surface_;
    std::vector<Item> items_;
    QAction* keepConnected_ = nullptr;
    QAction* keepConnectedSeparator_ = nullptr;
    TrayState state_ = TrayState::Idle;
    bool iconSet_ = false;
    bool visible_ = false;
    QIcon icon_;
    // The tooltip, and the figure text and stored title it was built from.
    std::string figureScratch_;
    std::string figure_;
    std::string pace_;
    std::string title_;
    QString toolTip_;
};

}  // namespace lm
