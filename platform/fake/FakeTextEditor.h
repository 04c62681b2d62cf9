// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TextEditor.h"

#include <string>
#include <vector>

namespace lm {

class FakeTextEditor : public TextEditor {
public:
    bool openFile(const std::string& path) override {
        opened.push_back(path);
        return starts;
    }
    std::vector<std::string> opened;
    bool starts = true;  // false: as on a desktop where no editor can be started
};

}  // namespace lm
