// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/art/Artwork.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace lm {

namespace {

// Draws the lamps from shapes laid out on a 10 × 10 grid. lampPixmap rejects unknown ids, scales a
// painter over a transparent image, and lets paintDisc or paintRing draw in grid units, so the
// constants here hold at any pixel ratio. The finished pixmap carries the ratio and keeps its size
// on screen.
constexpr QPointF kCentre(kLampSize / 2.0, kLampSize / 2.0);
constexpr qreal kDiscRadius = 4.5;
constexpr qreal kRimWidth = 0.8;
// With half the line width added, the ring reaches 4.5, as far as the disc.
constexpr qreal kRingRadius = 3.75;
constexpr qreal kRingWidth = 1.5;
constexpr QColor kRingColour(128, 128, 128);

struct DiscColours {
    QColor highlight;
    QColor body;
    QColor rim;
};

void paintDisc(QPainter& painter, const DiscColours& colours) {
    // Lit from the upper left, like the other raised controls of a dialog.
    QRadialGradient shading(kCentre, kDiscRadius, kCentre - QPointF(1.5, 1.5));
    shading.setColorAt(0.0, colours.highlight);
    shading.setColorAt(0.7, colours.body);
    shading.setColorAt(1.0, colours.body.darker(130));
    painter.setPen(QPen(colours.rim, kRimWidth));
    painter.setBrush(shading);
    // The pen straddles the outline, so half its width comes off: 4.1 + 0.4 = 4.5.
    painter.drawEllipse(kCentre, kDiscRadius - kRimWidth / 2, kDiscRadius - kRimWidth / 2);
}

void paintRing(QPainter& painter) {
    painter.setPen(QPen(kRingColour, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(kCentre, kRingRadius, kRingRadius);
}

}  // namespace

QPixmap lampPixmap(int bitmapId, qreal devicePixelRatio) {
    const auto id = static_cast<LampBitmapId>(bitmapId);
    if (id != LampBitmapId::On && id != LampBitmapId::Off && id != LampBitmapId::Unused) return {};
    // Zero, negative and NaN ratios fall back to 1.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded up to whole pixels: a ratio of 1.25 gives 13, not 12.5.
    const int pixels = static_cast<int>(std::ceil(kLampSize * ratio));

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled by the rounded size, 1.3 in that case, so the lamp fills the image.
    painter.scale(pixels / qreal(kLampSize), pixels / qreal(kLampSize));
    switch (id) {
    case LampBitmapId::On: paintDisc(painter, {QColor(150, 255, 150), QColor(0, 190, 0), QColor(0, 90, 0)}); break;
    case LampBitmapId::Off: paintDisc(painter, {QColor(255, 160, 160), QColor(220, 0, 0), QColor(110, 0, 0)}); break;
    case LampBitmapId::Unused: paintRing(painter); break;
    }
    painter.end();

    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace lm
