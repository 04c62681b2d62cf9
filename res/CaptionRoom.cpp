// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/CaptionRoom.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

// A line of the dialog's font is 8 units high.
constexpr int kLineUnits = 8;
// What a grown caption keeps free at the dialog's edge, or before its neighbour.
constexpr int kEdgeUnits = 2;
constexpr int kGapUnits = 1;

enum class Growth { None, Right, Left, BothWays };

bool wrapsOverLines(const ControlTemplate& control) {
    return isStatic(control.kind) && control.h >= 2 * kLineUnits && *control.text != '\0';
}

// Which way a one-line caption runs out of its control: away from where its text is aligned.
Growth growthOf(const ControlTemplate& control) {
    if (*control.text == '\0' || wrapsOverLines(control)) return Growth::None;
    switch (control.kind) {
    case ControlKind::AutoCheckBox: return control.style & kTextLeft ? Growth::Left : Growth::Right;
    case ControlKind::AutoRadioButton:
    case ControlKind::LeftStatic: return Growth::Right;
    case ControlKind::RightStatic: return Growth::Left;
    case ControlKind::CenteredStatic: return Growth::BothWays;
    default: return Growth::None;
    }
}

// The pixels a one-line caption needs, with the indicator of a check box or radio button.
int oneLineNeed(const ControlTemplate& control, const QWidget& widget) {
    const int text =
        static_cast<int>(std::ceil(QFontMetricsF(widget.font()).horizontalAdvance(shownCaption(control.text))));
    const QStyle* style = widget.style();
    switch (control.kind) {
    case ControlKind::AutoCheckBox:
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget) + text;
    case ControlKind::AutoRadioButton:
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &widget) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &widget) + text;
    default: return text;
    }
}

bool overlapsDown(const ControlTemplate& a, const ControlTemplate& b) { return a.y < b.y + b.h && b.y < a.y + a.h; }
bool encloses(const ControlTemplate& outer, const ControlTemplate& inner) {
    return outer.x <= inner.x && outer.x + outer.w >= inner.x + inner.w && outer.y <= inner.y &&
           outer.y + outer.h >= inner.y + inner.h;
}

// The free units beside a control on its row, to the right and to the left: up to the next
// control there, the inside of a frame around it, or the dialog's edge.
std::pair<int, int> freeBeside(const ControlTemplate& control, const DialogTemplate& dialog) {
    int right = dialog.width - kEdgeUnits;
    int left = kEdgeUnits;
    for (const ControlTemplate& other : dialog.controls) {
        if (&other == &control || !overlapsDown(other, control)) continue;
        if (encloses(other, control)) {
            right = std::min(right, other.x + other.w - kEdgeUnits);
            left = std::max(left, other.x + kEdgeUnits);
        } else if (other.x >= control.x + control.w / 2) {
            right = std::min(right, other.x - kGapUnits);
        } else if (other.x + other.w <= control.x + control.w / 2) {
            left = std::max(left, other.x + other.w + kGapUnits);
        }
    }
    return {std::max(0, right - (control.x + control.w)), std::max(0, control.x - left)};
}

// The units across a one-line caption may take: its own and the free room it grows into.
int unitsToGrowInto(const ControlTemplate& control, const DialogTemplate& dialog) {
    const auto [right, left] = freeBeside(control, dialog);
    switch (growthOf(control)) {
    case Growth::Right: return control.w + right;
    case Growth::Left: return control.w + left;
    case Growth::BothWays: return control.w + 2 * std::min(left, right);
    case Growth::None: break;
    }
    return control.w;
}

bool isFrame(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::BlackFrame || kind == ControlKind::EtchedLine;
}

bool overlapsAcross(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// The pixels a static may grow down by without running into what lies below it across its
// width or out of the frame around it; height is the dialog's.
int roomBelow(const QWidget& label, const std::vector<QWidget*>& widgets, int height) {
    const QRect rect = label.geometry();
    int limit = height;
    for (const QWidget* other : widgets) {
        const QRect o = other->geometry();
        if (other == &label || !overlapsAcross(o, rect)) continue;
        if (o.top() > rect.top()) {
            limit = std::min(limit, o.top());
        } else if (o.bottom() >= rect.bottom()) {
            limit = std::min(limit, o.bottom());
        }
    }
    return std::max(0, limit - rect.bottom() - 1);
}

}  // namespace

QString shownCaption(QString caption) {
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

DialogUnits unitsForCaptions(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets, DialogUnits units) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialog.controls[i];
        if (growthOf(control) == Growth::None) continue;
        units = units.widenedTo(unitsToGrowInto(control, dialog), oneLineNeed(control, *widgets[i]));
    }
    return units;
}

QSize makeRoomForCaptions(const DialogTemplate& dialog, const std::vector<QWidget*>& widgets,
                          const DialogUnits& units) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = dialog.controls[i];
        QWidget& widget = *widgets[i];
        QRect rect = widget.geometry();
        const int more = oneLineNeed(control, widget) - rect.width();
        if (more <= 0) continue;
        switch (growthOf(control)) {
        case Growth::Right: rect.setRight(rect.right() + more); break;
        case Growth::Left: rect.setLeft(rect.left() - more); break;
        case Growth::BothWays: rect.adjust(-(more + 1) / 2, 0, (more + 1) / 2, 0); break;
        case Growth::None: continue;
        }
        widget.setGeometry(rect);
    }

    int height = units.toPixelsY(dialog.height);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!wrapsOverLines(dialog.controls[i])) continue;
        QWidget& label = *widgets[i];
        const QRect rect = label.geometry();
        const int more = label.heightForWidth(rect.width()) - rect.height();
        if (more <= 0) continue;
        const int band = more - std::min(more, roomBelow(label, widgets, height));
        if (band > 0) {
            // A band opens below the static across the dialog: what lies below moves down, a frame
            // or a line that reaches into it grows.
            const int bandTop = rect.bottom() + 1 + (more - band);
            for (std::size_t j = 0; j < widgets.size(); ++j) {
                if (j == i) continue;
                QRect o = widgets[j]->geometry();
                if (o.top() >= bandTop) {
                    o.translate(0, band);
                } else if (o.bottom() >= bandTop - 1 && isFrame(dialog.controls[j].kind)) {
                    o.setBottom(o.bottom() + band);
                }
                widgets[j]->setGeometry(o);
            }
            height += band;
        }
        label.setGeometry(rect.adjusted(0, 0, 0, more));
    }
    return {units.toPixelsX(dialog.width), height};
}

}  // namespace lm
