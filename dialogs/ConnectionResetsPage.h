// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConnectionPage.h"

namespace lm {

// "Resets": the reset mode, with labels that follow it, and its time, weekday or day.
class ConnectionResetsPage : public ConnectionPage {
public:
    ConnectionResetsPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal);
    void firstDisplay() override;
    // A monthly reset takes a day from 1 to 31; the text of another mode is read as it stands.
    bool leave() override;

private:
    // The labels and the field as the selected mode (-1: none) wants them.
    void applyMode(int mode);
};

}  // namespace lm
