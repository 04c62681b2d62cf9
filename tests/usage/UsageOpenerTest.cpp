// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"
#include "tests/usage/FakeUsageSource.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace lm {
namespace {

// Follows the opener through its life against a fake source: the first open() loads the plugin, a
// second one keeps the same window, and after a close the next one makes another. The plugin is
// looked for in the directories given to the constructor. A temporary directory without it
// therefore makes open() fail and leaves window() null.
class UsageOpenerTest : public ::testing::Test {
protected:
    UsageOpenerTest() {
        source.history = dir.file("linkmeter-history.db");
        source.state = dir.file("linkmeter-usage.ini");
        source.entryList = {UsageEntry{std::nullopt, "Office", {}, 0, 0}};
    }

    test::TempDir dir;
    test::FakeUsageSource source;
};

TEST_F(UsageOpenerTest, OpensTheWindowFromThePluginOnceAndRaisesItAfterwards) {
    UsageWindowOpener opener(source, {QString::fromUtf8(LINKMETER_BUILD_PLUGIN_DIR)});
    EXPECT_FALSE(opener.pluginLoaded()) << "nothing is loaded before the window is asked for";
    ASSERT_TRUE(opener.open());
    EXPECT_TRUE(opener.pluginLoaded());
    QWidget* window = opener.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Linkmeter Usage"));
    ASSERT_TRUE(opener.open());
    EXPECT_EQ(opener.window(), window);

    // Closed, it is gone; asked again, a new one opens.
    window->close();
    // Closing leaves the deletion as a posted DeferredDelete event. No event loop runs in this
    // test, so the event is sent by hand; otherwise window() would still give the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opener.window(), nullptr);
    ASSERT_TRUE(opener.open());
    EXPECT_NE(opener.window(), nullptr);
}

TEST_F(UsageOpenerTest, WithoutThePluginNothingOpens) {
    UsageWindowOpener opener(source, {QString::fromStdString(dir.path().string())});
    EXPECT_FALSE(opener.open());
    EXPECT_EQ(opener.window(), nullptr);
    EXPECT_TRUE(usagePluginMissingText().contains(QStringLiteral("liblinkmeter_usage.so")));
}

}  // namespace
}  // namespace lm
