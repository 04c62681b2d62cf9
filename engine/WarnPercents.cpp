// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WarnPercents.h"

namespace lm {

namespace {

// Converts a set of warning percentages to comma-separated text and back. Writing walks the range
// upward, so the text is ascending without repeats. Reading cuts the text at commas, trims each
// item and adds the ones percentOf accepts, so " 90,5,90" read and written again becomes "5,90".
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number 1..99 written in decimal digits alone; 0 for anything else.
int percentOf(std::string_view item) {
    constexpr std::size_t kMostDigits = 2;
    // Two characters at most keep 100 out and value small; "05" still passes as 5.
    if (item.empty() || item.size() > kMostDigits) return 0;
    int value = 0;
    for (const char c : item) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string warnPercentsText(const WarnPercents& percents) {
    std::string text;
    for (int p = WarnPercents::kLowest; p <= WarnPercents::kHighest; ++p) {
        if (!percents.contains(p)) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(p);
    }
    return text;
}

ReadPercents readWarnPercents(std::string_view text) {
    ReadPercents read;
    // Blank text means no thresholds and is valid. Past this point an empty item is an error:
    // "80," keeps 80 but clears allValid.
    if (trimmed(text).empty()) return read;
    while (true) {
        const std::size_t comma = text.find(',');
        const int percent = percentOf(trimmed(text.substr(0, comma)));
        if (percent >= WarnPercents::kLowest) {
            read.percents.add(percent);
        } else {
            read.allValid = false;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return read;
}

}  // namespace lm
