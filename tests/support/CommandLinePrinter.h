// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>

namespace lm::test {

// A command line as test listings show it: quoted, cut after a few characters, odd bytes escaped.
inline void printCommandLine(const std::string& text, std::ostream* os) {
    constexpr std::size_t kShown = 24;
    *os << '"';
    for (const char ch : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte > 0x7E) {
            *os << "\\x" << std::hex << int{byte} << std::dec;
        } else {
            *os << ch;
        }
    }
    *os << (text.size() > kShown ? "...\"" : "\"");
}

// A test name from a command line: its letters and digits, after the case number.
inline std::string commandLineCaseName(std::size_t index, const std::string& text) {
    std::string name = "Case" + std::to_string(index) + "_";
    for (char c : text.substr(0, 12)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

}  // namespace lm::test
