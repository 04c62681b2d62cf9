// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionResetsPage.h"

#include "dialogs/DialogText.h"
#include "res/CaptionRoom.h"
#include "res/ids/ControlIds.h"
#include "settings/EntryKeys.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace lm {

namespace {

using V = EntrySheetValues;

// The second field is bound as plain text, since its meaning changes with the mode: a time, a
// weekday or a day of the month. The range of a month day is checked in leave.
std::vector<ConnectionPage::Row> resetRows() {
    return {
        bindRadio<V>(ids::kNoResetRadio, ConnectionPage::entryField(&ConnectionEntry::resetMode)),
        bindText<V>(ids::kResetText, &V::resetText, ConnectionPage::kTimeLength),
    };
}

}  // namespace

ConnectionResetsPage::ConnectionResetsPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, resetRows()) {
    // The position in this array is the mode handed to applyMode, so the order must match the
    // kReset constants.
    const std::array radios{ids::kNoResetRadio, ids::kDailyResetRadio, ids::kWeeklyResetRadio, ids::kMonthlyResetRadio};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        // clicked comes from the user and not from setChecked, so loading the page does not run
        // applyMode; firstDisplay calls it instead.
        QObject::connect(page.controlAs<QAbstractButton>(radios[i]), &QAbstractButton::clicked, &page,
                         [this, i] { applyMode(static_cast<int>(i)); });
    }
}

void ConnectionResetsPage::firstDisplay() {
    ConnectionPage::firstDisplay();
    applyMode(values_.entry.resetMode);
}

bool ConnectionResetsPage::leave() {
    // The day is kept in 16 bits: a larger number would wrap into a day every day reaches.
    if (page().controlAs<QAbstractButton>(ids::kMonthlyResetRadio)->isChecked()) {
        // Checked before the base class stores anything, so a refused day leaves the sheet's
        // values as they were. With the limits 1 and 31, "31" passes, while "0", "32" and text
        // that is no number are refused and the page stays open.
        auto& field = *page().controlAs<QLineEdit>(ids::kResetText);
        const std::optional<int> day = parseFieldInteger(field.text());
        if (!day || *day < kFirstResetMonthDay || *day > kLastResetMonthDay) {
            refuseField(
                field, integerRangeMessage(field.accessibleName(), kFirstResetMonthDay, kLastResetMonthDay), modal_);
            return false;
        }
    }
    return ConnectionPage::leave();
}

// The texts start out as the monthly ones and the other modes change what differs: weekly only the
// lower label, daily both, no reset clears both. Mode -1 keeps the monthly labels but disables the
// field.
void ConnectionResetsPage::applyMode(int mode) {
    QString above = QStringLiteral("R&eset On What");
    QString below = QStringLiteral("Day Of The ") + QStringLiteral("Month");
    bool fieldEnabled = mode >= kResetDaily && mode <= kResetMonthly;
    if (mode == kResetNone) {
        above.clear();
        below.clear();
    } else if (mode == kResetDaily) {
        above = QStringLiteral("R&eset At");
        below = QStringLiteral("O'Clock");
    } else if (mode == kResetWeekly) {
        below = QStringLiteral("Day Of The ") + QStringLiteral("Week");
    }
    auto* aboveLabel = page().controlAs<QLabel>(ids::kResetTextAbove);
    auto* belowLabel = page().controlAs<QLabel>(ids::kResetTextBelow);
    aboveLabel->setText(above);
    belowLabel->setText(below);
    // A screen reader hears the labels as they read now, and the field with both.
    if (!above.isEmpty()) aboveLabel->setAccessibleName(shownCaption(above));
    belowLabel->setAccessibleDescription(below);
    QWidget* field = page().control(ids::kResetText);
    // The field is described by both labels together; trimming removes the joining blank when both
    // are empty.
    field->setAccessibleDescription((shownCaption(above) + QLatin1Char(' ') + below).trimmed());
    field->setEnabled(fieldEnabled);
}

}  // namespace lm
