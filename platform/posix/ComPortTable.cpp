// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/ComPortTable.h"

#include "platform/FirstLine.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace lm {

namespace {

// Builds the table of serial port base addresses from sysfs attributes and looks bases up by
// index. Reading starts from the default bases and replaces an entry only when its attribute holds
// a usable hexadecimal address, so a missing or malformed attribute leaves that port's default
// standing.
constexpr unsigned long kMaxIoAddress = 0xFFFF;
constexpr std::size_t kAttributeBuffer = 32;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The sysfs attribute is hexadecimal text such as "0x3F8". A port without an I/O address
// (0, or text that is no number) is no usable answer.
std::optional<std::uint16_t> readBase(const std::string& path) {
    const FirstLine<kAttributeBuffer> line = readFirstLine<kAttributeBuffer>(path.c_str());
    std::string_view digits = line.value();
    // For blank text the search gives npos; min() turns that into the whole length, as
    // remove_prefix() must not pass the end.
    digits.remove_prefix(std::min(digits.size(), digits.find_first_not_of(" \t")));
    digits = digits.substr(0, digits.find_first_of(" \t\r"));
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    if (digits.empty()) return std::nullopt;
    unsigned long value = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned long>(digit);
        // Checked after each digit, so value cannot overflow: "3F8" runs 3, 63, 1016, while
        // "10000" reaches 65536 at its fifth digit and is refused.
        if (value > kMaxIoAddress) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

ComPortTable ComPortTable::read(const std::string& ttyClassDir) {
    std::array<std::uint16_t, kComPorts> bases = kDefaultBases;
    for (int i = 0; i < kComPorts; ++i) {
        const std::string path = ttyClassDir + "/ttyS" + std::to_string(i) + "/port";
        if (const auto base = readBase(path)) bases[static_cast<std::size_t>(i)] = *base;
    }
    return ComPortTable(bases);
}

std::uint16_t ComPortTable::base(int portIndex) const {
    // modemStatusAddress() still adds its offset to this 0 and gives 6, so callers check the index
    // first.
    if (portIndex < 0 || portIndex >= kComPorts) return 0;
    return bases_[static_cast<std::size_t>(portIndex)];
}

}  // namespace lm
