#include "StartPage.h"

#include "ControlIds.h"

namespace lm {
namespace {

using S = Options;

ConfigRows startRows() {
    return {
        bindFlag<S>(ids::kStartMinimized, &S::minimized),
        bindFlag<S>(ids::kMinimizedOnlyWithParameter, &S::cmdLineMin, {ids::kStartMinimized}),
        bindFlag<S>(ids::kExitOnCarrierDrop, &S::cdExit),
        bindFlag<S>(ids::kExitOnlyWithParameter, &S::cmdLineExit, {ids::kExitOnCarrierDrop}),
        bindFlag<S>(ids::kShowSummary, &S::showSummary, {ids::kExitOnCarrierDrop}),
        bindFlag<S>(ids::kMinimizeOnStart, &S::minOnStart),
        bindFlag<S>(ids::kStartOnLaunch, &S::startOnLaunch),
    };
}

}  // namespace

StartPage::StartPage(PropertySheet& sheet, ConfigContext& context)
    : ConfigPage(sheet, templateOrEmpty(ids::kConfigStartPage), context, startRows(),
                 {ids::kMinimizedOnlyWithParameter, ids::kExitOnlyWithParameter, ids::kShowSummary}) {}

}  // namespace lm
