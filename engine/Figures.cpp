#include "Monitor.h"

namespace lm {

bool Monitor::primeShown() const { return options_.displayMode == 0 && entry().primeEnable != 0; }

Tenths Monitor::leftFigure() const { return options_.sessionMode != 0 ? currentSession() : currentToday(); }

Tenths Monitor::rightFigure() { return primeShown() ? currentPrime() : currentTotal(); }

Tenths Monitor::minimizedPrimeFigure() {
    // Tested before primeData is read: the test may fold into it.
    if (!isPrimeNow()) return entry().primeData;
    return static_cast<Tenths>(static_cast<std::uint32_t>(entry().primeData) +
                               static_cast<std::uint32_t>(pendingTime()));
}

Tenths Monitor::minimizedFigure() {
    if (options_.iconMode == 1) return leftFigure();
    return primeShown() ? minimizedPrimeFigure() : currentTotal();
}

}  // namespace lm
