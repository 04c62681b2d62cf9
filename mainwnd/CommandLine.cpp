#include "CommandLine.h"

#include <limits>

namespace lm {

CommandLine parseCommandLine(std::string_view text) {
    CommandLine result;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == 'L' || text[i] == 'l')) {
        result.launch = true;
        ++i;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    result.entryNumber = static_cast<std::int32_t>(negative ? -value : value);
    return result;
}

}  // namespace lm
