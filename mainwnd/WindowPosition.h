// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGuiApplication>
#include <QString>

namespace lm {

// Whether the windowing system tells a program where its windows stand. Wayland does not: Qt
// reports 0,0 there for a window whose place it cannot know.
inline bool windowPositionsReported() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace lm
