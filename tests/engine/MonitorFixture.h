// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Duration.h"
#include "engine/Monitor.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "tests/engine/FakeMonitorView.h"
#include "tests/engine/FakeSessionLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace lm {

// An engine wired to fakes, on a Wednesday at noon in UTC, with today's day already handled so
// that the first tick brings no change of day.
class MonitorFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStartMs = 1'000'000;

    MonitorFixture() {
        setenv("TZ", "UTC", 1);
        tzset();
        clock.setLocal(2024, 3, 6, 12, 0, 0);
        entries.entry().todayDayOfYear = dayNumber(clock.now());
        monitor.attach(view, log);
    }

    // One tick of timer 1025, `ms` after the previous one; the wall clock moves along.
    void tick(std::uint32_t ms = 1000) {
        elapsedMs_ += ms;
        counter.advance(ms);
        clock.advanceSeconds(static_cast<long>(elapsedMs_ / 1000));
        elapsedMs_ %= 1000;
        monitor.onTick();
    }
    void ticks(int n, std::uint32_t ms = 1000) {
        for (int i = 0; i < n; ++i) tick(ms);
    }
    // Time passing with no tick (between a tick and a click).
    void wait(std::uint32_t ms) { counter.advance(ms); }

    void useAutomaticMode() { settings.mode = 0; }
    void useManualMode() { settings.mode = 1; }

    ConnectionEntry& entry() { return monitor.entry(); }
    const MonitorState& state() const { return monitor.state(); }

    EntryTable entries;
    Options settings;
    FakeMillisecondCounter counter{kStartMs};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    FakeMonitorView view;
    FakeSessionLog log;
    Monitor monitor{entries, settings, {counter, clock, probe, sound}};

private:
    std::uint32_t elapsedMs_ = 0;
};

}  // namespace lm
