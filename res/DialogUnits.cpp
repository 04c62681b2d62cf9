#include "res/DialogUnits.h"

#include <QFontMetrics>

namespace lm {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

DialogUnits::DialogUnits(const QFont& font) : DialogUnits(0, 0) {
    const QFontMetrics metrics(font);
    // The average over both cases, rounded, as dialog managers have always measured it.
    averageWidth_ = averageCharWidth(metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)));
    height_ = metrics.height();
}

QRect DialogUnits::toPixels(int x, int y, int w, int h) const {
    return {toPixelsX(x), toPixelsY(y), toPixelsX(w), toPixelsY(h)};
}

}  // namespace lm
