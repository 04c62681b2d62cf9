// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lm {

// Plays a wave file asynchronously; a missing or unplayable file plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& file) = 0;
};

}  // namespace lm
