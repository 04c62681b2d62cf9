// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usage/window/UsageWindowFactory.h"

#include <QObject>

namespace lm {

// The plugin's root object: usage windows with their charts on Qt Charts.
class UsagePlugin : public QObject, public UsageWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LM_USAGE_WINDOW_FACTORY_IID)
    Q_INTERFACES(lm::UsageWindowFactory)
public:
    QWidget* createWindow(UsageSource& source) override;
};

}  // namespace lm
