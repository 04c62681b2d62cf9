// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/opener/UsageWindowOpener.h"

#include "usage/window/UsageWindowFactory.h"

#include <utility>

namespace lm {

namespace {

// The loader adds the platform's prefix and suffix (liblinkmeter_usage.so).
constexpr const char* kPluginName = "linkmeter_usage";

}  // namespace

UsageWindowOpener::UsageWindowOpener(UsageSource& source, QStringList pluginDirs)
    : source_(source), pluginDirs_(std::move(pluginDirs)) {}

UsageWindowOpener::~UsageWindowOpener() { delete window_.data(); }

bool UsageWindowOpener::open() {
    if (!window_) {
        // One try: a missing plugin stays missing for the rest of the run.
        if (!tried_) {
            tried_ = true;
            factory_ = qobject_cast<UsageWindowFactory*>(loadPlugin(pluginDirs_, kPluginName));
        }
        if (!factory_) return false;
        window_ = factory_->createWindow(source_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    window_->show();
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
    return true;
}

QString usagePluginMissingText() {
    return QStringLiteral(
        "The usage window cannot be opened: its plugin, liblinkmeter_usage.so, or Qt Charts "
        "(libqt6charts6) is missing.");
}

}  // namespace lm
