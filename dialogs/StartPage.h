// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"

namespace lm {

// "Start": start-up and exit behaviour.
class StartPage : public ConfigPage {
public:
    StartPage(PropertySheet& sheet, ConfigContext& context);
};

}  // namespace lm
