// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace lm {

// Posts work to run once the window has drawn its first frame, so that what can wait does not
// hold that frame back. A window minimised or hidden before it draws one gets its work at once,
// posted before whatever the minimise or hide posts after it; one that has drawn already, too.
void runAfterFirstFrame(QWidget& window, std::function<void()> work);

}  // namespace lm
