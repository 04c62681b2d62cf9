// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HelpViewer.h"

#include <string>
#include <vector>

namespace lm {

class RecordingHelpViewer : public HelpViewer {
public:
    bool show(const std::string& keyword) override {
        keywords.push_back(keyword);
        return opens;
    }
    std::string pagePath() const override { return page; }

    std::vector<std::string> keywords;
    bool opens = true;  // false: as on a desktop without a browser opener
    std::string page = "/opt/linkmeter/linkmeter.html";
};

}  // namespace lm
