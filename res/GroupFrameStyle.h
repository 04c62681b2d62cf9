// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace lm {

// The desktop's style, except that under Fusion a group box's frame is drawn in code, where and
// as Fusion draws its own. Fusion draws that frame from an image, and decoding the first
// image loads every image-format plugin and their libraries: some hundreds of kilobytes of
// resident memory for a grey rounded box.
class GroupFrameStyle : public QProxyStyle {
public:
    // base: the style drawn through, taken over; none for the desktop's.
    explicit GroupFrameStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    bool fusion_ = false;
};

}  // namespace lm
