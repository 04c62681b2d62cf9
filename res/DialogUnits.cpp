// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogUnits.h"

#include <QFontMetrics>

#include <algorithm>

namespace lm {
namespace {

// Derives dialog units from a font's letters and height, and scales them up when a text needs more
// room. The width is kept in 256ths so that widening can add less than a whole pixel.
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

DialogUnits::DialogUnits(const QFont& font) : DialogUnits(0, 0) {
    const QFontMetrics metrics(font);
    // The average over both cases, rounded, as dialog managers have always measured it.
    widthIn256ths_ = averageCharWidth(metrics.horizontalAdvance(QString::fromLatin1(kAlphabet))) * kFraction;
    height_ = metrics.height();
}

DialogUnits DialogUnits::widenedTo(int units, int pixels) const {
    DialogUnits wider = *this;
    // A zero count would divide by zero below.
    if (units <= 0) return wider;
    // Rounded up, or toPixelsX would fall short: 50 units for 90 pixels need 1843.2, so 1844,
    // which gives 90 again; 1843 would give 89.
    const int needed = (pixels * 4 * kFraction + units - 1) / units;
    wider.widthIn256ths_ = std::max(widthIn256ths_, needed);
    return wider;
}

QRect DialogUnits::toPixels(int x, int y, int w, int h) const {
    return {toPixelsX(x), toPixelsY(y), toPixelsX(w), toPixelsY(h)};
}

}  // namespace lm
