// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/GroupFrameStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace lm {

namespace {

// Fusion's space between a group box's title and the top of its frame.
constexpr int kFusionTitleGap = 3;
constexpr int kCornerRadius = 2;
// The shades of Fusion's frame image against the window: its line and its inside.
constexpr int kLineDarkness = 111;
constexpr int kInsideDarkness = 101;

}  // namespace

GroupFrameStyle::GroupFrameStyle(QStyle* base)
    : QProxyStyle(base), fusion_(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (element != PE_FrameGroupBox || !fusion_) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion lowers the frame by the title's height, unless the box has neither title nor check box.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool titled = !box || box->isCheckable() || !box->title().isEmpty();
    const int top =
        kFusionTitleGap +
        (titled ? std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) : 0);
    // Fusion's image leaves the box's first column and row empty.
    const QRectF frame = QRectF(option->rect.adjusted(1, top + 1, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(option->palette.color(QPalette::Window).darker(kLineDarkness));
    painter->setBrush(option->palette.color(QPalette::Window).darker(kInsideDarkness));
    painter->drawRoundedRect(frame, kCornerRadius, kCornerRadius);
    painter->restore();
}

}  // namespace lm
