// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

namespace lm {

// Dialog units of a dialog font: a quarter of its average character width horizontally,
// an eighth of its height vertically.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    // Units of a font measured elsewhere: its average character width and its height, in pixels.
    DialogUnits(int averageCharWidth, int charHeight)
        : widthIn256ths_(averageCharWidth * kFraction), height_(charHeight) {}

    // These units, widened where needed so that `units` across make at least `pixels`.
    DialogUnits widenedTo(int units, int pixels) const;

    // The average character width of a font whose 52 letters, A to Z and a to z, are
    // alphabetAdvance pixels wide together, rounded to the nearest pixel.
    static int averageCharWidth(int alphabetAdvance) { return (alphabetAdvance / 26 + 1) / 2; }

    int toPixelsX(int units) const { return units * widthIn256ths_ / (4 * kFraction); }
    int toPixelsY(int units) const { return units * height_ / 8; }
    QRect toPixels(int x, int y, int w, int h) const;

private:
    // A widened width is a fraction of a pixel more than a whole average width.
    static constexpr int kFraction = 256;

    int widthIn256ths_;  // the average character width
    int height_;
};

}  // namespace lm
