#include "dialogs/ConnectionValuesPage.h"

#include "res/ids/ControlIds.h"

namespace lm {

namespace {

using V = EntrySheetValues;

std::vector<ConnectionPage::Row> valueRows() {
    return {
        bindText<V>(ids::kTotalTimeValue, &V::totalTime, ConnectionPage::kTimeLength),
        bindText<V>(ids::kTotalTimeReset, &V::totalReset, ConnectionPage::kTimeLength),
        bindText<V>(ids::kPrimeValue, &V::primeTime, ConnectionPage::kTimeLength),
        bindText<V>(ids::kPrimeValueReset, &V::primeReset, ConnectionPage::kTimeLength),
        bindText<V>(ids::kTodayValue, &V::todayTime, ConnectionPage::kTimeLength),
        bindText<V>(ids::kTodayValueReset, &V::todayReset, ConnectionPage::kTimeLength),
        bindText<V>(ids::kSessionValue, &V::sessionTime, ConnectionPage::kTimeLength),
        bindText<V>(ids::kSessionValueReset, &V::sessionReset, ConnectionPage::kTimeLength),
        bindInteger<V>(ids::kCallsValue, &V::totalCalls, 0, ConnectionPage::kIntMax),
        bindInteger<V>(ids::kCallsValueReset, &V::callsReset, -ConnectionPage::kIntMax, ConnectionPage::kIntMax),
        bindInteger<V>(ids::kRoundupSecs, &V::roundUpSeconds, ConnectionPage::kIntMin, ConnectionPage::kIntMax),
    };
}

}  // namespace

ConnectionValuesPage::ConnectionValuesPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, valueRows()) {}

}  // namespace lm
