// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/AboutDialog.h"

#include "res/StringTable.h"
#include "res/ids/ControlIds.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace lm {
namespace {

constexpr int kBottomMargin = 25;

}  // namespace

AboutDialog::AboutDialog(const QRect& ownerRect, QWidget* parent) : TemplateDialog(ids::kAboutDialog, parent) {
    setWindowTitle(QString::fromStdString(loadString(ids::kTitleString)));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, the owner's bottom edge stands in for the screen height.
    const int screenHeight = screen ? screen->geometry().height() : ownerRect.bottom();
    const QRect place = placement(ownerRect, height(), screenHeight);
    // The box keeps the owner's width; its controls stay where the template puts them.
    setFixedWidth(place.width());
    move(place.topLeft());
    connect(controlAs<QPushButton>(ids::kOk), &QPushButton::clicked, this, &QDialog::accept);
}

QRect AboutDialog::placement(const QRect& ownerRect, int ownHeight, int screenHeight) {
    QRect place(ownerRect.left(), ownerRect.top(), ownerRect.width(), ownHeight);
    // Only the top ever moves. With the owner at 700, a box 300 high and a screen of 900, the
    // limit is 875 and the box, which would end at 1000, moves up to 575. Nothing holds the top at
    // zero, so a box higher than the limit gets a negative one.
    const int limit = screenHeight - kBottomMargin;
    if (place.top() + place.height() > limit) place.moveTop(limit - place.height());
    return place;
}

}  // namespace lm
