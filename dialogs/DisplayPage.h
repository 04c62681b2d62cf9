// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"

namespace lm {

// "Display": the minimised display, window layering and the automatic session reset, and in
// rows below the template's controls the desktop's part: the tray icon, desktop notifications
// and the start at login. Its Font button changes the floating display's font in the program at
// once, whatever ends the sheet.
class DisplayPage : public ConfigPage {
public:
    DisplayPage(PropertySheet& sheet, ConfigContext& context);

    // The page's template: 1105 with the desktop rows added below it.
    static const DialogTemplate& pageTemplate();

private:
    void chooseFont();
};

}  // namespace lm
