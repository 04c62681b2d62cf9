#pragma once

#include "platform/DesktopNotifier.h"

#include <vector>

namespace lm {

class FakeDesktopNotifier : public DesktopNotifier {
public:
    void notify(const DesktopNotification& notification) override { sent.push_back(notification); }
    std::vector<DesktopNotification> sent;
};

}  // namespace lm
