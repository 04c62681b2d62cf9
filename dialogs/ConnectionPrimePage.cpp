// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionPrimePage.h"

#include "res/ids/ControlIds.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace lm {

namespace {

using V = EntrySheetValues;
using E = ConnectionPage;

// Builds the page's table: the enabling box, the all-days box with its label, then three rows for
// each weekday. Apart from the enabling box itself, the rows depend on that box.
std::vector<ConnectionPage::Row> primeRows() {
    const std::vector<int> on{ids::kPrimeEnable};
    std::vector<ConnectionPage::Row> rows{
        bindFlag<V>(ids::kPrimeEnable, E::entryField(&ConnectionEntry::primeEnabled)),
        bindFlag<V>(ids::kAllDaysSame, &V::allDaysSame, on),
        bindControl<V>(ids::kAllDaysSameLabel, on),
    };
    for (int d = 0; d < kWeekdays; ++d) {
        const std::size_t day = static_cast<std::size_t>(d);
        const int box = ids::kPrimeDayBoxes[day];
        // Weekday d is bit d of primeDays, so the boxes' order in kPrimeDayBoxes decides which bit
        // each one sets.
        rows.push_back(bindBit<V>(box, E::entryField(&ConnectionEntry::primeDays), d, on));
        // A time can be edited only while both the page's box and its own day's box are checked.
        // The accessor captures the day by value, because it runs long after this loop has ended.
        rows.push_back(bindDuration<V>(ids::kPrimeStarts[day],
                                       [day](V& v) -> Tenths& { return v.entry.primeStart[day]; }, E::kTimeLength,
                                       {ids::kPrimeEnable, box}));
        rows.push_back(bindDuration<V>(ids::kPrimeEnds[day], [day](V& v) -> Tenths& { return v.entry.primeEnd[day]; },
                                       E::kTimeLength, {ids::kPrimeEnable, box}));
    }
    return rows;
}

}  // namespace

ConnectionPrimePage::ConnectionPrimePage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, primeRows()) {
    for (int d = 0; d < kWeekdays; ++d) {
        const std::size_t day = static_cast<std::size_t>(d);
        // textChanged also fires when the program sets the text, not just on typing; busy_ tells
        // the two apart.
        QObject::connect(page.controlAs<QLineEdit>(ids::kPrimeStarts[day]), &QLineEdit::textChanged, &page,
                         [this, d] { copyTime(d, true); });
        QObject::connect(page.controlAs<QLineEdit>(ids::kPrimeEnds[day]), &QLineEdit::textChanged, &page,
                         [this, d] { copyTime(d, false); });
    }
}

void ConnectionPrimePage::firstDisplay() {
    // Filling the fields is no typing: nothing is copied while the page loads.
    busy_ = true;
    ConnectionPage::firstDisplay();
    busy_ = false;
}

// Copies one start or end time to the other checked days. Only a change of text leads here, so
// checking the all-days box copies nothing until a time is next edited.
void ConnectionPrimePage::copyTime(int day, bool start) {
    const auto* allDays = page().controlAs<QAbstractButton>(ids::kAllDaysSame);
    if (busy_ || !allDays || !allDays->isChecked()) return;
    const auto& fields = start ? ids::kPrimeStarts : ids::kPrimeEnds;
    const QString text = page().controlAs<QLineEdit>(fields[static_cast<std::size_t>(day)])->text();
    // Each setText below calls copyTime again for the field it fills; with busy_ set, that call
    // returns at once instead of copying back and forth.
    busy_ = true;
    for (int other = 0; other < kWeekdays; ++other) {
        const std::size_t o = static_cast<std::size_t>(other);
        // The edited field is skipped because setText would move its cursor to the end while the
        // user types. With days 1, 2 and 4 checked, an edit in day 1 reaches 2 and 4 only.
        if (other == day || !page().controlAs<QAbstractButton>(ids::kPrimeDayBoxes[o])->isChecked()) continue;
        page().controlAs<QLineEdit>(fields[o])->setText(text);
    }
    busy_ = false;
}

}  // namespace lm
