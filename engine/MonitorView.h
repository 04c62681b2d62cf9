// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ids/ControlIds.h"

namespace lm {

inline constexpr int kTickPeriodMs = 980;
inline constexpr int kDeferredDelayMs = 500;

enum class StartCaption { Start, Stop, Auto };

// What the engine asks of the main window. The engine never sees a widget.
class MonitorView {
public:
    virtual ~MonitorView() = default;

    virtual void showTime(int box) = 0;  // 0 = session or today, 1 = total or prime
    virtual void showCalls() = 0;
    virtual void setCarrierLamp(int bitmapId) = 0;
    virtual void updatePrimeLamp() = 0;
    virtual void updateMinimizedIcon() = 0;
    virtual bool isMinimized() const = 0;
    virtual void setStartCaption(StartCaption caption) = 0;
    // Entries list, Edit and Configure: locked while detection is armed or a session runs.
    virtual void lockEntryControls(bool locked) = 0;
    virtual void minimize() = 0;     // posted, so it happens after the current handler
    virtual void requestExit() = 0;  // the program exit runs after the current tick
    virtual void launch() = 0;
    virtual void captureClipboard() = 0;
    // The tick timer, killed and set again; false when it could not be set.
    virtual bool restartTickTimer() = 0;
    virtual void killTickTimer() = 0;
    virtual void startDeferredTimer() = 0;
    virtual void killDeferredTimer() = 0;
};

}  // namespace lm
