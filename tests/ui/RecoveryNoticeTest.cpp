// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/SessionJournal.h"
#include "tests/ui/MainWindowFixture.h"

#include <QDir>

namespace lm {
namespace {

using RecoveryNotice = MainWindowFixture;

// A session recovered at the start is told once, without a box to click, as news rather than a
// failure, dated as the log dates its records; and shown at once.
TEST_F(RecoveryNotice, ARecoveredSessionIsToldOnceAndShown) {
    writeSettings(settingsText("Mode=1\nMinimized=0\nLogFile=0\n", {"Office"}, "TotalTime=100\nTotalCalls=2\n"));
    JournalRecord killed;
    killed.settingsPath = SessionJournal::absoluteSettingsPath(filePath(QStringLiteral("linkmeter.INI")).toStdString());
    killed.id = "0badf00d";
    killed.pid = 0;  // a process that is not running
    killed.title = "Office";
    killed.written.tm_year = 126;
    killed.written.tm_mon = 2;
    killed.written.tm_mday = 10;
    killed.written.tm_hour = 22;
    killed.written.tm_min = 15;
    killed.started = killed.written;
    killed.elapsed = 750;
    killed.base = {1000, 0, 0, 2, 0, 0};
    killed.now = {1750, 750, 0, 3, 0, 0};
    QFile journal(filePath(QStringLiteral("linkmeter.INI.99.journal")));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray::fromStdString(serializeJournal(killed)));
    journal.close();

    start();
    finishDeferredStart();
    EXPECT_TRUE(modal.failures.empty());
    ASSERT_EQ(modal.notices.size(), 1U);
    EXPECT_EQ(modal.notices.front(), QStringLiteral("The last run ended without saving: 00:01:15 of a session of "
                                                    "Office interrupted on 3/10/26 at 22:15:00 were recovered."));
    EXPECT_EQ(modal.informationBoxes.size(), 0U);
    EXPECT_EQ(program->entries().entry().totalTime, 1750);
    EXPECT_EQ(program->entries().entry().totalCalls, 3);
    EXPECT_EQ(text(ids::kRightFigure), " 00:02:55");
    EXPECT_EQ(text(ids::kCallCount), "3");
    EXPECT_FALSE(journal.exists());
}

}  // namespace
}  // namespace lm
