#include "dialogs/ConnectionWarningPage.h"

#include "res/ids/ControlIds.h"

namespace lm {

namespace {

using V = EntrySheetValues;

std::vector<ConnectionPage::Row> warningRows() {
    const std::vector<int> on{ids::kWarnEnable};
    return {
        bindFlag<V>(ids::kWarnEnable, &V::warnEnabled),
        bindControl<V>(ids::kWarnTotalLabel, on),
        bindText<V>(ids::kWarnTotal, &V::warnTotal, ConnectionPage::kTimeLength, on),
        bindControl<V>(ids::kWarnPrimeLabel, on),
        bindText<V>(ids::kWarnPrime, &V::warnPrime, ConnectionPage::kTimeLength, on),
        bindControl<V>(ids::kWarnTodayLabel, on),
        bindText<V>(ids::kWarnToday, &V::warnToday, ConnectionPage::kTimeLength, on),
        bindControl<V>(ids::kWarnSessionLabel, on),
        bindText<V>(ids::kWarnSession, &V::warnSession, ConnectionPage::kTimeLength, on),
    };
}

}  // namespace

ConnectionWarningPage::ConnectionWarningPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, warningRows()) {}

}  // namespace lm
