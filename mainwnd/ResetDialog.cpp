// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/ResetDialog.h"

#include "res/ids/ControlIds.h"

#include <QCheckBox>
#include <QPushButton>

#include <array>
#include <utility>

namespace lm {

// Copies five flags into check boxes when the dialog is built and back only on OK, so after Cancel
// the fields keep their earlier values.
ResetDialog::ResetDialog(std::int16_t primeAllowedFlag, QWidget* parent)
    : TemplateDialog(ids::kResetDialog, parent), primeAllowed(primeAllowedFlag) {
    exchangeData(false);
    // The box was loaded from resetPrime, which starts at 0, and cannot be ticked now, so OK reads
    // back 0.
    if (primeAllowed == 0) control(ids::kResetPrime)->setEnabled(false);
    connect(controlAs<QPushButton>(ids::kOk), &QPushButton::clicked, this, &ResetDialog::confirm);
    connect(controlAs<QPushButton>(ids::kCancel), &QPushButton::clicked, this, &QDialog::reject);
}

void ResetDialog::exchangeData(bool fromControls) {
    // One table serves both directions, so a pair added here is loaded and read back alike.
    const std::array<std::pair<int, std::int16_t*>, 5> fields{{
        {ids::kResetCalls, &resetCalls},
        {ids::kResetPrime, &resetPrime},
        {ids::kResetSession, &resetSession},
        {ids::kResetToday, &resetToday},
        {ids::kResetTotal, &resetTotal},
    }};
    for (const auto& [id, value] : fields) {
        auto* box = controlAs<QCheckBox>(id);
        if (fromControls) {
            *value = box->isChecked() ? 1 : 0;
        } else {
            box->setChecked(*value != 0);
        }
    }
}

void ResetDialog::confirm() {
    // Must come before accept(), which ends the dialog and lets its caller read the fields.
    exchangeData(true);
    accept();
}

}  // namespace lm
