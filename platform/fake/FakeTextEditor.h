#pragma once

#include "platform/TextEditor.h"

#include <string>
#include <vector>

namespace lm {

class FakeTextEditor : public TextEditor {
public:
    bool openFile(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace lm
