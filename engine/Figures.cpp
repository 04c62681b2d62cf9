// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Monitor.h"

namespace lm {

bool Monitor::primeShown() const { return options_.displayMode == 0 && entry().primeEnabled != 0; }

Tenths Monitor::leftFigure() const { return options_.sessionMode != 0 ? currentSession() : currentToday(); }

Tenths Monitor::rightFigure() { return primeShown() ? currentPrime() : currentTotal(); }

Tenths Monitor::minimizedPrimeFigure() {
    // Tested before primeTime is read: the test may fold into it.
    if (!isPrimeNow()) return entry().primeTime;
    return addTenths(entry().primeTime, pendingTime());
}

Tenths Monitor::minimizedFigure() {
    if (options_.iconMode == 1) return leftFigure();
    return primeShown() ? minimizedPrimeFigure() : currentTotal();
}

}  // namespace lm
