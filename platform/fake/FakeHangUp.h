// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HangUp.h"

#include <string>
#include <vector>

namespace lm {

// Ends nothing: keeps each request and answers with the failure scripted for it (none: taken).
class FakeHangUp : public HangUp {
public:
    void hangUp(const HangUpLine& line, Done done) override {
        lines.push_back(line);
        done(failure);
    }

    std::string failure;
    std::vector<HangUpLine> lines;
};

}  // namespace lm
