// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include <algorithm>

namespace lm {
namespace {

using ClockNotice = MainWindowFixture;

// A clock set back behind a day already shown is told once, without a box to click, and again
// only at a later step back.
TEST_F(ClockNotice, EachStepBackIsToldOnceWithoutStoppingTheTiming) {
    writeSettings(settingsText("Mode=1\nMinimized=0\n", {"Office"}));
    start();
    finishDeferredStart();
    click(ids::kStart);
    tick();
    ASSERT_TRUE(modal.failures.empty());

    const auto countClockNotices = [this] {
        return std::count_if(modal.failures.begin(), modal.failures.end(),
                             [](const QString& text) { return text.contains(QStringLiteral("clock")); });
    };
    clock.setLocal(2026, 3, 10, 10, 0, 5);
    tick();
    tick();
    EXPECT_EQ(countClockNotices(), 1);
    clock.setLocal(2026, 3, 11, 10, 0, 10);
    tick();
    clock.setLocal(2026, 3, 10, 10, 0, 15);
    tick();
    EXPECT_EQ(countClockNotices(), 2);
    EXPECT_EQ(text(ids::kStart), QStringLiteral("Stop"));
    EXPECT_EQ(modal.informationBoxes.size(), 0U);
}

}  // namespace
}  // namespace lm
