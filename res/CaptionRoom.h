// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"
#include "res/DialogUnits.h"

#include <QSize>
#include <QString>

#include <vector>

class QWidget;

namespace lm {

// Room for the captions that need more than their template gives them in the dialog's font:
// the desktop's sans is often wider than the face the templates were drawn for. Nothing moves
// that need not: a control first takes the free room beside or below it, which shows nothing,
// and only then is the whole dialog widened, in proportion, or a band opened below a static.

// The text a caption shows: a mnemonic's ampersand is not shown, a doubled one is shown once.
QString shownCaption(QString caption);
inline QString shownCaption(const char* caption) { return shownCaption(QString::fromUtf8(caption)); }

// The units, widened across as far as the one-line captions need beyond the free room beside
// them. widgets are the template's controls, made, in template order.
DialogUnits unitsForCaptions(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets, DialogUnits units);

// With the controls placed in units: a one-line caption grows into the free room beside it; a
// static of several lines into the room below it, and where that is not enough everything
// below it moves down and what frames it grows. Returns the dialog's size.
QSize makeRoomForCaptions(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets, const DialogUnits& units);

}  // namespace lm
