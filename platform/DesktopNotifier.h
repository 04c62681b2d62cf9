// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lm {

enum class NotificationUrgency : std::uint8_t { Low = 0, Normal = 1, Critical = 2 };

// A picture for the message: 8-bit RGBA, row after row, no padding.
struct NotificationImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// A button of a message: the key it answers with, and its caption.
struct NotificationAction {
    std::string key;
    std::string label;

    bool operator==(const NotificationAction&) const = default;
};

// One message for the desktop; texts are UTF-8. The picture is drawn only for a message that
// is really sent: drawing it is most of a message's cost.
struct DesktopNotification {
    std::string summary;
    std::string body;
    NotificationUrgency urgency = NotificationUrgency::Normal;
    std::function<NotificationImage()> image;
    // Buttons, where the desktop shows them (not every desktop does: what they offer must be
    // offered elsewhere too); onAction is called with the key of the one chosen.
    std::vector<NotificationAction> actions = {};
    std::function<void(const std::string& key)> onAction = {};
    // A message with the tag of one sent before takes its place; empty: a message of its own.
    std::string tag = {};
};

// The desktop's notification service: a message shown outside the window that never waits for
// the user and never stops the timing. Where the desktop has none, it shows nothing.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    virtual void notify(const DesktopNotification& notification) = 0;
    // Takes back the message last sent with this tag, where it is still shown.
    virtual void withdraw(const std::string& tag) = 0;
};

}  // namespace lm
