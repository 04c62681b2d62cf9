#pragma once

#include "HelpViewer.h"

#include <string>
#include <vector>

namespace lm {

class RecordingHelpViewer : public HelpViewer {
public:
    bool show(const std::string& keyword) override {
        keywords.push_back(keyword);
        return true;
    }
    std::vector<std::string> keywords;
};

}  // namespace lm
