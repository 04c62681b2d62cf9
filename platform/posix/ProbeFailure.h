// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace lm {

// Why a probe last failed, as a key of the probe's own (a tuple: the step, the port or name,
// the error), and the text told to the user. The text is made only when the key changes: a
// probe that keeps failing the same way every second costs no allocation.
template <typename Key>
class ProbeFailure {
public:
    // True when the probe now fails for another reason than before, or had worked since: the
    // serial is raised, and the caller sets the new text.
    template <typename... Parts>
    bool changesTo(const Parts&... parts) {
        if (failing_ && key_ == std::tie(parts...)) return false;
        failing_ = true;
        key_ = std::tie(parts...);
        ++serial_;
        return true;
    }
    void clear() {
        if (!failing_) return;
        failing_ = false;
        text.clear();
    }
    std::uint32_t serial() const { return serial_; }

    std::string text;

private:
    bool failing_ = false;
    Key key_{};
    std::uint32_t serial_ = 0;
};

}  // namespace lm
