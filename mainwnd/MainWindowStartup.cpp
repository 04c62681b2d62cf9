// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, in the order the program has always followed.
#include "mainwnd/MainWindow.h"

#include "mainwnd/FigureLabel.h"
#include "mainwnd/LampWidget.h"
#include "mainwnd/TitleText.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/StringTable.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace lm {
namespace {

constexpr int kLampPixels = 10;

}  // namespace

bool MainWindow::start(const std::vector<std::string>& recovered) {
    phase_ = Phase::Running;
    currentIcon_ = programIcon(ids::kIconNoPrime);
    iconState_ = 0;
    setWindowIcon(currentIcon_);
    captionIsTitle_ = true;
    syncEntryList();
    layOutFigures(font(), *leftFigure_, *rightFigure_, *callCount_);
    placeLamps();

    setUpTray();
    setWindowTitle(QString::fromStdString(loadString(ids::kTitleString)));
    showCalls();
    const auto [winX, winY] = program_.settingsFile().winPos();
    placeWindow({winX, winY});
    showAtStart();
    // One notice for everything a run killed before it could save left behind.
    std::string told;
    for (const std::string& sentence : recovered) told += (told.empty() ? "" : " ") + sentence;
    if (!told.empty()) services_.modal.notifyInformation(QString::fromStdString(told));

    if (!restartTickTimer()) exitProgram();
    selectedBox_ = options_.iconMode != 0 ? TimeBox::Left : TimeBox::Right;
    QMetaObject::invokeMethod(
        this, [this] { monitor_.scheduleDeferredStart(); }, Qt::QueuedConnection);
    return false;
}

void MainWindow::fillEntryList() {
    entryList_->clear();
    for (int i = 0; i < entries_.occupiedSlots(); ++i) entryList_->addItem(displayTitle(entries_.title(i)));
}

void MainWindow::placeLamps() {
    // Beside their labels, at the left edge of the right time box, centred on the label.
    const int left = rightBox_->geometry().left();
    const auto topBeside = [](const QWidget& label) {
        return label.geometry().top() + (label.geometry().height() - kLampPixels) / 2;
    };
    carrierLamp_->move(left, topBeside(*control(ids::kCarrierLabel)));
    primeLamp_->move(left, topBeside(*control(ids::kPrimeLabel)));
}

void MainWindow::placeWindow(QPoint position) {
    // Pulled back so that the window ends one pixel inside the screen; negative stays.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The frame counts: the native window is made first so that its margins are known.
    winId();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize window = size().grownBy(frame);
    if (screen) {
        const QSize area = screen->geometry().size();
        if (position.x() + window.width() > area.width()) position.setX(area.width() - window.width() - 1);
        if (position.y() + window.height() > area.height()) position.setY(area.height() - window.height() - 1);
    }
    if (options_.stayOnTop != 0) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        move(position);
    } else if (options_.saveWindowPosition != 0) {
        move(position);
    } else {
        move(templatePosition());
    }
}

void MainWindow::showAtStart() {
    const MonitorState& state = monitor_.state();
    if (options_.startMinimized != 0 && (options_.minimizeOnlyForCommandLine == 0 || state.entryFromCommandLine)) {
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        showMinimized();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        // The controls are set now, so the window is right when it is first restored.
        updateModeControls();
        minimize();
        return;
    }
    show();
    showTime(0);
    showTime(1);
    updateModeControls();
    updatePrimeLamp();
}

}  // namespace lm
