// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands, system commands and the way the program ends.
#include "mainwnd/MainWindow.h"

#include "engine/Duration.h"
#include "mainwnd/AboutDialog.h"
#include "mainwnd/HelpRequest.h"
#include "mainwnd/LampWidget.h"
#include "mainwnd/ResetDialog.h"
#include "mainwnd/TitleText.h"
#include "mainwnd/TrayIcon.h"
#include "mainwnd/WindowPosition.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>

#include <tuple>

namespace lm {

// Makes the list's current line the program's entry, then brings the figures, captions, lamps,
// Launch button and call count over to it. deleteEditedEntry ends with this call, so the entry
// that moved into the deleted one's place is shown the same way.
void MainWindow::selectListedEntry() {
    program_.selectEntry(entryList_->currentIndex());
    showTime(0);
    showTime(1);
    updateModeControls();
    control(ids::kLaunch)->setEnabled(entries_.entry().launchEnabled != 0);
    updatePrimeLamp();
    showCalls();
}

// Any answer but Accepted leaves the counters alone; the dialog's ticks are read only after it has
// closed.
void MainWindow::resetTimers() {
    ResetDialog dialog(entries_.entry().primeEnabled, this);
    if (services_.modal.runDialog(dialog) != QDialog::Accepted) return;
    ResetChoice choice;
    choice.session = dialog.resetSession != 0;
    choice.today = dialog.resetToday != 0;
    choice.total = dialog.resetTotal != 0;
    choice.prime = dialog.resetPrime != 0;
    choice.calls = dialog.resetCalls != 0;
    program_.resetCounters(choice);
}

void MainWindow::showAbout() {
    AboutDialog dialog(frameGeometry(), this);
    services_.modal.runDialog(dialog);
}

void MainWindow::openHelp() { showHelp(services_.help, services_.modal, ""); }

void MainWindow::windowCommand(SysCommand command, bool fromFloatingDisplay) {
    // A command posted before the exit (a minimise on start) must not show the window again.
    if (phase_ >= Phase::Exiting) return;
    // Restore and Maximize share one path: the window comes back at its normal size and is never
    // maximised.
    switch (command) {
    case SysCommand::Close: exitProgram(); return;
    case SysCommand::Minimize:
        if (options_.floatWhenMinimized != 0) {
            openFloatingDisplay();
            return;
        }
        showMinimized();
        return;
    case SysCommand::Restore:
    case SysCommand::Maximize:
        if (options_.floatWhenMinimized != 0) {
            // Comes first because the calls below branch on floatingDisplayOpen_ and would
            // otherwise still address the display.
            if (fromFloatingDisplay) forgetFloatingDisplay();
            restoreTopmostState();
            updateModeControls();
            showTime(0);
            showTime(1);
            return;
        }
        restoreTopmostState();
        return;
    }
}

// The order matters: Qt hides a window when its flags change, so the visibility test has to come
// after the flag to bring it back. The flag is compared first so that a window already right is
// not hidden and shown for nothing.
void MainWindow::restoreTopmostState() {
    const bool onTop = options_.stayOnTop != 0;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWidget::isMinimized() || !isVisible()) showNormal();
}

// With sessionMode set and no prime figure shown this gives "Session: ... -- Total: ...", each
// figure through formatDuration.
std::string MainWindow::summaryText() const {
    const ConnectionEntry& entry = entries_.entry();
    const MonitorState& state = monitor_.state();
    std::string text = options_.sessionMode != 0 ? "Session: " + formatDuration(state.sessionTime)
                                                 : "Today: " + formatDuration(entry.todayTime);
    text += primeShown() ? " -- Prime: " + formatDuration(entry.primeTime)
                         : " -- Total: " + formatDuration(entry.totalTime);
    return text;
}

// The phase moves to Exiting before anything else, so a second exit, a close or a window command
// arriving while the summary box is open returns at once.
void MainWindow::exitProgram() {
    if (phase_ >= Phase::Exiting) return;
    phase_ = Phase::Exiting;
    // A cause already set is kept: desktopSessionEnding sets EndSession before it calls here, and
    // that suppresses the summary.
    if (exitCause_ == ExitCause::None) exitCause_ = ExitCause::User;
    monitor_.stopTiming();
    followEngine();
    const MonitorState& state = monitor_.state();
    // Nobody waits for a box when the desktop session or a signal ends the program.
    const bool summary = (state.carrierSeen || carrierSeenAtExitRequest_) && options_.exitOnCarrierDrop != 0 &&
                         options_.showSummary != 0 && (QWidget::isMinimized() || floatingDisplayOpen_) &&
                         exitCause_ != ExitCause::EndSession;
    if (summary) {
        services_.modal.showInformation(displayTitle(program_.currentTitle()) + QStringLiteral(" Connect Time"),
                                        QString::fromStdString(summaryText()));
    }
    // Cleanup must come before destroyWindow, whose Closed phase would make shutdownCleanup return
    // before it saves.
    shutdownCleanup();
    destroyWindow();
}

// The same end as exitProgram, but without the summary box whatever the options say.
void MainWindow::closeWindow() {
    if (phase_ >= Phase::Exiting) return;
    phase_ = Phase::Exiting;
    if (exitCause_ == ExitCause::None) exitCause_ = ExitCause::User;
    // A running session is folded and logged first, so a close never loses counted time.
    monitor_.stopTiming();
    followEngine();
    shutdownCleanup();
    destroyWindow();
}

void MainWindow::desktopSessionEnding(bool ending) {
    if (!ending || exitCause_ == ExitCause::EndSession) return;
    exitCause_ = ExitCause::EndSession;
    // An exit already waiting on its summary box goes on at once: nobody is there to close it.
    if (phase_ >= Phase::Exiting) {
        // Closing the box lets the waiting exitProgram go on to its cleanup, so nothing more is
        // done here.
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
        return;
    }
    exitProgram();
}

// Measures the frame, decorations included. Width and height come from the window even where the
// position is taken from the settings file.
WindowPlacement MainWindow::placement() const {
    const QRect frame = frameGeometry();
    WindowPlacement placed{QWidget::isMinimized(), frame.left(), frame.top(), frame.width(), frame.height()};
    // Where the platform cannot tell the window's place, the stored one stays.
    if (!windowPositionsReported()) std::tie(placed.left, placed.top) = program_.settingsFile().winPos();
    return placed;
}

// The timers are stopped even on a repeated call; the rest runs once, guarded by the phase, whose
// enumerators must stay in the order of the shutdown for the comparison to hold.
void MainWindow::shutdownCleanup() {
    tickTimer_.stop();
    deferredTimer_.stop();
    if (phase_ >= Phase::CleanedUp) return;
    phase_ = Phase::CleanedUp;
    SettingsFile& file = program_.settingsFile();
    // A full save already done is not repeated, and its outcome is not reported again here.
    if (!file.fullSaveDone() && !program_.save(false, placement())) tellSaveFailure();
    tellSettingsNotice();
    for (int id : {ids::kEntryList, ids::kConfigure, ids::kEdit, ids::kLaunch, ids::kCarrierLabel, ids::kPrimeLabel}) {
        control(id)->setEnabled(true);
    }
    carrierLamp_->release();
    primeLamp_->release();
    if (floatingDisplayOpen_) destroyFloatingDisplay();
    currentIcon_ = QIcon();
    if (tray_) tray_->hide();
}

// Closed is set first, so exited() already answers true to whatever done() sets off.
void MainWindow::destroyWindow() {
    phase_ = Phase::Closed;
    done(0);
}

}  // namespace lm
