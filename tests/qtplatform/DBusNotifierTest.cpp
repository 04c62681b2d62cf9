// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/DBusNotifier.h"
#include "platform/qt/DesktopTray.h"
#include "platform/qt/SessionBus.h"
#include "tests/qtplatform/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

TEST(DBusNotifier, WithoutABusTheMessageGoesToTheFallbackWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A bus address where no bus listens.
    const QDBusConnection bus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")), QStringLiteral("linkmeter-no-bus"));
    ASSERT_FALSE(bus.isConnected());

    DBusNotifier notifier(QStringLiteral("Linkmeter"), bus);
    std::vector<DesktopNotification> fallen;
    notifier.setFallback([&fallen](const DesktopNotification& n) { fallen.push_back(n); });
    notifier.notify({"Alpha Connect Time", "Today:  00:00:03 -- Total:  00:10:03", NotificationUrgency::Normal, {}});
    notifier.finish(1000);

    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0].summary, "Alpha Connect Time");
    EXPECT_EQ(fallen[0].body, "Today:  00:00:03 -- Total:  00:10:03");
    EXPECT_EQ(notifier.pendingCalls(), 0);
    // Qt keeps connections by name for the whole process, so the name is released for later use.
    QDBusConnection::disconnectFromBus(QStringLiteral("linkmeter-no-bus"));
}

// No bus address, and a runtime directory of the test's own without a bus socket; the
// environment is put back afterwards.
struct NoBusAnnounced {
    // The members below are initialised before this body runs, so address and runtimeDir already
    // hold the old values when the variables change.
    NoBusAnnounced() {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // This body runs before the members are destroyed, so the environment is back before the
    // temporary directory is removed.
    ~NoBusAnnounced() {
        restore("DBUS_SESSION_BUS_ADDRESS", address);
        restore("XDG_RUNTIME_DIR", runtimeDir);
    }
    // qgetenv gives a null array for a variable that was not set; such a variable is unset again,
    // not left behind as an empty one.
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
};

// Looks through the names of this process's threads in Linux's /proc. The kernel cuts a thread
// name to 15 characters and the file ends in a newline, so only the start is compared.
bool dbusThreadRunning() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this open; its file then fails to open and is
        // passed over.
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QDBus")) return true;
    }
    return false;
}

// A tagged message with a button, through the stand-in desktop: the second one replaces the
// first, the button's press comes back as its key, and the withdrawal closes what is shown.
TEST(DBusNotifier, ATaggedMessageReplacesTheLastOneAndAnswersItsButton) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("record.jsonl"));
    test::PrivateBus bus(QStringLiteral("linkmeter-notify-test"));
    ASSERT_TRUE(bus.start()) << bus.errors().toStdString();
    ASSERT_TRUE(bus.startService(QStringLiteral(LINKMETER_FAKE_DESKTOP), {record})) << bus.errors().toStdString();
    // Reads the whole record again at each call, so the result grows as messages arrive; other
    // kinds of record, such as "close", are left out.
    const auto notices = [&record] {
        std::vector<QJsonObject> sent;
        for (const QJsonObject& r : test::records(record)) {
            if (r["kind"] == QStringLiteral("notify")) sent.push_back(r);
        }
        return sent;
    };

    DBusNotifier notifier(QStringLiteral("Linkmeter"), bus.connection());
    std::vector<std::string> pressed;
    DesktopNotification countdown{"Alpha: hanging up at the limit", "in 30 s", NotificationUrgency::Critical, {}};
    countdown.actions = {{"keep", "Keep connected"}};
    countdown.onAction = [&pressed](const std::string& key) { pressed.push_back(key); };
    countdown.tag = "hangup";
    notifier.notify(countdown);
    // Both conditions matter: the record shows that the desktop got the message, and no pending
    // call shows that its reply is back. The reply carries the id which the next message with this
    // tag must name.
    ASSERT_TRUE(test::processEventsUntil([&] { return notices().size() == 1 && notifier.pendingCalls() == 0; }));
    const QJsonObject first = notices()[0];
    // In the notification protocol a replaced id of 0 asks for a new message.
    EXPECT_EQ(first["replaces"].toInt(), 0);
    // On the bus the actions are one flat list, each key followed by its label.
    EXPECT_EQ(first["actions"].toArray(), QJsonArray({"keep", "Keep connected"}));

    countdown.body = "in 20 s";
    notifier.notify(countdown);
    notifier.notify({"Alpha Connect Time", "Today: 00:00:03", NotificationUrgency::Normal, {}});
    ASSERT_TRUE(test::processEventsUntil([&] { return notices().size() == 3 && notifier.pendingCalls() == 0; }));
    // The same tag led to the id of the first message, though only the body was changed.
    EXPECT_EQ(notices()[1]["replaces"].toInt(), first["id"].toInt());
    EXPECT_EQ(notices()[2]["replaces"].toInt(), 0) << "an untagged message is one of its own";

    QDBusMessage press = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("io.github.linkmeter.Test"), QStringLiteral("InvokeAction"));
    // Notification ids are unsigned on the bus, and the C++ type decides the type that is sent; a
    // plain int would give the call another signature.
    press << static_cast<uint>(first["id"].toInt()) << QStringLiteral("keep");
    // The reply is not waited for; the key arriving in pressed shows that the press went through.
    bus.connection().asyncCall(press);
    ASSERT_TRUE(test::processEventsUntil([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<std::string>{"keep"});

    notifier.withdraw("hangup");
    // The record is read afresh on each pass until its last entry is the withdrawal.
    ASSERT_TRUE(test::processEventsUntil([&] {
        const std::vector<QJsonObject> all = test::records(record);
        return !all.empty() && all.back()["kind"] == QStringLiteral("close");
    }));
    EXPECT_EQ(test::records(record).back()["id"].toInt(), first["id"].toInt());
}

// No address and no socket at the usual place: the bus is not even tried, and the picture,
// which only a sent message needs, is never drawn.
TEST(DBusNotifier, WithNoBusAnnouncedNothingIsTried) {
    // Declared before the notifier, so the notifier is destroyed while the environment is still
    // without a bus.
    const NoBusAnnounced noBus;
    const QTemporaryDir& runtime = noBus.runtime;
    ASSERT_TRUE(runtime.isValid());
    // Qt's D-Bus thread, once started by an earlier test in this process, runs to its end.
    if (dbusThreadRunning()) GTEST_SKIP() << "an earlier test in this process started Qt's D-Bus thread";

    DBusNotifier notifier(QStringLiteral("Linkmeter"));
    int fallen = 0;
    notifier.setFallback([&fallen](const DesktopNotification&) { ++fallen; });
    int drawn = 0;
    // The last field is the function that supplies the picture; counting its calls shows whether
    // it was asked for.
    notifier.notify({"Alpha Connect Time", "Today:  00:00:03", NotificationUrgency::Normal, [&drawn] {
                         ++drawn;
                         return NotificationImage{};
                     }});
    notifier.finish(1000);

    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(drawn, 0);
    // Falling back alone could also follow a failed attempt; the missing thread shows that Qt was
    // never asked to connect.
    EXPECT_FALSE(dbusThreadRunning());
}

// The tests run on the offscreen platform, where only a bus could hold a tray: without one no
// tray is made.
TEST(SessionBus, ATrayNeedsABusOrAnXDisplay) {
    const NoBusAnnounced noBus;
    const QTemporaryDir& runtime = noBus.runtime;
    ASSERT_TRUE(runtime.isValid());
    // With an X display a tray could exist without a bus, and the null result below would not be a
    // fair expectation.
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(sessionBusAnnounced());
    EXPECT_EQ(DesktopTray::create(QStringLiteral("Linkmeter")), nullptr);

    // A plain file takes the socket's place: it is enough that the path exists, nothing has to
    // answer there.
    QFile socket(runtime.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    EXPECT_TRUE(sessionBusAnnounced()) << "the socket at its usual place";
    // Pointing at a directory that was never created takes the file above out of play, so only the
    // address can announce a bus.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.filePath(QStringLiteral("elsewhere"))));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere");
    EXPECT_TRUE(sessionBusAnnounced()) << "an address, whether a bus answers there or not";
}

}  // namespace
}  // namespace lm
