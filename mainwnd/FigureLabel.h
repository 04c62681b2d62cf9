// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QGroupBox;
class QLabel;

namespace lm {

// The figures of the main window (the two times and the call count): statics that lie on a
// group box, their frame.

// The group box the figure lies on, or null.
QGroupBox* frameOf(const QLabel& figure);

// The figure paints its frame's background itself, so a change of its text repaints the figure
// alone instead of the frame and its caption behind it. The look stays the frame's own.
void setUpFigure(QLabel& figure);

// Shows the text; a screen reader gets it, without its padding, as the figure's description,
// beside the caption that names the figure.
void showFigureText(QLabel& figure, const QString& text);

// Lays the figure out inside its frame's contents: its own horizontal place, the contents'
// height, and `largest` scaled down (not below `smallestPixels`) until `widest` fits.
// A frame too low for the text's ink at the smallest font grows downward; what lies below it
// moves down with it and the window grows to keep its bottom margin.
void fitFigureIntoFrame(QLabel& figure, QFont largest, int smallestPixels, const QString& widest);

// The main window's two times and its call count, each inside its frame, at whatever size the
// dialog's font has. The times are bold, in proportion to that font as far as they fit.
void layOutFigures(const QFont& dialogFont, QLabel& left, QLabel& right, QLabel& calls);

}  // namespace lm
