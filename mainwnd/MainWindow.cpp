// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/MainWindow.h"

#include "mainwnd/FigureLabel.h"
#include "mainwnd/FloatingDisplay.h"
#include "mainwnd/HangupCountdownBox.h"
#include "mainwnd/LampWidget.h"
#include "mainwnd/TrayIcon.h"
#include "platform/CarrierProbe.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/CaptionRoom.h"
#include "res/StringTable.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"
#include "usage/opener/ProgramUsageSource.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include <cstdio>
#include <utility>

namespace lm {

MainWindow::MainWindow(Program& program, MainWindowServices services)
    : ColouredDialog(ids::kMainDialog),
      program_(program),
      options_(program.options()),
      entries_(program.entries()),
      monitor_(program.monitor()),
      services_(services),
      programLaunch_(monitor_, services.launcher, services.modal, [this] { minimize(); }),
      clipboardCapture_(services.clipboard, monitor_, [this](const std::string& message) { tellFailure(message); }),
      entryList_(controlAs<QComboBox>(ids::kEntryList)),
      startButton_(controlAs<QPushButton>(ids::kStart)),
      leftFigure_(controlAs<QLabel>(ids::kLeftFigure)),
      rightFigure_(controlAs<QLabel>(ids::kRightFigure)),
      callCount_(controlAs<QLabel>(ids::kCallCount)),
      leftBox_(controlAs<QGroupBox>(ids::kLeftBox)),
      rightBox_(controlAs<QGroupBox>(ids::kRightBox)),
      carrierLamp_(new LampWidget(QStringLiteral("Carrier Detect"), this)),
      primeLamp_(new LampWidget(QStringLiteral("Prime Time"), this)) {
    // A window of its own, with a task-bar entry and a minimise box, but no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    carrierLamp_->setObjectName(QStringLiteral("carrierLamp"));
    primeLamp_->setObjectName(QStringLiteral("primeLamp"));
    // Clicks on the time boxes belong to the window (they select or switch a figure).
    for (QWidget* w : {static_cast<QWidget*>(leftBox_), static_cast<QWidget*>(rightBox_),
                       static_cast<QWidget*>(leftFigure_), static_cast<QWidget*>(rightFigure_)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    entryList_->setAccessibleName(QStringLiteral("Connection Entry"));
    callCount_->setAccessibleName(QStringLiteral("Total Calls"));
    for (QLabel* figure : {leftFigure_, rightFigure_, callCount_}) setUpFigure(*figure);

    tickTimer_.setInterval(kTickPeriodMs);
    deferredTimer_.setSingleShot(true);
    deferredTimer_.setInterval(kDeferredDelayMs);
    connect(&tickTimer_, &QTimer::timeout, this, [this] { onTick(); });
    connect(&deferredTimer_, &QTimer::timeout, this, [this] { onDeferredStart(); });
    connectControls();
    setUpUsage();

    program_.attachView(*this);
    program_.log().setFailureListener([this](const std::string& message) { tellFileFailure(message); });
    program_.setNoticeListener([this](const std::string& message) { tellFileFailure(message); });
    // A session that started on the New Entry line made it a stored entry, with a new line after it.
    program_.setEntriesChangedListener([this] {
        syncEntryList();
        if (!program_.settingsFile().lastError().empty()) tellSaveFailure();
    });
}

MainWindow::~MainWindow() {
    program_.setEntriesChangedListener({});
    if (phase_ != Phase::Created) shutdownCleanup();
}

void MainWindow::connectControls() {
    connect(entryList_, &QComboBox::activated, this, [this](int index) {
        if (index != entries_.currentEntry()) selectListedEntry();
    });
    const auto onClick = [this](int id, void (MainWindow::*handler)()) {
        connect(controlAs<QPushButton>(id), &QPushButton::clicked, this, handler);
    };
    onClick(ids::kExit, &MainWindow::exitProgram);
    onClick(ids::kResets, &MainWindow::resetTimers);
    onClick(ids::kAbout, &MainWindow::showAbout);
    onClick(ids::kHelp, &MainWindow::openHelp);
    pressOnHelpKey(*controlAs<QPushButton>(ids::kHelp));
    onClick(ids::kEdit, &MainWindow::editEntry);
    onClick(ids::kLaunch, &MainWindow::launch);
    onClick(ids::kEstimateDownload, &MainWindow::openDownloadEstimator);
    onClick(ids::kConfigure, &MainWindow::openConfiguration);
    connect(startButton_, &QPushButton::clicked, this, [this] {
        monitor_.onStartStop();
        followEngine();
    });
}

// --- timers and posted work ------------------------------------------------------------

void MainWindow::onTick() {
    if (phase_ >= Phase::Exiting) return;
    monitor_.onTick();
    followEngine();
    if (options_.automatic()) checkProbeFailure();
    checkClockStepBack();
    tellSettingsNotice();
}

void MainWindow::onDeferredStart() {
    if (phase_ >= Phase::Exiting) return;
    monitor_.onDeferredStart();
    followEngine();
    checkClockStepBack();
    tellSettingsNotice();
}

void MainWindow::tellSettingsNotice() {
    // A general or full save moved the settings to the per-user file.
    if (std::string notice = program_.settingsFile().takeNotice(); !notice.empty()) tellFailure(notice);
}

void MainWindow::checkClockStepBack() {
    const std::uint32_t stepBacks = monitor_.clockStepBacks();
    if (stepBacks == toldClockStepBacks_) return;
    toldClockStepBacks_ = stepBacks;
    tellFailure(
        "The clock is behind the day this entry was last timed on. Timing goes on into that day, "
        "and no daily reset runs until the clock reaches it again.");
}

void MainWindow::checkProbeFailure() {
    // Told when the probe starts failing, and again only after it has worked in between.
    std::string failure = services_.probe.lastFailure();
    if (failure == lastProbeFailure_) return;
    lastProbeFailure_ = std::move(failure);
    if (!lastProbeFailure_.empty()) {
        const std::string text = carrierFailureText(lastProbeFailure_);
        tellFailure(text);
        notifyFailure(Notifier::Failure::Carrier, text);
    }
}

bool MainWindow::restartTickTimer() {
    tickTimer_.start();
    return tickTimer_.isActive();
}

void MainWindow::killTickTimer() { tickTimer_.stop(); }
void MainWindow::startDeferredTimer() { deferredTimer_.start(); }
void MainWindow::killDeferredTimer() { deferredTimer_.stop(); }

void MainWindow::minimize() {
    QMetaObject::invokeMethod(
        this, [this] { windowCommand(SysCommand::Minimize); }, Qt::QueuedConnection);
}

void MainWindow::requestExit() {
    if (exitCause_ != ExitCause::None) return;
    exitCause_ = ExitCause::Requested;
    // The carrier-drop end clears carrierSeen before the queued exit runs; the summary still
    // belongs to the session that asked for the exit.
    carrierSeenAtExitRequest_ = monitor_.state().carrierSeen;
    QMetaObject::invokeMethod(this, &MainWindow::exitProgram, Qt::QueuedConnection);
}

void MainWindow::launch() { programLaunch_.launchEntryProgram(); }
void MainWindow::captureClipboard() { clipboardCapture_.captureClipboard(); }

// --- small view operations -------------------------------------------------------------

bool MainWindow::isMinimized() const { return QWidget::isMinimized(); }

void MainWindow::setStartCaption(StartCaption caption) {
    static const QString kCaptions[] = {QStringLiteral("&Start"), QStringLiteral("&Stop"), QStringLiteral("A&uto")};
    const QString& text = kCaptions[static_cast<int>(caption)];
    if (startButton_->text() != text) {
        startButton_->setText(text);
        // The template named the button by its first caption; a screen reader must hear the new one.
        startButton_->setAccessibleName(shownCaption(text));
    }
    if (tray_) tray_->followButtons();
}

void MainWindow::lockEntryControls(bool locked) {
    for (int id : {ids::kEntryList, ids::kConfigure, ids::kEdit}) control(id)->setEnabled(!locked);
    if (tray_) tray_->followButtons();
}

int MainWindow::primeLampId() const { return primeLamp_->bitmapId(); }
int MainWindow::carrierLampId() const { return carrierLamp_->bitmapId(); }

void MainWindow::tellFailure(const std::string& message) {
    if (message.empty()) return;
    if (phase_ < Phase::Exiting) {
        services_.modal.notifyFailure(QString::fromStdString(message));
        return;
    }
    // The window is about to go: a box that does not wait would vanish unseen, and one that waits
    // would keep an exit nobody asked for in person (the carrier dropped) from ever ending.
    if (exitCause_ != ExitCause::User || !isVisible()) {
        std::fprintf(stderr, "linkmeter: %s\n", message.c_str());
    } else {
        services_.modal.showInformation(
            QString::fromStdString(loadString(ids::kTitleString)), QString::fromStdString(message));
    }
}

// --- window events ---------------------------------------------------------------------

void MainWindow::changeEvent(QEvent* event) {
    ColouredDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const bool minimizedNow = QWidget::isMinimized();
    const bool restored = wasMinimized_ && !minimizedNow;
    const bool minimizedJustNow = minimizedNow && !wasMinimized_;
    wasMinimized_ = minimizedNow;
    if (restored) restoreTopmostState();
    // The window manager's own minimise opens the floating display as the system menu's does.
    if (minimizedJustNow && options_.floatWhenMinimized != 0 && !floatingDisplayOpen_) minimize();
    // Minimised to the tray: hidden once the minimise is done, and still minimised for the rest.
    if (minimizedNow && minimizesToTray()) QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    // The size handler: a restored window reloads its prime lamp; a minimised one puts its
    // figure into the caption.
    if (!minimizedNow && primeLamp_->bitmapId() != 0) {
        primeLamp_->forgetBitmap();
        updatePrimeLamp();
    }
    showTime(0);
    showTime(1);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    // The window manager's close is the system menu's close; a close from inside the program
    // is the plain close request.
    if (event->spontaneous()) {
        windowCommand(SysCommand::Close);
    } else {
        closeWindow();
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc never close the main window.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: ColouredDialog::keyPressEvent(event);
    }
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftButtonReleased(event->position().toPoint());
    ColouredDialog::mouseReleaseEvent(event);
}

}  // namespace lm
