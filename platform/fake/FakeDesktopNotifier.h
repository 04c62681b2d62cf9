// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DesktopNotifier.h"

#include <string>
#include <vector>

namespace lm {

// Keeps notifications and withdrawn tags in two separate lists, each in call order; withdrawing a
// tag leaves its notification in sent.
class FakeDesktopNotifier : public DesktopNotifier {
public:
    void notify(const DesktopNotification& notification) override { sent.push_back(notification); }
    void withdraw(const std::string& tag) override { withdrawn.push_back(tag); }
    std::vector<DesktopNotification> sent;
    std::vector<std::string> withdrawn;
};

}  // namespace lm
