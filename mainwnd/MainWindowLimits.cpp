// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the limits' watch: the pace in the tray, the countdown to the hang-up at
// the limit, and the hang-up itself.
#include "mainwnd/MainWindow.h"

#include "engine/LimitWatch.h"
#include "engine/Pace.h"
#include "mainwnd/FigureText.h"
#include "mainwnd/HangupCountdownBox.h"
#include "mainwnd/LimitCaptions.h"
#include "mainwnd/TrayIcon.h"
#include "platform/HangUp.h"

#include <QPointer>

namespace lm {

HangupCountdownBox* MainWindow::hangupCountdownBox() const {
    return countdownBox_ && countdownBox_->isVisible() ? countdownBox_.get() : nullptr;
}

void MainWindow::keepConnected() {
    if (phase_ >= Phase::Exiting) return;
    monitor_.keepConnected();
    followEngine();
}

QString MainWindow::countdownText() const {
    const LimitWatch& limits = monitor_.limits();
    const auto& [caption, threshold] = kLimitCaptions[static_cast<std::size_t>(limits.hangupLimit())];
    return QStringLiteral("The %1 limit %2 is reached: the connection is ended in %3 s.")
        .arg(QString::fromLatin1(caption), QString::fromStdString(shownDuration(entries_.entry().*threshold)))
        .arg(limits.hangupSecondsLeft());
}

void MainWindow::followHangup() {
    const LimitWatch& limits = monitor_.limits();
    const bool counting = limits.hangupPhase() == HangupPhase::Counting && phase_ < Phase::Exiting;
    if (tray_) tray_->setCountdown(counting ? limits.hangupSecondsLeft() : 0);
    if (counting) {
        if (!countdownBox_) {
            countdownBox_ = std::make_unique<HangupCountdownBox>(this);
            connect(countdownBox_.get(), &HangupCountdownBox::keepConnectedRequested, this, &MainWindow::keepConnected);
        }
        countdownBox_->showCountdown(countdownText());
    } else if (countdownBox_ && countdownBox_->isVisible()) {
        countdownBox_->hide();
    }
    if (limits.hangupSerial() == hangupSerial_) return;
    hangupSerial_ = limits.hangupSerial();
    hangUpLine();
}

void MainWindow::hangUpLine() {
    // The session goes on being counted: the carrier tells when the line really ended.
    const ConnectionEntry& entry = entries_.entry();
    if (!entry.hangupProgram.empty()) {
        const QString failure = ProgramLaunch::resultText(programLaunch_.runCommand(entry.hangupProgram));
        if (!failure.isEmpty()) {
            tellHangUpFailure("The hang-up command " + entry.hangupProgram +
                              " could not be started: " + failure.simplified().toStdString() + ".");
        }
        return;
    }
    if (!services_.hangUp) {
        tellHangUpFailure("The line cannot be ended here: name a hang-up command on the entry's General page.");
        return;
    }
    // The answer may come after the window has gone, at the program's end.
    QPointer<MainWindow> window(this);
    services_.hangUp->hangUp(
        {options_.carrierMode, options_.port - 1, options_.linkInterface}, [window](const std::string& failure) {
            if (window && !failure.empty()) window->tellHangUpFailure(failure);
        });
}

void MainWindow::tellHangUpFailure(const std::string& message) {
    tellFailure(message);
    if (notifier_) notifier_->hangUpFailed(message);
}

const std::string& MainWindow::paceLine() {
    const std::optional<PaceProjection>& pace = monitor_.limits().pace();
    paceLine_.clear();
    if (!pace) return paceLine_;
    // To the minute, as the tooltip's figure: a line that changed every second would be sent
    // to every tray host every second.
    paceLine_ = "Total ";
    paceLine_ += shownMinutes(pace->projected);
    paceLine_ += ' ';
    paceLine_ += kPaceLabel;
    paceLine_ += " (limit ";
    paceLine_ += shownMinutes(pace->limit);
    paceLine_ += ')';
    return paceLine_;
}

}  // namespace lm
