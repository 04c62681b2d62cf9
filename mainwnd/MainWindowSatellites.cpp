// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's two satellites: the floating display that stands in for the minimised
// window, and the download estimator behind the DLE button.
#include "mainwnd/MainWindow.h"

#include "engine/Duration.h"
#include "mainwnd/DownloadEstimator.h"
#include "mainwnd/FloatingDisplay.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"

#include <QFileInfo>

namespace lm {

QString MainWindow::applicationName() const {
    return QFileInfo(QString::fromStdString(program_.settingsFile().executablePath())).completeBaseName();
}

void MainWindow::openDownloadEstimator() {
    if (!estimation_.timing()) {
        estimation_.start(monitor_.currentSession());
        // Blue at once, not at the next refresh of the figure.
        colourControl(ids::kLeftFigure, ControlColour::Blue);
        return;
    }
    estimation_.stop();
    // Back to its own colour now, also when no session refreshes the figure.
    showTime(0);
    DownloadEstimator dialog(estimation_.startedAt(), estimation_.portionText,
                             formatDuration(estimation_.elapsed(monitor_.currentSession())), estimation_.totalText,
                             {services_.modal, services_.help, applicationName()}, this);
    services_.modal.runDialog(dialog);
    // Kept whether it ended with OK or with Esc: the fields as they were last read back.
    estimation_.portionText = dialog.portionText;
    estimation_.totalText = dialog.totalText;
}

void MainWindow::openFloatingDisplay() {
    if (floatingDisplayOpen_) return;
    const bool onTop = options_.stayOnTop != 0;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    hide();
    auto display = std::make_unique<FloatingDisplay>(program_.settingsFile(), options_, [this] {
        // The closing signal, handled once the display's own click is over.
        QMetaObject::invokeMethod(
            this, [this] { windowCommand(SysCommand::Maximize, true); }, Qt::QueuedConnection);
    });
    if (!display->control(ids::kFloatFigure)) {
        services_.modal.showInformation(applicationName(), QStringLiteral("Could Not Create Dialog"));
        // Hidden with nothing to stand in for it, the program could not be reached any more.
        restoreTopmostState();
        return;
    }
    floatingDisplay_ = std::move(display);
    floatingDisplay_->showDisplay();
    floatingDisplayOpen_ = true;
    updateBoxCaptions();
}

void MainWindow::destroyFloatingDisplay() {
    if (!floatingDisplay_) return;
    floatingDisplay_->closeDisplay();
    floatingDisplay_.reset();
}

void MainWindow::forgetFloatingDisplay() {
    floatingDisplayOpen_ = false;
    floatingDisplay_.reset();
}

}  // namespace lm
