// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionPage.h"

namespace lm {

// "Values": the counters, their reset values, the calls and the round-up.
class ConnectionValuesPage : public ConnectionPage {
public:
    ConnectionValuesPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
};

}  // namespace lm
