// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionValuesPage.h"

#include "res/ids/ControlIds.h"

namespace lm {

namespace {

using V = EntrySheetValues;
using E = ConnectionPage;
using C = ConnectionEntry;

// Time rows stay empty for a new entry, the integer rows do not. The running session's time lies
// beside the entry in the sheet's values, so its row names the member directly. The round-up
// stored from here decides on the Warning page whether a unit warning can be entered and how long
// it may be.
std::vector<ConnectionPage::Row> valueRows() {
    return {
        E::timeRow(ids::kTotalTimeValue, E::entryField(&C::totalTime)),
        E::timeRow(ids::kTotalTimeReset, E::entryField(&C::totalReset)),
        E::timeRow(ids::kPrimeValue, E::entryField(&C::primeTime)),
        E::timeRow(ids::kPrimeValueReset, E::entryField(&C::primeReset)),
        E::timeRow(ids::kTodayValue, E::entryField(&C::todayTime)),
        E::timeRow(ids::kTodayValueReset, E::entryField(&C::todayReset)),
        E::timeRow(ids::kSessionValue, &V::sessionTime),
        E::timeRow(ids::kSessionValueReset, E::entryField(&C::sessionReset)),
        // Any 16-bit count: a reset to a negative CallsReset, or calls counted down, leave it
        // below zero.
        bindInteger<V>(ids::kCallsValue, E::entryField(&C::totalCalls), E::kIntMin, E::kIntMax),
        bindInteger<V>(ids::kCallsValueReset, E::entryField(&C::callsReset), -E::kIntMax, E::kIntMax),
        bindInteger<V>(ids::kRoundupSecs, E::entryField(&C::roundUpSeconds), E::kIntMin, E::kIntMax),
    };
}

}  // namespace

// The table is all this page needs: loading, checking and storing are left to the base class.
ConnectionValuesPage::ConnectionValuesPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, valueRows()) {}

}  // namespace lm
