#pragma once

#include "engine/ConnectionEntry.h"

#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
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
};

// The program in the desktop's tray: its icon shows the state, its tooltip the entry and the
// live figure; a left click asks for the window to be shown or hidden, and the menu's items
// press the window's own buttons, so each is exactly the command of its button.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(const TrayCommands& commands, QObject* parent = nullptr);
    ~TrayIcon() override;

    void show() { tray_.show(); }
    void hide() { tray_.hide(); }
    bool isVisible() const { return tray_.isVisible(); }

    // The state, and a tooltip of the entry's title over the figure the minimised window shows,
    // after its label. The tooltip is built again only when that figure or the title's stored
    // bytes changed, and only what differs goes to the desktop, so a tick that changes nothing
    // builds and sends nothing. shownTitle gives the title as the tooltip shows it.
    // A pace line, where there is one, goes below the figure.
    void setStatus(TrayState state, std::string_view storedTitle, std::string_view label, Tenths figure,
                   const std::function<QString()>& shownTitle, std::string_view pace = {});
    TrayState state() const { return state_; }
    QString toolTip() const { return tray_.toolTip(); }
    QIcon icon() const { return tray_.icon(); }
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
    QSystemTrayIcon& systemIcon() { return tray_; }

signals:
    void toggleWindowRequested();
    void keepConnectedRequested();

private:
    struct Item {
        QAction* action;
        QAbstractButton* button;
        bool captionFromButton;
    };

    void show(TrayState state, const QString& toolTip);

    QSystemTrayIcon tray_;
    QMenu menu_;
    std::vector<Item> items_;
    QAction* keepConnected_ = nullptr;
    QAction* keepConnectedSeparator_ = nullptr;
    TrayState state_ = TrayState::Idle;
    bool iconSet_ = false;
    // The tooltip, and the figure text and stored title it was built from.
    std::string figureScratch_;
    std::string figure_;
    std::string pace_;
    std::string title_;
    QString toolTip_;
};

}  // namespace lm
