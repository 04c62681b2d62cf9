// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MonitorView.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// A window that records what the engine asked of it. `events` keeps the order of the calls
// that matter to the session logic; the counters and last values answer the simple questions.
class FakeMonitorView : public MonitorView {
public:
    void showTime(int box) override {
        if (box == 0 || box == 1) ++showTimeCount[static_cast<std::size_t>(box)];
        events.push_back(box == 0 ? "showTime0" : "showTime1");
        if (onShowTime) onShowTime(box);
    }
    void showCalls() override {
        ++showCallsCount;
        events.push_back("showCalls");
    }
    void setCarrierLamp(int bitmapId) override {
        lamp = bitmapId;
        ++lampCount;
    }
    void updatePrimeLamp() override {
        ++primeLampCount;
        if (onUpdatePrimeLamp) onUpdatePrimeLamp();
    }
    void updateMinimizedIcon() override {
        ++minimizedIconCount;
        if (onUpdateMinimizedIcon) onUpdateMinimizedIcon();
    }
    bool isMinimized() const override { return minimized; }
    void setStartCaption(StartCaption value) override {
        caption = value;
        events.push_back(value == StartCaption::Start  ? "caption:Start"
                         : value == StartCaption::Stop ? "caption:Stop"
                                                       : "caption:Auto");
    }
    void lockEntryControls(bool value) override {
        locked = value;
        events.push_back(value ? "lock" : "unlock");
    }
    void minimize() override {
        ++minimizeCount;
        events.push_back("minimize");
    }
    void requestExit() override {
        ++exitRequests;
        events.push_back("requestExit");
    }
    void launch() override {
        ++launchCount;
        events.push_back("launch");
    }
    void captureClipboard() override { ++clipboardCount; }
    bool restartTickTimer() override {
        ++tickRestarts;
        events.push_back("restartTickTimer");
        return tickTimerCanBeSet;
    }
    void killTickTimer() override {
        ++tickKills;
        events.push_back("killTickTimer");
    }
    void startDeferredTimer() override {
        ++deferredStarts;
        events.push_back("startDeferredTimer");
    }
    void killDeferredTimer() override {
        ++deferredKills;
        events.push_back("killDeferredTimer");
    }

    int count(std::string_view event) const {
        int n = 0;
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
    void clear() {
        events.clear();
        showTimeCount = {};
        showCallsCount = 0;
    }

    // Inputs the test sets.
    bool minimized = false;
    bool tickTimerCanBeSet = true;
    // What the real window does when it draws a figure (read the counters, pick the colours).
    std::function<void(int box)> onShowTime;
    std::function<void()> onUpdatePrimeLamp;
    std::function<void()> onUpdateMinimizedIcon;

    // What the engine did.
    std::vector<std::string_view> events;  // literals: recording allocates nothing once reserved
    std::array<int, 2> showTimeCount{};
    int showCallsCount = 0;
    int lamp = 0;
    int lampCount = 0;
    int primeLampCount = 0;
    int minimizedIconCount = 0;
    StartCaption caption = StartCaption::Start;
    bool locked = false;
    int minimizeCount = 0;
    int exitRequests = 0;
    int launchCount = 0;
    int clipboardCount = 0;
    int tickRestarts = 0;
    int tickKills = 0;
    int deferredStarts = 0;
    int deferredKills = 0;
};

}  // namespace lm
