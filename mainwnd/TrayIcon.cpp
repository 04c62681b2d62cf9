// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/TrayIcon.h"

#include "mainwnd/FigureText.h"
#include "res/CaptionRoom.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"

#include <QAbstractButton>
#include <QAction>

#include <functional>

namespace lm {
namespace {

// The program's own art: white while idle, red while armed and waiting for a carrier (the
// carrier lamp's "absent"), green while a session is timed, yellow when a warning is reached.
int iconOf(TrayState state) {
    switch (state) {
    case TrayState::Idle: return ids::kAppIcon;
    case TrayState::Armed: return ids::kIconOffPrime;
    case TrayState::Timing: return ids::kIconInPrime;
    case TrayState::Warning: return ids::kIconWarning;
    }
    return ids::kAppIcon;
}

}  // namespace

TrayIcon::TrayIcon(const TrayCommands& commands, std::unique_ptr<TraySurface> surface, QObject* parent)
    : QObject(parent), surface_(std::move(surface)) {
    const auto add = [this](QAbstractButton* button, const QString& caption, bool captionFromButton) {
        // The menu's own captions have no mnemonics: a button's is shown without its ampersand.
        QAction* action = menu_.addAction(captionFromButton ? shownCaption(button->text()) : caption);
        connect(action, &QAction::triggered, button, [button] { button->click(); });
        items_.push_back({action, button, captionFromButton});
    };
    add(commands.startStop, {}, true);
    add(commands.resets, QStringLiteral("Reset Timers"), false);
    add(commands.configure, QStringLiteral("Configure"), false);
    add(commands.help, QStringLiteral("Help"), false);
    if (commands.usage) menu_.addAction(commands.usage);
    menu_.addSeparator();
    add(commands.exit, QStringLiteral("Exit"), false);
    followButtons();
    surface_->setMenu(&menu_);
    surface_->onActivated = [this] { emit toggleWindowRequested(); };
    surface_->onShownChanged = [this] { emit shownChanged(); };
    sendIcon(TrayState::Idle);
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::show() {
    visible_ = true;
    surface_->setVisible(true);
}

void TrayIcon::hide() {
    visible_ = false;
    surface_->setVisible(false);
}

void TrayIcon::setStatus(TrayState state, std::string_view storedTitle, std::string_view label, Tenths figure,
                         const std::function<QString()>& shownTitle, std::string_view pace) {
    // The figure to the minute: each change goes to the desktop and to each of its tray hosts,
    // and a tooltip that changed every second woke them all every second. Built in place and
    // compared with the stored title's bytes, so that a tick that changes neither allocates
    // nothing.
    figureScratch_.assign(label);
    figureScratch_ += ' ';
    figureScratch_ += shownMinutes(figure);
    if (toolTip_.isNull() || figureScratch_ != figure_ || storedTitle != title_ || pace != pace_) {
        figure_ = figureScratch_;
        title_ = storedTitle;
        pace_ = pace;
        QString toolTip = shownTitle() + QLatin1Char('\n') + QString::fromStdString(figure_);
        if (!pace_.empty()) toolTip += QLatin1Char('\n') + QString::fromStdString(pace_);
        if (toolTip != toolTip_) {
            toolTip_ = toolTip;
            surface_->setToolTip(toolTip_);
        }
    }
    sendIcon(state);
}

void TrayIcon::setCountdown(int secondsLeft) {
    if (secondsLeft <= 0) {
        // Taken out of the menu, not hidden: a desktop's menu then offers nothing that does
        // nothing. Deleted later, as the item's own click may be what ends the countdown.
        for (QAction*& action : {std::ref(keepConnected_), std::ref(keepConnectedSeparator_)}) {
            if (!action) continue;
            menu_.removeAction(action);
            action->deleteLater();
            action = nullptr;
        }
        return;
    }
    if (!keepConnected_) {
        keepConnected_ = new QAction(&menu_);
        keepConnectedSeparator_ = new QAction(&menu_);
        keepConnectedSeparator_->setSeparator(true);
        menu_.insertActions(items_.front().action, {keepConnected_, keepConnectedSeparator_});
        connect(keepConnected_, &QAction::triggered, this, &TrayIcon::keepConnectedRequested);
    }
    const QString caption = QStringLiteral("Keep Connected (%1 s)").arg(secondsLeft);
    if (keepConnected_->text() != caption) keepConnected_->setText(caption);
}

void TrayIcon::sendIcon(TrayState state) {
    if (state == state_ && iconSet_) return;
    const QIcon icon = programIcon(iconOf(state));
    if (icon.isNull()) return;
    icon_ = icon;
    surface_->setIcon(icon);
    state_ = state;
    iconSet_ = true;
}

void TrayIcon::followButtons() {
    for (const Item& item : items_) {
        if (item.captionFromButton) {
            if (const QString shown = shownCaption(item.button->text()); item.action->text() != shown) {
                item.action->setText(shown);
            }
        }
        if (item.action->isEnabled() != item.button->isEnabled()) item.action->setEnabled(item.button->isEnabled());
    }
}

void TrayIcon::showMessage(const QString& title, const QString& body, bool critical) {
    if (isVisible()) surface_->showMessage(title, body, critical);
}

}  // namespace lm
