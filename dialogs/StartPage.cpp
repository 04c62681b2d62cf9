// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StartPage.h"

#include "res/ids/ControlIds.h"

namespace lm {
namespace {

using S = Options;

// Pairs the start and exit check boxes with their option flags; the page adds no behaviour to its
// base class. Three rows name the check box they belong to in braces.
ConfigRows startRows() {
    return {
        bindFlag<S>(ids::kStartMinimized, &S::startMinimized),
        bindFlag<S>(ids::kMinimizedOnlyWithParameter, &S::minimizeOnlyForCommandLine, {ids::kStartMinimized}),
        bindFlag<S>(ids::kExitOnCarrierDrop, &S::exitOnCarrierDrop),
        bindFlag<S>(ids::kExitOnlyWithParameter, &S::exitOnlyForCommandLine, {ids::kExitOnCarrierDrop}),
        bindFlag<S>(ids::kShowSummary, &S::showSummary, {ids::kExitOnCarrierDrop}),
        bindFlag<S>(ids::kMinimizeOnStart, &S::minimizeOnStart),
        bindFlag<S>(ids::kStartOnLaunch, &S::startOnLaunch),
    };
}

}  // namespace

// The id list repeats the three rows that have an id in braces in startRows, so the two change
// together.
StartPage::StartPage(PropertySheet& sheet, ConfigContext& context)
    : ConfigPage(sheet, templateOrEmpty(ids::kConfigStartPage), context, startRows(),
                 {ids::kMinimizedOnlyWithParameter, ids::kExitOnlyWithParameter, ids::kShowSummary}) {}

}  // namespace lm
