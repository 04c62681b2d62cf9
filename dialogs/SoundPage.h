// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ConfigPage.h"

#include <string>

namespace lm {

// "Sound": the warning, start and stop sounds, each with a file chooser and a Test button, and
// how often the warning repeats.
class SoundPage : public ConfigPage {
public:
    SoundPage(PropertySheet& sheet, ConfigContext& context);

private:
    struct Block {
        int browse;
        int test;
        int field;
        std::string Options::*name;
        const char* caption;  // of the block's file chooser
    };
    void chooseSound(const Block& block);
    void testSound(const Block& block);
};

}  // namespace lm
