// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace lm {

// The usage window across copies of the program: the first copy owns the desktop id as its name
// on the session bus and offers ShowUsage there, so that `linkmeter --usage` shows the window of
// the copy that runs instead of opening a second one.
inline constexpr const char* kUsageBusInterface = "io.github.linkmeter.linkmeter.Usage";
// The object path of a bus name: "/io/github/linkmeter/linkmeter".
QString busPathOf(const QString& busName);

// Asks for busName and offers ShowUsage there, which calls show; the service lives as long as
// owner. The name stays with the copy that had it first. False when there is no session bus.
bool offerShowUsage(const QString& busName, std::function<void()> show, QObject* owner);

// Asks the owner of busName to show its usage window, and waits for the answer at most
// timeoutMs; false when nobody answered in time (there is no such copy, or no bus).
bool askToShowUsage(const QString& busName, int timeoutMs);

}  // namespace lm
