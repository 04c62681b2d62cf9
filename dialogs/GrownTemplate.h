// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

#include <span>
#include <vector>

namespace lm {

// A page's template with rows of our own below its controls, on a page made taller for them.
// Kept for the program's life (a page holds its template), as one static of the page's.
class GrownTemplate {
public:
    GrownTemplate(int templateId, int height, std::span<const ControlTemplate> rows);
    GrownTemplate(const GrownTemplate&) = delete;
    GrownTemplate& operator=(const GrownTemplate&) = delete;

    const DialogTemplate& get() const { return template_; }

private:
    std::vector<ControlTemplate> controls_;
    DialogTemplate template_;
};

}  // namespace lm
