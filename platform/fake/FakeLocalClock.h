// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalClock.h"

#include <ctime>

namespace lm {

// A clock that stands still until told: local time of a settable instant, in the process's
// time zone (tests set TZ to pin it).
class FakeLocalClock : public LocalClock {
public:
    explicit FakeLocalClock(std::time_t instant = 0) : instant_(instant) {}

    std::tm now() const override {
        std::tm fields{};
        localtime_r(&instant_, &fields);
        return fields;
    }
    std::tm normalize(std::tm fields) const override {
        fields.tm_isdst = -1;
        std::time_t t = std::mktime(&fields);
        std::tm out{};
        localtime_r(&t, &out);
        return out;
    }

    std::int64_t utcMs() const override { return static_cast<std::int64_t>(instant_) * 1000; }

    void set(std::time_t instant) { instant_ = instant; }
    // Local wall-clock time; month 1-12.
    void setLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_sec = second;
        fields.tm_isdst = -1;
        instant_ = std::mktime(&fields);
    }
    void advanceSeconds(long seconds) { instant_ += seconds; }
    std::time_t instant() const { return instant_; }

private:
    std::time_t instant_;
};

}  // namespace lm
