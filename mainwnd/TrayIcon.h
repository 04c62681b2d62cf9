#pragma once

#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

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
// press the window's own buttons, so each is exactly the command of its button.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(const TrayCommands& commands, QObject* parent = nullptr);
    ~TrayIcon() override;

    void show() { tray_.show(); }
    void hide() { tray_.hide(); }
    bool isVisible() const { return tray_.isVisible(); }

    // Changes only what differs, so a tick that changes nothing sends nothing to the desktop.
    void setStatus(TrayState state, const QString& toolTip);
    TrayState state() const { return state_; }
    QString toolTip() const { return tray_.toolTip(); }
    QIcon icon() const { return tray_.icon(); }
    // The Start/Stop caption and the enabled state of every item, from their buttons; the window
    // calls it wherever it changes one of them.
    void followButtons();
    void showMessage(const QString& title, const QString& body, bool critical);

    QMenu& menu() { return menu_; }
    QSystemTrayIcon& systemIcon() { return tray_; }

signals:
    void toggleWindowRequested();

private:
    struct Item {
        QAction* action;
        QAbstractButton* button;
        bool captionFromButton;
    };

    QSystemTrayIcon tray_;
    QMenu menu_;
    std::vector<Item> items_;
    TrayState state_ = TrayState::Idle;
    bool iconSet_ = false;
};

}  // namespace lm
