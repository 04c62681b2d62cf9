// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/plugins/PluginLoader.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace lm {

class UsageSource;
class UsageWindowFactory;

// Opens the usage window through the usage plugin, which is loaded the first time the window
// is asked for: until then the program has not loaded Qt Charts. One window at a time: asked
// again, it raises the one that is open.
class UsageWindowOpener {
public:
    explicit UsageWindowOpener(UsageSource& source, QStringList pluginDirs = defaultPluginDirs());
    ~UsageWindowOpener();
    UsageWindowOpener(const UsageWindowOpener&) = delete;
    UsageWindowOpener& operator=(const UsageWindowOpener&) = delete;

    // Shows the window; false when the plugin cannot be opened (it, or Qt Charts, is missing).
    bool open();
    // The window while it is open, else null.
    QWidget* window() const { return window_; }
    bool pluginLoaded() const { return factory_ != nullptr; }

private:
    UsageSource& source_;
    QStringList pluginDirs_;
    UsageWindowFactory* factory_ = nullptr;
    bool tried_ = false;
    QPointer<QWidget> window_;
};

// Why the window did not open, for the user.
QString usagePluginMissingText();

}  // namespace lm
