// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lm {

// Text on its way out: collected, and handed to the sink in pieces of some tens of kilobytes,
// so that a long export neither writes a line at a time nor grows in memory.
class TextOutput {
public:
    // Takes the text; false when it could not be written.
    using Sink = std::function<bool(std::string_view)>;
    explicit TextOutput(Sink sink);

    TextOutput& operator<<(std::string_view text);
    TextOutput& operator<<(char c);
    // Hands on what is left; false when any piece could not be written.
    bool finish();

private:
    void handOnWhenFull();

    Sink sink_;
    std::string buffer_;
    bool failed_ = false;
};

}  // namespace lm
