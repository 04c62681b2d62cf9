// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/TrayIcon.h"
#include "usage/opener/ProgramUsageSource.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace lm {
namespace {

// Works the main window with a real settings file to check both ways into the usage window, the
// context menu and Ctrl+U, and then what ProgramUsageSource tells that window about the program.
// SetUp writes the settings before start(), so each test begins with the entries Alpha and Beta
// already loaded. The usage window is reached through window->usageOpener(), which loads its
// plugin only when the window is asked for.
class UsageHooks : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Alpha: a monthly reset on the 15th and two warnings; Beta: neither.
        writeSettings(
            "[GENERAL]\nVersion=3.0\nNumEntries=2\nMinimized=0\nLogMode=0\n"
            "[CONNECT1]\nTitle=Alpha\nResetMode=3\nResetData=15\nWarnEnable=1\nWarnTtlData=36000\n"
            "WarnTodayData=6000\n" +
            todayLine() + "[CONNECT2]\nTitle=Beta\nWarnTtlData=36000\n");
        start();
    }
};

TEST_F(UsageHooks, TheContextMenuOpensTheUsageWindowOverTheProgramsEntries) {
    EXPECT_FALSE(window->usageOpener().pluginLoaded()) << "the main window starts without the plugin";
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), window->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(window.get(), &rightClick);
    ASSERT_NE(window->contextMenu(), nullptr);
    ASSERT_TRUE(window->contextMenu()->isVisible());
    ASSERT_EQ(window->contextMenu()->actions().size(), 1);
    QAction* usage = window->contextMenu()->actions().front();
    EXPECT_EQ(usage->text(), QStringLiteral("Usage\u2026"));
    usage->trigger();
    QWidget* shown = window->usageOpener().window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    auto* entries = shown->findChild<QComboBox*>(QStringLiteral("entryChooser"));
    ASSERT_NE(entries, nullptr);
    // One more than the entries: item 0 stands for all of them together, so an entry's item is its
    // index plus one.
    ASSERT_EQ(entries->count(), 3);
    EXPECT_EQ(entries->itemText(1), QStringLiteral("Alpha"));
    EXPECT_EQ(entries->itemText(2), QStringLiteral("Beta"));
    EXPECT_TRUE(modal.failures.empty());
}

TEST_F(UsageHooks, CtrlUOpensItToo) {
    // A window shortcut in Qt answers only while its window is the active one, so the window is
    // activated before the key is sent.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_NE(window->usageOpener().window(), nullptr);
    EXPECT_TRUE(window->usageOpener().window()->isVisible());
}

TEST_F(UsageHooks, TheSourceGivesTheEntriesTheirCyclesLimitsAndTheRunningSession) {
    ProgramUsageSource source(*program);
    EXPECT_EQ(source.historyPath(), filePath(QStringLiteral("linkmeter-history.db")).toStdString());
    EXPECT_EQ(source.windowStatePath(), filePath(QStringLiteral("linkmeter-usage.ini")).toStdString());
    const std::vector<UsageEntry> entries = source.entries();
    ASSERT_EQ(entries.size(), 2u) << "the New Entry line holds no sessions";
    EXPECT_EQ(entries[0].title, "Alpha");
    EXPECT_EQ(entries[0].cycle, (CycleRule{kResetMonthly, 15}));
    // The file holds seconds: 10 h and 100 min.
    EXPECT_EQ(entries[0].warnTotal, 360000);
    EXPECT_EQ(entries[0].warnToday, 60000);
    EXPECT_EQ(entries[1].warnTotal, 0) << "warnings off: no limit";

    EXPECT_FALSE(source.runningSession());
    click(ids::kStart);
    source.followEngine();
    // The ticks are in milliseconds: 2000 + 3000 make 5 s, which the session reports as 50 tenths.
    tick(2000);
    tick(3000);
    const std::optional<RunningSession> running = source.runningSession();
    ASSERT_TRUE(running);
    // This is the position in entries(), so 0 is Alpha.
    EXPECT_EQ(running->entry, 0);
    EXPECT_EQ(running->sessionTenths, 50);
    EXPECT_EQ(running->primeTenths, 0) << "the entry has no prime schedule";
}

}  // namespace
}  // namespace lm
