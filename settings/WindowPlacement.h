// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lm {

// Where the main window stood at save time.
struct WindowPlacement {
    bool minimized = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace lm
