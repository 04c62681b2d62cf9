#include "DialogUnits.h"

#include <QFontMetrics>

namespace lm {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over both cases, rounded, as dialog managers have always measured it.
    averageWidth_ = (metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)) / 26 + 1) / 2;
    height_ = metrics.height();
}

QRect DialogUnits::toPixels(int x, int y, int w, int h) const {
    return {toPixelsX(x), toPixelsY(y), toPixelsX(w), toPixelsY(h)};
}

}  // namespace lm
