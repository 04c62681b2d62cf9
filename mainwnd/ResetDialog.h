// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/TemplateDialog.h"

#include <cstdint>

namespace lm {

// Reset Timers: which counters to put back to their reset values.
class ResetDialog : public TemplateDialog {
    Q_OBJECT
public:
    explicit ResetDialog(std::int16_t primeAllowed, QWidget* parent = nullptr);

    std::int16_t primeAllowed;
    std::int16_t resetCalls = 0;
    std::int16_t resetPrime = 0;
    std::int16_t resetSession = 0;
    std::int16_t resetToday = 0;
    std::int16_t resetTotal = 0;

private:
    void exchangeData(bool fromControls);
    void confirm();
};

}  // namespace lm
