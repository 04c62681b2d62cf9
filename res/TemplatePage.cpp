// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/TemplatePage.h"

#include <utility>

namespace lm {

// Builds a sheet page from a template; the constructor taking an id looks the template up and
// forwards to the other.
TemplatePage::TemplatePage(int templateId, QWidget* parent) : TemplatePage(templateOrEmpty(templateId), parent) {}

TemplatePage::TemplatePage(const DialogTemplate& pageTemplate, QWidget* parent)
    : QWidget(parent), template_(&pageTemplate), units_(dialogFont(*template_)) {
    setFont(dialogFont(*template_));
    BuiltControls built = buildControls(*template_, units_, *this);
    units_ = built.units;
    controls_ = std::move(built.controls);
    // A minimum, not a fixed size: the page may be stretched.
    setMinimumSize(built.size);
}

}  // namespace lm
