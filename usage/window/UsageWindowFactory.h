// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtPlugin>

class QWidget;

namespace lm {

class UsageSource;

// What the usage plugin offers the program: the usage window, kept out of the executable with
// Qt Charts, so that the main window starts and ticks without loading either.
class UsageWindowFactory {
public:
    virtual ~UsageWindowFactory() = default;
    // A new top-level window over the source, which must outlive it; shown by the caller.
    virtual QWidget* createWindow(UsageSource& source) = 0;
};

}  // namespace lm

#define LM_USAGE_WINDOW_FACTORY_IID "org.linkmeter.UsageWindowFactory/1"
Q_DECLARE_INTERFACE(lm::UsageWindowFactory, LM_USAGE_WINDOW_FACTORY_IID)
