#include "DBusNotifier.h"

#include <QDBusConnection>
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

}  // namespace
}  // namespace lm
