// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace lm {

// Turns SIGTERM, SIGINT and SIGHUP into one call on the event loop, through a self-pipe:
// the handler only writes a byte, the loop does the orderly exit. Later signals change nothing.
class SignalExitBridge : public QObject {
public:
    explicit SignalExitBridge(std::function<void()> onFirstSignal, QObject* parent = nullptr);
    ~SignalExitBridge() override;

private:
    void drain();

    std::function<void()> onFirstSignal_;
    QSocketNotifier* notifier_ = nullptr;
    bool fired_ = false;
};

}  // namespace lm
