// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HangUp.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QDBusPendingCall;

namespace lm {

// Ends a network link through the system's network services on the system bus, without
// waiting: NetworkManager deactivates the active connection on the interface
// (GetDeviceByIpIface, then Device.Disconnect); where it cannot (it does not manage the
// interface, or does not run), ModemManager disconnects every bearer of the modem that has the
// interface among its ports (Modem.Simple.Disconnect). The answer names what each one said.
class NetworkHangUp : public QObject, public HangUp {
    Q_OBJECT
public:
    // On the system bus ($DBUS_SYSTEM_BUS_ADDRESS or the system's own), connected at the first
    // hang-up: a program that never hangs up never reaches for it.
    NetworkHangUp();
    explicit NetworkHangUp(QDBusConnection connection);
    ~NetworkHangUp() override;

    void hangUp(const HangUpLine& line, Done done) override;

private:
    struct Request;

    QDBusConnection& bus();
    void askNetworkManager(const std::shared_ptr<Request>& request);
    void askModemManager(const std::shared_ptr<Request>& request);
    void disconnectModem(const std::shared_ptr<Request>& request, const QString& modem);
    // Calls handler(reply) when the call is answered, on this object's thread.
    template <class Handler>
    void whenAnswered(const QDBusPendingCall& call, Handler handler);

    std::optional<QDBusConnection> connection_;
};

}  // namespace lm
