// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace lm {

// The property-sheet page with this template id, or nullptr. Its caption is the tab's title.
const DialogTemplate* findPageTemplate(int id);

}  // namespace lm
