// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// The early thresholds of an entry: percentages of each of its limits, 1 to 99, each at most
// once. Held as bits, so that they are in order and without repeats whatever was typed.
class WarnPercents {
public:
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 99;

    bool empty() const { return bits_[0] == 0 && bits_[1] == 0; }
    bool contains(int percent) const {
        return percent >= kLowest && percent <= kHighest && ((bits_[word(percent)] >> bit(percent)) & 1U) != 0;
    }
    // A percentage outside 1..99 is left out.
    void add(int percent) {
        if (percent >= kLowest && percent <= kHighest) bits_[word(percent)] |= std::uint64_t{1} << bit(percent);
    }

    bool operator==(const WarnPercents&) const = default;

private:
    static constexpr int kBitsPerWord = 64;
    static std::size_t word(int percent) { return static_cast<std::size_t>(percent / kBitsPerWord); }
    static unsigned bit(int percent) { return static_cast<unsigned>(percent % kBitsPerWord); }

    std::uint64_t bits_[2] = {0, 0};
};

// As the key WarnPercents holds them: ascending, separated by commas ("80,90"); empty for none.
std::string warnPercentsText(const WarnPercents& percents);

// What a text makes of the thresholds: the whole numbers 1 to 99 in it, separated by commas
// (blanks around them allowed), and whether every item was one. An item that is not is left
// out, so that a file edited by hand keeps the thresholds it spells correctly.
struct ReadPercents {
    WarnPercents percents;
    bool allValid = true;
};
ReadPercents readWarnPercents(std::string_view text);

}  // namespace lm
