// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows: figures, captions, lamps, the call count and the icon.
#include "mainwnd/MainWindow.h"

#include "mainwnd/FigureLabel.h"
#include "mainwnd/FigureText.h"
#include "mainwnd/FloatingDisplay.h"
#include "mainwnd/LampWidget.h"
#include "platform/CarrierProbe.h"
#include "res/StringTable.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstdio>

namespace lm {
namespace {

constexpr int kWarningIconState = 3;
// Indexed by the icon state that updateMinimizedIcon works out: 0 for an entry without prime time,
// 1 outside it, 2 within it, 3 for a warning. The order here and the numbers there must change
// together.
constexpr std::array<int, 4> kIconOfState{ids::kIconNoPrime, ids::kIconOffPrime, ids::kIconInPrime, ids::kIconWarning};

// Turns "[Today Time]" into "Today Time", so that the selection mark is not read out as part of
// the name.
QString withoutBrackets(QString caption) {
    caption.remove(QLatin1Char('['));
    caption.remove(QLatin1Char(']'));
    return caption;
}

}  // namespace

bool MainWindow::primeShown() const { return monitor_.primeShown(); }

// An iconMode of 1 picks the left box's figure, anything else the right one's. updateBoxCaptions
// makes the same choice for the floating display's title, so the two must agree.
const char* MainWindow::minimizedLabel() const {
    return options_.iconMode == 1 ? (options_.sessionMode != 0 ? "Session:" : "Today:")
           : primeShown()         ? "Prime:"
                                  : "Total:";
}

void MainWindow::setTextIfChanged(QLabel& label, const std::string& text) {
    // The label's address picks its remembered text. Every label other than the two figures falls
    // to callsText_, so a further label needs a text of its own here, or it would share the call
    // count's and miss updates.
    std::string& shown = &label == leftFigure_ ? leftText_ : &label == rightFigure_ ? rightText_ : callsText_;
    if (shown == text) return;
    shown = text;
    showFigureText(label, QString::fromStdString(text));
}

// Undoes the caption showTime sets while minimised. The flag makes this cheap on every tick, and
// clearing shownCaption_ makes the next minimise write its caption even if the figure has not
// changed.
void MainWindow::restoreCaption() {
    if (captionIsTitle_) return;
    setWindowTitle(QString::fromStdString(loadString(ids::kTitleString)));
    shownCaption_.clear();
    captionIsTitle_ = true;
}

void MainWindow::colourFigures(TimeBox box) {
    const bool warning = monitor_.checkWarnings();
    if (box == TimeBox::Left) {
        // A running download estimate wins over a warning on the left figure; the right figure
        // knows only the warning.
        colourControl(ids::kLeftFigure, estimation_.timing() ? ControlColour::Blue
                                        : warning            ? ControlColour::Red
                                                             : ControlColour::Standard);
    } else {
        colourControl(ids::kRightFigure, warning ? ControlColour::Red : ControlColour::Standard);
    }
}

// Box 1 is the right figure, any other number the left. While the window is minimised or the
// floating display is open, a call for box 1 does nothing and the call for box 0 carries the one
// figure shown there, so callers can always ask for both.
void MainWindow::showTime(int box) {
    const bool hidden = QWidget::isMinimized() || floatingDisplayOpen_;
    if (box == 1) {
        if (hidden) return;
        setTextIfChanged(*rightFigure_, figureText(monitor_.rightFigure()));
        colourFigures(TimeBox::Right);
        restoreCaption();
        return;
    }
    if (!hidden) {
        setTextIfChanged(*leftFigure_, figureText(monitor_.leftFigure()));
        colourFigures(TimeBox::Left);
        restoreCaption();
        return;
    }
    const char* label = minimizedLabel();
    const Tenths value = monitor_.minimizedFigure();
    // The floating display takes the figure alone.
    if (floatingDisplayOpen_) {
        if (floatingDisplay_) floatingDisplay_->showFigure(figureText(value), monitor_.state().warnActive);
        return;
    }
    // Built in place, so that a tick of a minimised session allocates only when it changes.
    captionScratch_.assign(label);
    captionScratch_ += figureText(value);
    // Set before the early return below, as restoreCaption relies on it even when the caption text
    // was already right.
    captionIsTitle_ = false;
    if (captionScratch_ == shownCaption_) return;
    shownCaption_ = captionScratch_;
    setWindowTitle(QString::fromStdString(shownCaption_));
}

// While the floating display is open only its title and figure follow; the boxes keep their old
// captions until a later call finds it closed. Otherwise, with iconMode 1, sessionMode 0 and no
// prime figure, the boxes read "[Today Time]" and "Total Time".
void MainWindow::updateBoxCaptions() {
    if (floatingDisplayOpen_) {
        if (floatingDisplay_) {
            const bool session = options_.iconMode == 1;
            floatingDisplay_->setTitle(
                session        ? (options_.sessionMode != 0 ? QStringLiteral("Session") : QStringLiteral("Today"))
                : primeShown() ? QStringLiteral("Prime")
                               : QStringLiteral("Total"));
        }
        showTime(0);
        return;
    }
    const bool session = options_.sessionMode != 0;
    const bool prime = primeShown();
    QString left = session ? QStringLiteral("Session Time") : QStringLiteral("Today Time");
    QString right = prime ? QStringLiteral("Prime Time") : QStringLiteral("Total Time");
    const bool leftSelected = options_.iconMode == 1;
    // The brackets and the blue caption mark the figure the minimised window shows.
    if (leftSelected) {
        left = QLatin1Char('[') + left + QLatin1Char(']');
    } else {
        right = QLatin1Char('[') + right + QLatin1Char(']');
    }
    if (leftBox_->title() != left) leftBox_->setTitle(left);
    if (rightBox_->title() != right) rightBox_->setTitle(right);
    // The template named the boxes by their first captions: a screen reader must hear the new ones.
    const QString leftName = withoutBrackets(left);
    const QString rightName = withoutBrackets(right);
    leftBox_->setAccessibleName(leftName);
    leftFigure_->setAccessibleName(leftName);
    rightBox_->setAccessibleName(rightName);
    rightFigure_->setAccessibleName(rightName);
    colourControl(ids::kLeftBox, leftSelected ? ControlColour::Blue : ControlColour::Black);
    colourControl(ids::kRightBox, options_.iconMode == 0 ? ControlColour::Blue : ControlColour::Black);
}

// Brings the controls in line with the options and the current entry, so it is called after either
// changes. In automatic mode it asks the probe for the carrier at once instead of leaving the lamp
// to the next tick.
void MainWindow::updateModeControls() {
    const bool automatic = options_.automatic();
    const bool prime = entries_.entry().primeEnabled != 0;
    control(ids::kCarrierLabel)->setEnabled(automatic);
    control(ids::kPrimeLabel)->setEnabled(prime);
    if (automatic) {
        // The option counts ports from 1, as in the COM names, and the probe gets one less: port 2
        // is passed as 1.
        const bool carrier = services_.probe.probeCarrier(options_.carrierMode, options_.port - 1) != 0;
        setCarrierLamp(carrier ? ids::kLampOn : ids::kLampOff);
    } else {
        setCarrierLamp(ids::kLampUnused);
    }
    if (prime) {
        updatePrimeLamp();
    } else {
        setPrimeLamp(ids::kLampUnused);
        if (!automatic) options_.displayMode = 1;
    }
    control(ids::kLaunch)->setEnabled(entries_.entry().launchEnabled != 0);
    updateBoxCaptions();
}

void MainWindow::showCalls() {
    // Wide enough for any 32-bit count: "-2147483648" takes 11 characters and the terminating
    // null.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(entries_.entry().totalCalls));
    setTextIfChanged(*callCount_, text);
}

// Skipped while the lamp cannot be seen, so the way back to the window has to refresh it;
// windowCommand does so through updateModeControls.
void MainWindow::updatePrimeLamp() {
    if (floatingDisplayOpen_ || QWidget::isMinimized()) return;
    const bool prime = monitor_.primeNowByClock();
    setPrimeLamp(entries_.entry().primeEnabled == 0 ? ids::kLampUnused : prime ? ids::kLampOn : ids::kLampOff);
}

void MainWindow::setPrimeLamp(int bitmapId) { primeLamp_->setBitmap(bitmapId); }
void MainWindow::setCarrierLamp(int bitmapId) { carrierLamp_->setBitmap(bitmapId); }

void MainWindow::updateMinimizedIcon() {
    if (!QWidget::isMinimized() || floatingDisplayOpen_) return;
    const ConnectionEntry& entry = entries_.entry();
    int wanted = 0;
    // A warning takes precedence over the prime state, which is not even asked for then.
    if (monitor_.state().warnActive) {
        wanted = kWarningIconState;
    } else if (entry.primeEnabled != 0) {
        wanted = monitor_.isPrimeNow() ? 2 : 1;
    }
    // The null test is needed for the first icon: iconState_ starts at 0, so a wanted state of 0
    // would otherwise count as already shown.
    if (wanted == iconState_ && !currentIcon_.isNull()) return;
    currentIcon_ = programIcon(kIconOfState[static_cast<std::size_t>(wanted)]);
    // iconState_ is left alone when no icon could be made, and the null icon makes the next call
    // try again.
    if (currentIcon_.isNull()) return;
    setWindowIcon(currentIcon_);
    iconState_ = wanted;
}

// A click on the box not yet selected makes its figure the one shown when minimised; a click on
// the box already selected switches what that box shows. The options are changed directly, and the
// display is refreshed from them at the end.
void MainWindow::leftButtonReleased(QPoint clientPos) {
    const QRect left = leftBox_->geometry();
    const QRect right = rightBox_->geometry();
    // Edges included, as the boxes' rectangles have always been tested.
    const auto withinX = [&](const QRect& r) {
        // One pixel further than QRect::right(): a box at 10 with width 100 takes clicks from 10
        // to 110, while right() is 109.
        return clientPos.x() >= r.left() && clientPos.x() <= r.left() + r.width();
    };
    // The left box's height serves for both boxes, which therefore have to stay side by side at
    // the same level.
    if (clientPos.y() < left.top() || clientPos.y() > left.top() + left.height()) return;
    if (withinX(left)) {
        if (selectedBox_ == TimeBox::Left) {
            options_.sessionMode = options_.sessionMode != 0 ? 0 : 1;
        } else {
            options_.iconMode = 1;
        }
        selectedBox_ = TimeBox::Left;
    } else if (withinX(right)) {
        if (selectedBox_ == TimeBox::Right) {
            // Goes from 0 to 1 only where the entry has prime time; in every other case the result
            // is 0.
            options_.displayMode = options_.displayMode == 0 && entries_.entry().primeEnabled != 0 ? 1 : 0;
        } else {
            options_.iconMode = 0;
        }
        selectedBox_ = TimeBox::Right;
    } else {
        // A click beside both boxes changes no option, so nothing is redrawn.
        return;
    }
    updateBoxCaptions();
    showTime(0);
    showTime(1);
}

}  // namespace lm
