// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

namespace lm {

// Where the program's plugins are looked for: beside the executable first, then the
// installed plugin folder as seen from it, then the build's plugin folder.
QStringList defaultPluginDirs();

// The root object of the plugin of that name (without the platform's prefix and suffix:
// "linkmeter_sound") from the first of the folders that has one; null when none does. The
// plugin is never unloaded: what it made runs its code until it goes.
QObject* loadPlugin(const QStringList& dirs, const char* name);

}  // namespace lm
