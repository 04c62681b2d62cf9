// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace lm {

// Integers in text, read the way the C library's conversions read them but the same in every
// locale: leading white space, one optional sign, then the digits up to the first other
// character, where no digits at all read as 0. Callers choose what happens to a value too
// large for their field.

// The white space those conversions skip: space, tab, line feed, vertical tab, form feed, return.
constexpr bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct SignedDigits {
    bool negative = false;
    std::string_view rest;  // the text after the white space and the sign
};

constexpr SignedDigits skipSpaceAndSign(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    SignedDigits result;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        result.negative = text[i] == '-';
        ++i;
    }
    result.rest = text.substr(i);
    return result;
}

struct DigitsValue {
    static constexpr std::uint64_t kHeldLimit = std::uint64_t{1} << 32;  // beyond every 32-bit field

    std::uint32_t modulo32 = 0;  // the value modulo 2^32, as a 32-bit conversion wraps it
    std::uint64_t held = 0;      // the value, held at kHeldLimit once it is larger
};

// The value of the digits of `base` (2 to 16, either letter case) at the front of text.
constexpr DigitsValue leadingDigitsValue(std::string_view text, unsigned base = 10) {
    DigitsValue value;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
        const auto d = static_cast<std::uint32_t>(digit);
        value.modulo32 = value.modulo32 * base + d;
        value.held = value.held * base + d;
        if (value.held > DigitsValue::kHeldLimit) value.held = DigitsValue::kHeldLimit;
    }
    return value;
}

// A decimal number at the front of text, held within minValue and maxValue (each within the
// 32-bit range) instead of overflowing.
constexpr std::int64_t decimalHeldWithin(std::string_view text, std::int64_t minValue, std::int64_t maxValue) {
    const SignedDigits signedDigits = skipSpaceAndSign(text);
    const auto held = static_cast<std::int64_t>(leadingDigitsValue(signedDigits.rest).held);
    if (signedDigits.negative) return -held < minValue ? minValue : -held;
    return held > maxValue ? maxValue : held;
}

}  // namespace lm
