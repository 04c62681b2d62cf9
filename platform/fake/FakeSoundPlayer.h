// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SoundPlayer.h"

#include <string>
#include <vector>

namespace lm {

// Plays nothing and keeps each requested file name in call order, repeats and empty names
// included.
class FakeSoundPlayer : public SoundPlayer {
public:
    void play(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;
};

}  // namespace lm
