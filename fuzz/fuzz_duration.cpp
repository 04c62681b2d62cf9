// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes parse as a duration; a formatted duration reads back as itself, rounded to the
// nearest second with halves away from zero.
#include "engine/Duration.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::int64_t kRoundTripLimit = 32768LL * 3600 * 10;  // 32768 hours in tenths

void check(bool condition) {
    if (!condition) std::abort();
}

std::int64_t roundedToTheSecond(std::int64_t tenths) {
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    const std::int64_t rounded = (magnitude + 5) / 10 * 10;
    return tenths < 0 ? -rounded : rounded;
}

void checkRoundTrip(lm::Tenths tenths) {
    const std::int64_t wide = tenths;
    if (wide <= -kRoundTripLimit || wide >= kRoundTripLimit) return;
    check(lm::parseDuration(lm::formatDuration(tenths)) == roundedToTheSecond(wide));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lm::Tenths parsed = lm::parseDuration(text);
    // A parsed value is whole seconds (or the saturated limit), so it survives a second trip.
    check(lm::parseDuration(lm::formatDuration(parsed)) == parsed);

    if (size >= sizeof(std::int32_t)) {
        std::int32_t tenths = 0;
        std::memcpy(&tenths, data, sizeof tenths);
        checkRoundTrip(tenths);
    }
    // The text's own value moved by up to nine tenths either way: every rounding case near
    // the values the text reaches, halves included.
    if (size > 0) {
        const std::int64_t nudged = static_cast<std::int64_t>(parsed) + data[size - 1] % 19 - 9;
        if (nudged >= INT32_MIN && nudged <= INT32_MAX) checkRoundTrip(static_cast<lm::Tenths>(nudged));
    }
    return 0;
}
