// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/GrownTemplate.h"

#include "res/DialogBuilder.h"

namespace lm {

GrownTemplate::GrownTemplate(int templateId, int height, std::span<const ControlTemplate> rows)
    : template_(templateOrEmpty(templateId)) {
    controls_.assign(template_.controls.begin(), template_.controls.end());
    controls_.insert(controls_.end(), rows.begin(), rows.end());
    template_.height = height;
    template_.controls = controls_;
}

}  // namespace lm
