#include "history/HistoryRows.h"

#include <array>
#include <cstdio>

namespace lm {

namespace {

constexpr std::size_t kIdDigits = 16;

template <std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, std::uint8_t value) {
    return value < N ? names[value] : names[0];
}

}  // namespace

std::string entryIdText(EntryId id) {
    char text[kIdDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

std::optional<EntryId> parseEntryId(std::string_view text) {
    if (text.size() != kIdDigits) return std::nullopt;
    EntryId id = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        id = id << 4 | digit;
    }
    return id;
}

std::string_view nameOf(SessionEnd value) {
    static constexpr std::array<std::string_view, 7> kNames = {"unknown", "carrier-drop", "stop",     "exit",
                                                               "signal",  "logout",       "recovered"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(SessionMode value) {
    static constexpr std::array<std::string_view, 3> kNames = {"unknown", "automatic", "manual"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(CarrierSource value) {
    static constexpr std::array<std::string_view, 4> kNames = {"unknown", "modem-lines", "uart-register",
                                                               "network-link"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

std::string_view nameOf(ResetKind value) {
    static constexpr std::array<std::string_view, 5> kNames = {"unknown", "by-hand", "daily", "weekly", "monthly"};
    return nameIn(kNames, static_cast<std::uint8_t>(value));
}

}  // namespace lm
