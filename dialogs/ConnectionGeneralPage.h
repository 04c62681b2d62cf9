// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionPage.h"
#include "res/DialogTemplate.h"

namespace lm {

// "General": number, title, carrier delay and the program to launch, with its chooser; in a row
// below the template's controls, the command that ends the link at a limit.
class ConnectionGeneralPage : public ConnectionPage {
public:
    ConnectionGeneralPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    // The page's template: 1152 with the hang-up command's row added below it.
    static const DialogTemplate& pageTemplate();
    void firstDisplay() override;
    void browseForProgram();
};

}  // namespace lm
