// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionPage.h"

namespace lm {

// Carries the values between a sheet page's controls and the shared EntrySheetValues: firstDisplay
// fills the controls, leave checks and stores them.
ConnectionPage::ConnectionPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal, std::vector<Row> rows)
    : binding_(page, std::move(rows)), values_(values), modal_(modal) {}

void ConnectionPage::firstDisplay() { binding_.load(values_); }

bool ConnectionPage::leave() { return binding_.store(values_, modal_); }

}  // namespace lm
