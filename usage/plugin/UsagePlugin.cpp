// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/plugin/UsagePlugin.h"

#include "usage/plugin/ChartsUsageChart.h"
#include "usage/window/UsageWindow.h"

namespace lm {

// Creates a window that owns its new Qt Charts chart; the caller receives the window without a
// parent.
QWidget* UsagePlugin::createWindow(UsageSource& source) {
    return new UsageWindow(source, std::make_unique<ChartsUsageChart>());
}

}  // namespace lm
