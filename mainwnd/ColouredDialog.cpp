// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/ColouredDialog.h"

#include <QPalette>
#include <QWidget>

namespace lm {
namespace {

QColor colourValue(ControlColour colour) {
    switch (colour) {
    case ControlColour::Red: return {255, 0, 0};
    case ControlColour::Blue: return {0, 0, 255};
    case ControlColour::Black:
    case ControlColour::Standard: break;
    }
    return {0, 0, 0};
}

}  // namespace

ControlColour ColouredDialog::controlColour(int id) const {
    for (const auto& [controlId, colour] : colours_) {
        if (controlId == id) return colour;
    }
    return ControlColour::Standard;
}

void ColouredDialog::colourControl(int id, ControlColour colour) {
    if (controlColour(id) == colour) return;
    QWidget* widget = control(id);
    if (!widget) return;
    QPalette palette = this->palette();
    if (colour != ControlColour::Standard) {
        palette.setColor(QPalette::WindowText, colourValue(colour));
        palette.setColor(QPalette::ButtonText, colourValue(colour));
    }
    widget->setPalette(palette);
    for (auto& entry : colours_) {
        if (entry.first == id) {
            entry.second = colour;
            return;
        }
    }
    colours_.emplace_back(id, colour);
}

}  // namespace lm
