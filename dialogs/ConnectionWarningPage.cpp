#include "dialogs/ConnectionWarningPage.h"

#include "res/ids/ControlIds.h"

namespace lm {

namespace {

using V = EntrySheetValues;
using E = ConnectionPage;
using C = ConnectionEntry;

std::vector<ConnectionPage::Row> warningRows() {
    const std::vector<int> on{ids::kWarnEnable};
    return {
        bindFlag<V>(ids::kWarnEnable, E::entryField(&C::warnEnabled)),
        bindControl<V>(ids::kWarnTotalLabel, on),
        E::timeRow(ids::kWarnTotal, E::entryField(&C::warnTotal), on),
        bindControl<V>(ids::kWarnPrimeLabel, on),
        E::timeRow(ids::kWarnPrime, E::entryField(&C::warnPrime), on),
        bindControl<V>(ids::kWarnTodayLabel, on),
        E::timeRow(ids::kWarnToday, E::entryField(&C::warnToday), on),
        bindControl<V>(ids::kWarnSessionLabel, on),
        E::timeRow(ids::kWarnSession, E::entryField(&C::warnSession), on),
    };
}

}  // namespace

ConnectionWarningPage::ConnectionWarningPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, warningRows()) {}

}  // namespace lm
