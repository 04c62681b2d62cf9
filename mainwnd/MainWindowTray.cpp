// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in the desktop's tray, and what the desktop is told.
#include "mainwnd/MainWindow.h"

#include "mainwnd/FirstFrame.h"
#include "mainwnd/FloatingDisplay.h"
#include "mainwnd/TitleText.h"
#include "mainwnd/TrayIcon.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"
#include "usage/opener/ProgramUsageSource.h"

#include <QAbstractButton>

#include <string_view>
#include <vector>

namespace lm {

void MainWindow::setUpTray() {
    if (services_.notifications && !notifier_) {
        notifier_ = std::make_unique<Notifier>(*services_.notifications, options_,
                                               Notifier::Texts{[this] { return displayTitle(program_.currentTitle()); },
                                                               [this] { return summaryText(); }});
        notifier_->setKeepConnected([this] { keepConnected(); });
    }
    if (options_.trayIcon == 0 || tray_) return;
    // Setting up the tray's item takes messages on the session bus: it comes after the window's
    // first frame, and before the posted minimise of a minimised start. Whether the desktop
    // shows the icon is known only later: nothing here waits for it.
    runAfterFirstFrame(*this, [this] { showTrayIcon(); });
}

void MainWindow::showTrayIcon() {
    if (tray_ || phase_ >= Phase::Exiting || !services_.makeTray) return;
    std::unique_ptr<TraySurface> surface = services_.makeTray();
    if (!surface) return;
    tray_ = std::make_unique<TrayIcon>(
        TrayCommands{controlAs<QAbstractButton>(ids::kStart), controlAs<QAbstractButton>(ids::kResets),
                     controlAs<QAbstractButton>(ids::kConfigure), controlAs<QAbstractButton>(ids::kHelp),
                     controlAs<QAbstractButton>(ids::kExit), usageAction_},
        std::move(surface));
    connect(tray_.get(), &TrayIcon::toggleWindowRequested, this, &MainWindow::toggleFromTray);
    // A window minimised before the desktop showed the icon goes to the tray once it does.
    connect(tray_.get(), &TrayIcon::shownChanged, this, [this] {
        if (isVisible() && QWidget::isMinimized() && minimizesToTray()) hide();
    });
    connect(tray_.get(), &TrayIcon::keepConnectedRequested, this, &MainWindow::keepConnected);
    refreshTray();
    tray_->show();
}

void MainWindow::followTraySetting() {
    if (options_.trayIcon != 0) {
        showTrayIcon();
        return;
    }
    if (!tray_) return;
    disconnect(tray_.get(), nullptr, this, nullptr);
    tray_->hide();
    // Its menu may be the one whose Configure item opened the sheet, still in its handler.
    tray_.release()->deleteLater();
}

bool MainWindow::minimizesToTray() const {
    return tray_ && tray_->isVisible() && options_.trayIcon == kTrayIconAndMinimize && options_.floatWhenMinimized == 0;
}

void MainWindow::refreshTray() {
    if (!tray_ || phase_ >= Phase::CleanedUp) return;
    const MonitorState& state = monitor_.state();
    const TrayState shown = state.warnActive      ? TrayState::Warning
                            : state.sessionActive ? TrayState::Timing
                            : state.monitoring    ? TrayState::Armed
                                                  : TrayState::Idle;
    // The figure the minimised window shows, with its label, as in the minimised caption.
    const Tenths figure = monitor_.minimizedFigure();
    const int entry = entries_.currentEntry();
    const std::string_view title =
        entry >= 0 && entry < entries_.occupiedSlots() ? std::string_view(entries_.title(entry)) : std::string_view();
    tray_->setStatus(
        shown, title, minimizedLabel(), figure, [this] { return displayTitle(program_.currentTitle()); }, paceLine());
}

void MainWindow::followEngine() {
    if (notifier_) notifier_->follow(monitor_);
    usageSource_->followEngine();
    followHangup();
    refreshTray();
}

void MainWindow::notifyFailure(Notifier::Failure kind, const std::string& message) {
    if (notifier_) notifier_->failure(kind, message);
}

void MainWindow::tellFileFailure(const std::string& message) {
    tellFailure(message);
    notifyFailure(Notifier::Failure::Files, message);
}

void MainWindow::tellSaveFailure() { tellFileFailure(program_.settingsFile().lastError()); }

void MainWindow::toggleFromTray() {
    if (phase_ >= Phase::Exiting) return;
    // The floating display stands in for the window: closed as by its own click, which brings
    // the window back and keeps the display's place.
    if (FloatingDisplay* display = floatingDisplay()) {
        display->leftButtonReleased();
        return;
    }
    if (isVisible() && !QWidget::isMinimized()) {
        // Minimised first, so that the window hidden in the tray is what a minimised one is.
        showMinimized();
        hide();
        return;
    }
    windowCommand(SysCommand::Restore);
    raise();
    activateWindow();
}

void MainWindow::showTrayMessage(const QString& title, const QString& body, bool critical) {
    if (tray_) tray_->showMessage(title, body, critical);
}

}  // namespace lm
