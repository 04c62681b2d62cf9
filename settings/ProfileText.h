// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// Text rules shared by the profile file and the settings on top of it.

bool isProfileBlank(char c);
// Without the blanks and tabs at both ends.
std::string_view trimBlanks(std::string_view text);
std::string asciiLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The C library's decimal conversion: leading white space, one optional sign, the digits up to
// the first non-digit, 0 when there are none. Too many digits wrap modulo 2^32.
std::int32_t decimalValue(std::string_view text);
// The profile-integer reading of a value: like decimalValue, and the prefixes "0x", "0o" and
// "0b" (lower case only) select hexadecimal, octal and binary digits.
std::int32_t profileIntValue(std::string_view text);

// The value profileIntValue reads from text, without its wrap: brought into lowest .. highest
// by the number the text spells, however many digits it has.
std::int32_t profileIntClamped(std::string_view text, std::int32_t lowest, std::int32_t highest);

// What to write as a value so that reading it gives text back: in double quotes when the reader
// would drop its outer blanks or the pair of quotes around it.
std::string valueReadingAs(std::string_view text);

// At most maxBytes of text. Text that is valid UTF-8 is cut before a character that would not
// fit whole; other text (Latin-1, say) is cut at the byte.
std::string_view prefixOfCharacters(std::string_view text, std::size_t maxBytes);

}  // namespace lm
