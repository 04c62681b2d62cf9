#include "DBusNotifier.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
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
    notifier.setFallback([&fallen](const DesktopNotification& n) {
        fallen.push_back(n);
        return true;
    });
    notifier.notify({"Alpha Connect Time", "Today:  00:00:03 -- Total:  00:10:03", NotificationUrgency::Normal, {}});
    notifier.finish(1000);

    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0].summary, "Alpha Connect Time");
    EXPECT_EQ(fallen[0].body, "Today:  00:00:03 -- Total:  00:10:03");
    EXPECT_EQ(notifier.pendingCalls(), 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("linkmeter-no-bus"));
}

bool dbusThreadRunning() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QDBus")) return true;
    }
    return false;
}

// No address and no socket at the usual place: the bus is not even tried, and the picture,
// which only a sent message needs, is never drawn.
TEST(DBusNotifier, WithNoBusAnnouncedNothingIsTried) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ASSERT_FALSE(dbusThreadRunning());

    DBusNotifier notifier(QStringLiteral("Linkmeter"));
    int fallen = 0;
    notifier.setFallback([&fallen](const DesktopNotification&) { return ++fallen > 0; });
    int drawn = 0;
    notifier.notify({"Alpha Connect Time", "Today:  00:00:03", NotificationUrgency::Normal, [&drawn] {
                         ++drawn;
                         return NotificationImage{};
                     }});
    notifier.finish(1000);

    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(dbusThreadRunning());
    if (!address.isNull()) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (runtimeDir.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
}

}  // namespace
}  // namespace lm
