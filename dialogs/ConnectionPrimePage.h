// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionPage.h"

namespace lm {

// "Prime": the weekly schedule. With all days the same, a time typed for one checked day is
// copied into the other checked days.
class ConnectionPrimePage : public ConnectionPage {
public:
    ConnectionPrimePage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;

private:
    void copyTime(int day, bool start);

    bool busy_ = false;
};

}  // namespace lm
