// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/NetworkHangUp.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace lm {

namespace {

// Ends a link by a chain of asynchronous D-Bus calls, each started by the reply to the one before.
// hangUp checks the interface name and the bus, then askNetworkManager looks up the device and
// disconnects it; an error at either step leads to askModemManager, which searches for the modem
// and passes it to disconnectModem. One shared Request is captured by the reply handlers and so
// lives until the last of them is gone, carrying the callback and NetworkManager's error text. The
// callback gets an empty text for success and a sentence for failure.
constexpr const char* kNetworkManager = "org.freedesktop.NetworkManager";
constexpr const char* kNetworkManagerPath = "/org/freedesktop/NetworkManager";
constexpr const char* kDeviceInterface = "org.freedesktop.NetworkManager.Device";
constexpr const char* kModemManager = "org.freedesktop.ModemManager1";
constexpr const char* kModemManagerPath = "/org/freedesktop/ModemManager1";
constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
constexpr const char* kModemInterface = "org.freedesktop.ModemManager1.Modem";
constexpr const char* kSimpleInterface = "org.freedesktop.ModemManager1.Modem.Simple";
// Modem.Simple.Disconnect of this path ends every bearer of the modem.
constexpr const char* kAllBearers = "/";

// What a service said, without its full stop: the answer joins two of them into one sentence.
QString errorText(const QDBusMessage& reply) {
    // An error may come without a message; its name, such as
    // org.freedesktop.DBus.Error.ServiceUnknown, then stands in.
    QString message = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    if (message.endsWith(QLatin1Char('.'))) message.chop(1);
    return message;
}

// Whether the modem's Ports (a(su): name and kind) include the interface.
bool hasPort(const QVariant& ports, const QString& interfaceName) {
    // A modem without a Ports property arrives here as an invalid QVariant and counts as having no
    // ports.
    if (!ports.canConvert<QDBusArgument>()) return false;
    const QDBusArgument list = ports.value<QDBusArgument>();
    bool found = false;
    list.beginArray();
    while (!list.atEnd()) {
        QString name;
        uint kind = 0;
        list.beginStructure();
        // The kind is read only to move past it: the fields must be taken in the order of the
        // signature.
        list >> name >> kind;
        list.endStructure();
        // A match does not end the loop; found keeps it while the remaining entries are read.
        found = found || name == interfaceName;
    }
    list.endArray();
    return found;
}

// The modem of GetManagedObjects' a{oa{sa{sv}}} whose ports include the interface; empty: none.
QString modemWithPort(const QDBusMessage& reply, const QString& interfaceName) {
    if (reply.arguments().isEmpty() || !reply.arguments().front().canConvert<QDBusArgument>()) return {};
    const QDBusArgument objects = reply.arguments().front().value<QDBusArgument>();
    QString modem;
    // atEnd() speaks of the innermost open container, so each begin call needs its matching end
    // call before the outer loop tests again.
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        objects.beginMap();
        while (!objects.atEnd()) {
            QString interface;
            QVariantMap properties;
            objects.beginMapEntry();
            // Read for interfaces of no interest too, since the cursor advances only by reading.
            objects >> interface >> properties;
            objects.endMapEntry();
            // The first modem that matches wins; later ones are still walked through but no longer
            // compared.
            if (modem.isEmpty() && interface == QLatin1String(kModemInterface) &&
                hasPort(properties.value(QStringLiteral("Ports")), interfaceName)) {
                modem = path.path();
            }
        }
        objects.endMap();
        objects.endMapEntry();
    }
    objects.endMap();
    return modem;
}

}  // namespace

// The state of one hang-up. networkManagerSaid stays empty until NetworkManager has failed, and
// must be filled before fail() is called.
struct NetworkHangUp::Request {
    QString interfaceName;
    Done done;
    QString networkManagerSaid;

    // Neither could: what each one said.
    void fail(const QString& modemManagerSaid) const {
        // The three texts go into a single arg() call, which replaces the markers in one pass: a
        // "%2" inside a service's message is not taken for a marker.
        done(QStringLiteral("The link %1 cannot be ended: NetworkManager: %2; ModemManager: %3.")
                 .arg(interfaceName, networkManagerSaid, modemManagerSaid)
                 .toStdString());
    }
};

NetworkHangUp::NetworkHangUp() = default;

NetworkHangUp::NetworkHangUp(QDBusConnection connection) : connection_(std::move(connection)) {}

NetworkHangUp::~NetworkHangUp() = default;

QDBusConnection& NetworkHangUp::bus() {
    // Opened on first use unless the constructor was given a connection.
    if (!connection_) connection_ = QDBusConnection::systemBus();
    return *connection_;
}

// The watcher is a child of this object, and this object is also the receiver. If it is destroyed
// before the reply, the handler does not run, so handlers may capture this; the request's callback
// is then not called either.
template <class Handler>
void NetworkHangUp::whenAnswered(const QDBusPendingCall& call, Handler handler) {
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [handler](QDBusPendingCallWatcher* answered) {
        // Deleted later because this runs inside the watcher's own signal.
        answered->deleteLater();
        handler(answered->reply());
    });
}

void NetworkHangUp::hangUp(const HangUpLine& line, Done done) {
    auto request = std::make_shared<Request>(Request{QString::fromStdString(line.linkInterface), std::move(done), {}});
    if (request->interfaceName.isEmpty()) {
        // This answer and the one for an unreachable bus come before hangUp returns; the others
        // come later, from the event loop.
        request->done("No network interface is named whose link could be ended.");
        return;
    }
    if (!bus().isConnected()) {
        request->done("The link " + line.linkInterface + " cannot be ended: the system bus cannot be reached (" +
                      bus().lastError().message().toStdString() + ").");
        return;
    }
    askNetworkManager(request);
}

void NetworkHangUp::askNetworkManager(const std::shared_ptr<Request>& request) {
    QDBusMessage find =
        QDBusMessage::createMethodCall(QLatin1String(kNetworkManager), QLatin1String(kNetworkManagerPath),
                                       QLatin1String(kNetworkManager), QStringLiteral("GetDeviceByIpIface"));
    find << request->interfaceName;
    whenAnswered(bus().asyncCall(find), [this, request](const QDBusMessage& found) {
        if (found.type() == QDBusMessage::ErrorMessage || found.arguments().isEmpty()) {
            request->networkManagerSaid = errorText(found);
            askModemManager(request);
            return;
        }
        // The reply holds the device's object path, which becomes the target of the second call.
        const QString device = found.arguments().front().value<QDBusObjectPath>().path();
        const QDBusMessage disconnect = QDBusMessage::createMethodCall(
            QLatin1String(kNetworkManager), device, QLatin1String(kDeviceInterface), QStringLiteral("Disconnect"));
        whenAnswered(bus().asyncCall(disconnect), [this, request](const QDBusMessage& disconnected) {
            // Disconnect returns no value, so any reply but an error is success.
            if (disconnected.type() != QDBusMessage::ErrorMessage) {
                request->done({});
                return;
            }
            request->networkManagerSaid = errorText(disconnected);
            askModemManager(request);
        });
    });
}

// Reached only after NetworkManager has failed, with its error already stored in the request for
// fail() to quote.
void NetworkHangUp::askModemManager(const std::shared_ptr<Request>& request) {
    const QDBusMessage list =
        QDBusMessage::createMethodCall(QLatin1String(kModemManager), QLatin1String(kModemManagerPath),
                                       QLatin1String(kObjectManager), QStringLiteral("GetManagedObjects"));
    whenAnswered(bus().asyncCall(list), [this, request](const QDBusMessage& modems) {
        if (modems.type() == QDBusMessage::ErrorMessage) {
            request->fail(errorText(modems));
            return;
        }
        const QString modem = modemWithPort(modems, request->interfaceName);
        if (modem.isEmpty()) {
            // Written without a full stop, as errorText leaves its texts, because fail() adds the
            // one that ends the sentence.
            request->fail(QStringLiteral("no modem has the port %1").arg(request->interfaceName));
            return;
        }
        disconnectModem(request, modem);
    });
}

void NetworkHangUp::disconnectModem(const std::shared_ptr<Request>& request, const QString& modem) {
    QDBusMessage disconnect = QDBusMessage::createMethodCall(
        QLatin1String(kModemManager), modem, QLatin1String(kSimpleInterface), QStringLiteral("Disconnect"));
    // Wrapped as an object path so that the argument is sent with type "o"; a plain QString would
    // go out as "s" and not match the method.
    disconnect << QVariant::fromValue(QDBusObjectPath(QLatin1String(kAllBearers)));
    // The last step of the chain: each branch ends the request, so only the request is captured.
    whenAnswered(bus().asyncCall(disconnect), [request](const QDBusMessage& disconnected) {
        if (disconnected.type() != QDBusMessage::ErrorMessage) {
            request->done({});
            return;
        }
        request->fail(errorText(disconnected));
    });
}

}  // namespace lm
