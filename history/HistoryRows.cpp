// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryRows.h"

#include <array>

namespace lm {

namespace {

// Turns the stored enum values of history rows into the fixed words the exports write. Each nameOf
// overload holds a table indexed by the enum's number, and nameIn does the bounds check, so a
// number past the table's end gives "unknown" from slot 0.
template <std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, std::uint8_t value) {
    return value < N ? names[value] : names[0];
}

}  // namespace

std::string_view nameOf(SessionEnding value) {
    // Positions must match the enum's numbers: Logout is 5, and slot 5 holds "logout".
    static constexpr std::array<std::string_view, 7> kNames = {
        "unknown", "carrier-drop", "stop", "exit", "signal", "logout", "recovered"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(SessionMode value) {
    static constexpr std::array<std::string_view, 3> kNames = {"unknown", "automatic", "manual"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(CarrierSource value) {
    static constexpr std::array<std::string_view, 4> kNames = {
        "unknown", "modem-lines", "uart-register", "network-link"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(ResetKind value) {
    static constexpr std::array<std::string_view, 5> kNames = {"unknown", "by-hand", "daily", "weekly", "monthly"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

}  // namespace lm
