#include "Monitor.h"

#include "LocalClock.h"

namespace lm {

void Monitor::updateClock() {
    const std::tm now = services_.clock.now();
    state_.weekday = static_cast<std::int16_t>(now.tm_wday);
    state_.timeOfDay = ((now.tm_hour * 60 + now.tm_min) * 60 + now.tm_sec) * 10;
}

}  // namespace lm
