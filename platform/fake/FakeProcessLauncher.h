// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ProcessLauncher.h"

#include <map>
#include <string>
#include <vector>

namespace lm {

// Starts nothing: keeps each request and answers with the result scripted for its program.
class FakeProcessLauncher : public ProcessLauncher {
public:
    int start(const LaunchRequest& request) override {
        started.push_back(request);
        const auto scripted = results.find(request.program);
        return scripted == results.end() ? launch_result::kStarted : scripted->second;
    }

    std::map<std::string, int> results;  // program -> result; any other program starts
    std::vector<LaunchRequest> started;
};

}  // namespace lm
