#pragma once

#include "dialogs/ConnectionPage.h"

namespace lm {

// "Warning": the four thresholds.
class ConnectionWarningPage : public ConnectionPage {
public:
    ConnectionWarningPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
};

}  // namespace lm
