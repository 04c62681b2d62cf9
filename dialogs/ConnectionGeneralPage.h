#pragma once

#include "dialogs/ConnectionPage.h"

namespace lm {

// "General": number, title, carrier delay and the program to launch, with its chooser.
class ConnectionGeneralPage : public ConnectionPage {
public:
    ConnectionGeneralPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;
    void browseForProgram();
};

}  // namespace lm
