// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MonitorView.h"

namespace lm {

// A view that shows nothing: the engine's own until the window is attached, and a benchmark's.
class DetachedView : public MonitorView {
public:
    void showTime(int) override {}
    void showCalls() override {}
    void setCarrierLamp(int) override {}
    void updatePrimeLamp() override {}
    void updateMinimizedIcon() override {}
    bool isMinimized() const override { return false; }
    void setStartCaption(StartCaption) override {}
    void lockEntryControls(bool) override {}
    void minimize() override {}
    void requestExit() override {}
    void launch() override {}
    void captureClipboard() override {}
    bool restartTickTimer() override { return true; }
    void killTickTimer() override {}
    void startDeferredTimer() override {}
    void killDeferredTimer() override {}
};

}  // namespace lm
