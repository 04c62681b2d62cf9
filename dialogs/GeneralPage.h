// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"

#include <QString>

namespace lm {

// "General": operating mode and serial port, clipboard capture, and in a row below the
// template's controls where the carrier is read from: the modem lines of the COM port's device
// (a USB modem names its own) or the UART's status register. A source that cannot be read is
// reported beside those controls, with the reason and what to do, before OK.
class GeneralPage : public ConfigPage {
public:
    GeneralPage(PropertySheet& sheet, ConfigContext& context);

    // The page's template: 1103 with the carrier-source rows added below it.
    static const DialogTemplate& pageTemplate();
    // What the page says of the carrier source now chosen; empty in manual operation.
    QString carrierStatus() const;

protected:
    void firstDisplay() override;
    bool leave() override;

private:
    void chooseCaptureFile();
    void refreshCarrierStatus();
    int checkedIndex(int firstId) const;
};

}  // namespace lm
