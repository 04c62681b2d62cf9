// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProfileText.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace lm {

namespace {

// Reads numbers from profile text and holds the byte-wise rules for trimming, comparing, quoting
// and cutting values. The integer readings go through signedValueOf, which splits off the sign,
// picks the base and reads the digits. They differ in the last step: convert wraps the number into
// 32 bits, profileIntClamped brings it to the nearer bound. Nothing here keeps state between
// calls, and letter case is folded for A to Z only.
constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr unsigned kOctal = 8;
constexpr unsigned kBinary = 2;

// The length of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// A sequence that the end of text cuts short makes the whole text invalid; that check comes first,
// so text[i + k] stays in range.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Expects text with its sign already removed. "0x1F" gives 16, while "0X1F" gives 10, so its
// digits end at the X and it reads as 0.
unsigned prefixBase(std::string_view text) {
    if (text.size() < 2 || text[0] != '0') return kDecimal;
    switch (text[1]) {
    case 'x': return kHexadecimal;
    case 'o': return kOctal;
    case 'b': return kBinary;
    default: return kDecimal;
    }
}

// The sign stays apart from the digits so that each caller can apply it at its own width, 32 bits
// wrapping or 64 bits.
struct SignedValue {
    bool negative = false;
    DigitsValue magnitude;
};

// The sign and the value of the digits after it, read past a "0x", "0o" or "0b" where
// prefixes are allowed.
SignedValue signedValueOf(std::string_view text, bool allowPrefixes) {
    SignedDigits number = skipSpaceAndSign(text);
    unsigned base = kDecimal;
    if (allowPrefixes) {
        base = prefixBase(number.rest);
        // Without this the digits would end at the prefix letter and "0x1F" would read as 0.
        if (base != kDecimal) number.rest.remove_prefix(2);
    }
    return {number.negative, leadingDigitsValue(number.rest, base)};
}

std::int32_t convert(std::string_view text, bool allowPrefixes) {
    const SignedValue number = signedValueOf(text, allowPrefixes);
    std::uint32_t magnitude = number.magnitude.modulo32;
    // Negating as unsigned wraps instead of overflowing: "-1" becomes 0xFFFFFFFF, which the cast
    // turns into -1.
    if (number.negative) magnitude = 0u - magnitude;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace

bool isProfileBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isProfileBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

// Text in a matching pair of quotes gets a second pair, because the reader strips one. A lone
// quote character or a mismatched pair goes out as it is.
std::string valueReadingAs(std::string_view text) {
    const bool quoted =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    if (!quoted && trimBlanks(text) == text) return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

std::string_view prefixOfCharacters(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // text[cut] is the first byte dropped; while it is a continuation byte, the cut lies inside a
    // character. With "a" followed by C3 A9 and maxBytes 2, cut moves from 2 to 1 and only "a" is
    // left.
    if (isValidUtf8(text)) {
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    return text.substr(0, cut);
}

std::int32_t decimalValue(std::string_view text) { return convert(text, false); }

// lowest must not exceed highest, as std::clamp requires. The sign is applied in 64 bits before
// clamping, so "-5" within 0 .. 32 gives 0.
std::int32_t profileIntClamped(std::string_view text, std::int32_t lowest, std::int32_t highest) {
    const SignedValue number = signedValueOf(text, true);
    const auto held = static_cast<std::int64_t>(number.magnitude.held);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(number.negative ? -held : held, lowest, highest));
}

std::int32_t profileIntValue(std::string_view text) { return convert(text, true); }

}  // namespace lm
