#pragma once

#include "ConfigPage.h"

namespace lm {

// "Start": start-up and exit behaviour.
class CCfgPg2 : public ConfigPage {
public:
    CCfgPg2(PropertySheet& sheet, ConfigContext& context);
};

}  // namespace lm
