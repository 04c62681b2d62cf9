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

    int toPixelsX(int units) const { return units * averageWidth_ / 4; }
    int toPixelsY(int units) const { return units * height_ / 8; }
    QRect toPixels(int x, int y, int w, int h) const;

private:
    int averageWidth_;
    int height_;
};

}  // namespace lm
