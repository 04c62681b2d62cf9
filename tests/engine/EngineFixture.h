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
#include "tests/engine/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace lm {

// An engine on fake time, in a pinned time zone. The millisecond counter and the local clock
// move together, as they do on a real machine.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(const char* zone = kCentralEurope) : zone_(zone) {}

    ConnectionEntry& entry() { return monitor.entry(); }

    // Day number of a local date.
    std::int16_t dayOf(int year, int month, int day) const {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        return dayNumber(clock.normalize(date));
    }

    void advanceSeconds(long seconds) {
        clock.advanceSeconds(seconds);
        counter.advance(static_cast<std::uint32_t>(seconds * 1000));
    }
    void tick() { monitor.onTick(); }
    void tickEverySecondFor(long seconds) {
        for (long i = 0; i < seconds; ++i) {
            advanceSeconds(1);
            tick();
        }
    }

private:
    ScopedTimeZone zone_;

protected:
    FakeMillisecondCounter counter{1000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    EntryTable entries;
    Options settings;
    Monitor monitor{entries, settings, {counter, clock, probe, sound}};
    FakeMonitorView view;
};

}  // namespace lm
