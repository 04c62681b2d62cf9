// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/DownloadEstimate.h"

#include "engine/Duration.h"
#include "platform/NumberText.h"

#include <limits>

namespace lm {
namespace {

constexpr std::int64_t kKilo = 1024;
constexpr std::int64_t kMega = 1048576;
constexpr std::int32_t kBytesPerRateUnit = 1000;
constexpr const char* kCantCalc = "Can't Calc";

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool fitsInt32(std::int64_t value) { return value >= kInt32Min && value <= kInt32Max; }

// The decimal conversion, or nothing once the digits leave the 32-bit range.
std::optional<std::int64_t> readNumber(std::string_view text) {
    const SignedDigits signedDigits = skipSpaceAndSign(text);
    const auto held = static_cast<std::int64_t>(leadingDigitsValue(signedDigits.rest).held);
    const std::int64_t value = signedDigits.negative ? -held : held;
    if (!fitsInt32(value)) return std::nullopt;
    return value;
}

// The first position of letter, upper-cased, when it is not the first character.
std::size_t unitAt(std::string_view text, char letter) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upper(text[i]) == letter) return i == 0 ? std::string_view::npos : i;
    }
    return std::string_view::npos;
}

// A duration text as shown, without the space that stands before hours below 100.
std::string shownDuration(std::int64_t tenths) {
    std::string text = formatDuration(static_cast<Tenths>(tenths));
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

std::optional<std::int32_t> downloadSize(std::string_view text) {
    std::int64_t multiplier = 1;
    if (const std::size_t k = unitAt(text, 'K'); k != std::string_view::npos) {
        multiplier = kKilo;
        text = text.substr(0, k);
    } else if (const std::size_t m = unitAt(text, 'M'); m != std::string_view::npos) {
        multiplier = kMega;
        text = text.substr(0, m);
    }
    const std::optional<std::int64_t> number = readNumber(text);
    if (!number) return std::nullopt;
    const std::int64_t bytes = *number * multiplier;
    if (!fitsInt32(bytes)) return std::nullopt;
    return static_cast<std::int32_t>(bytes);
}

std::string rateText(std::int64_t bytesPerSecond) {
    // A negative rate (a negative size typed) shows its sign before the magnitude's digits.
    const std::int64_t magnitude = bytesPerSecond < 0 ? -bytesPerSecond : bytesPerSecond;
    std::string text = bytesPerSecond < 0 ? "-" : "";
    text += std::to_string(magnitude / kBytesPerRateUnit);
    text += '.';
    text += static_cast<char>('0' + magnitude % kBytesPerRateUnit / 100);
    return text;
}

DownloadEstimate estimateDownload(std::string_view portion, std::string_view total, std::string_view time,
                                  Tenths startedAt) {
    const std::optional<std::int32_t> p = downloadSize(portion);
    const std::optional<std::int32_t> t = downloadSize(total);
    const Tenths elapsed = parseDuration(time);
    // parseDuration saturates a time beyond the 32-bit range at the largest magnitude, which no
    // whole number of seconds gives.
    const bool timeOutOfRange = elapsed == kInt32Max || elapsed == -kInt32Max;
    const std::int64_t seconds = elapsed / kTenthsPerSecond;
    if (!p || !t || *p == 0 || *t == 0 || elapsed == 0 || seconds == 0 || timeOutOfRange) {
        return {kCantCalc, kCantCalc, kCantCalc};
    }

    DownloadEstimate result;
    result.rate = rateText(static_cast<std::int64_t>(*p) / seconds);
    // The ratio is taken first, on whole numbers, as the estimate has always been worked out.
    const std::int64_t estimate = static_cast<std::int64_t>(*t) / *p * elapsed;
    if (!fitsInt32(estimate)) {
        result.estimate = result.finish = kCantCalc;
        return result;
    }
    result.estimate = shownDuration(estimate);
    const std::int64_t finish = static_cast<std::int64_t>(startedAt) + estimate;
    result.finish = fitsInt32(finish) ? shownDuration(finish) : kCantCalc;
    return result;
}

}  // namespace lm
