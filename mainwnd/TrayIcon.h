#pragma once

#include "platform/ui/TraySurface.h"

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QString>

#include <memory>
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

    // Changes only what differs, so a tick that changes nothing sends nothing to the desktop.
    void setStatus(TrayState state, const QString& toolTip);
    TrayState state() const { return state_; }
    QString toolTip() const { return toolTip_; }
    QIcon icon() const { return icon_; }
    // The Start/Stop caption and the enabled state of every item, from their buttons; the window
    // calls it wherever it changes one of them.
    void followButtons();
    void showMessage(const QString& title, const QString& body, bool critical);

    QMenu& menu() { return menu_; }

signals:
    void toggleWindowRequested();
    // isVisible() has changed: the desktop has taken the icon, or let it go.
    void shownChanged();

private:
    struct Item {
        QAction* action;
        QAbstractButton* button;
        bool captionFromButton;
    };

    QMenu menu_;
    // After the menu, so that it goes first: it offers the menu.
    std::unique_ptr<TraySurface> surface_;
    std::vector<Item> items_;
    TrayState state_ = TrayState::Idle;
    bool iconSet_ = false;
    bool visible_ = false;
    QIcon icon_;
    QString toolTip_;
};

}  // namespace lm
