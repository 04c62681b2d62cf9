// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QString>

namespace lm {

// A session bus is announced by its address or by the socket at its usual place. Where there
// is neither, nothing on the bus is tried: the attempt alone starts Qt's D-Bus thread and
// library, and could have a bus launched for an X display.
inline bool sessionBusAnnounced() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace lm
