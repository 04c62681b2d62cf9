// SPDX-License-Identifier: GPL-3.0-or-later
// The connection sheet's values: how an entry is shown on its pages and how the pages are
// stored back, without any window.
#include "program/EntrySheet.h"

#include "engine/Duration.h"
#include "platform/fake/FakeLocalClock.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

// A day number from a year and a day of the year counted by hand.
std::int16_t dayOfYear(int year, int yday) {
    // Only the year and the day of the year are filled in. tm_yday counts from 0, so 11 March 2026
    // is 31 + 28 + 10 = 69.
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_yday = yday;
    return dayNumber(date);
}

TEST(EntrySheetText, WeekdayLettersDecideTheWeekday) {
    const struct {
        const char* text;
        std::int16_t weekday;
    } cases[] = {
        {"Sunday", 0}, {"su", 0},       {"SUN", 0}, {"Saturday", 6}, {"Sa", 6},      {"S", 6},    {"Tuesday", 2},
        {"tu", 2},     {"Thursday", 4}, {"th", 4},  {"T", 4},        {"Monday", 1},  {"m", 1},    {"Wednesday", 3},
        {"w", 3},      {"Friday", 5},   {"f", 5},   {"", 8},         {" Monday", 8}, {"Xmas", 8}, {"1", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(weekdayFromText(c.text), c.weekday) << '"' << c.text << '"';
}

TEST(EntrySheetText, DailyTextIsHoursAndMinutes) {
    const struct {
        const char* text;
        std::int16_t minutes;
    } cases[] = {
        {"06:30", 390},
        {"6:5", 365},
        {" 06:30", 390},
        {"23:59:59", 1439},
        {"0:00", 0},
        // Without a ':' both numbers are read from the whole text.
        {"5", 305},
        {"", 0},
        {"7:", 420},
        {"x:15", 15},
        {"-1:30", -30},
    };
    for (const auto& c : cases) EXPECT_EQ(dailyResetMinutes(c.text), c.minutes) << '"' << c.text << '"';
}

TEST(EntrySheetText, DecimalConversionReadsTheLeadingNumber) {
    const struct {
        const char* text;
        std::int16_t value;
    } cases[] = {
        {"15", 15},
        {"  -12abc", -12},
        {"+7", 7},
        {"abc", 0},
        {"", 0},
        {"31st", 31},
        {"- 3", 0},
        // The 16 bits of the field: 65551 is 15 beyond 65536.
        {"65551", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalConversion(c.text), c.value) << '"' << c.text << '"';
}

TEST(EntrySheetText, StoredResetsReopenAsTheirText) {
    const struct {
        std::int16_t mode;
        std::int16_t data;
        const char* text;
    } cases[] = {
        {0, 390, ""},        {1, 390, " 06:30"},  {1, 0, " 00:00"},   {1, 1439, " 23:59"},
        {2, 0, "Sunday"},    {2, 3, "Wednesday"}, {2, 6, "Saturday"}, {2, 8, "UNKNOWN!"},
        {2, -1, "UNKNOWN!"}, {3, 15, "15"},       {-1, 4, "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(resetText(c.mode, c.data), c.text) << c.mode << ' ' << c.data;
}

class StoreSheet : public ::testing::Test {
protected:
    void SetUp() override { clock.setLocal(2026, 3, 11, 10, 0, 0); }  // a Wednesday

    void store(const EntrySheetValues& values) {
        storeEntrySheet(values, entry, settings, sessionTime, clock.now(), clock);
    }

    FakeLocalClock clock;
    ConnectionEntry entry;
    Options settings;
    // Not zero, so that a store which resets the session time can be seen.
    Tenths sessionTime = 1234;
};

TEST_F(StoreSheet, TheNewEntrySlotStoredUnchanged) {
    entry.launchProgram = "kept";
    store(newEntrySheetValues(2, 0));
    ConnectionEntry expected;
    expected.launchProgram = "kept";
    expected.primeEnd.fill(0);
    expected.resetMode = -1;
    EXPECT_EQ(entry, expected);
    EXPECT_EQ(sessionTime, 1234) << "the session counter as the program has it: the sheet showed 0 and left it";
    EXPECT_EQ(settings.allDaysSame, 0);
}

TEST_F(StoreSheet, AStoredEntryComesBackAsItWas) {
    entry.totalTime = 37230;
    entry.warnTotal = 36000;
    entry.primeStart[1] = 288000;
    entry.primeEnd[1] = 648000;
    entry.primeDays = 0x3E;
    entry.primeEnabled = 1;
    entry.warnEnabled = 1;
    entry.todayTime = 600;
    entry.todayReset = -36000;
    entry.resetMode = kResetDaily;
    entry.resetOn = 390;
    entry.resetDay = 777;
    entry.launchProgram = "dialer --fast";
    entry.launchEnabled = 1;
    entry.carrierDelayOn = 1;
    entry.carrierDelaySeconds = 7;
    entry.totalCalls = 12;
    entry.callsReset = -5;
    entry.roundUpSeconds = 60;
    const ConnectionEntry before = entry;
    const EntrySheetValues values = entrySheetValues(entry, 0, "Alpha", 1, sessionTime);
    EXPECT_EQ(values.resetText, " 06:30");
    EXPECT_EQ(values.title, "Alpha");
    store(values);
    EXPECT_EQ(entry, before);
    EXPECT_EQ(sessionTime, 1234);
}

// The pages show durations to the second, so OK stores them so even from a page never shown;
// a counter left as shown keeps the program's value, tenths and all.
TEST_F(StoreSheet, DurationsComeBackToTheSecond) {
    entry.totalTime = 37236;    // 1:02:03.6
    entry.warnToday = 37234;    // 1:02:03.4
    entry.todayReset = -36005;  // -1:00:00.5
    entry.primeEnd[4] = 863999;
    store(entrySheetValues(entry, 0, "A", 1, sessionTime));
    EXPECT_EQ(entry.totalTime, 37236);
    EXPECT_EQ(entry.warnToday, 37230);
    EXPECT_EQ(entry.todayReset, -36010);
    EXPECT_EQ(entry.primeEnd[4], 864000);
    EXPECT_EQ(sessionTime, 1234);
}

// The program changed the counters while the sheet was open (a reset, a day turned): those the
// user left as shown keep the program's values, those typed over take the typed ones.
TEST_F(StoreSheet, OnlyTheCountersTheUserChangedAreStored) {
    entry.totalTime = 36000;
    entry.todayTime = 6000;
    entry.primeTime = 1200;
    entry.totalCalls = 9;
    EntrySheetValues values = entrySheetValues(entry, 0, "A", 1, sessionTime);
    values.entry.todayTime = 100;
    values.sessionTime = 50;
    entry.totalTime = 0;
    entry.todayTime = 0;
    entry.primeTime = 0;
    entry.totalCalls = 0;
    sessionTime = 0;
    store(values);
    EXPECT_EQ(entry.totalTime, 0);
    EXPECT_EQ(entry.primeTime, 0);
    EXPECT_EQ(entry.totalCalls, 0);
    EXPECT_EQ(entry.todayTime, 100);
    EXPECT_EQ(sessionTime, 50);
}

// What the pages do not show is the entry's as it is at OK: the day may have turned while the
// sheet was open.
TEST_F(StoreSheet, WhatThePagesDoNotShowStaysAsTheEntryHoldsIt) {
    entry.todayDayOfYear = 900;
    entry.resetMode = kResetDaily;
    entry.resetDay = 900;
    entry.launchProgram = "old program";
    EntrySheetValues values = entrySheetValues(entry, 0, "A", 1, 0);
    values.entry.launchProgram = "";
    values.entry.primeDays = 0xFF85;  // bits above Saturday are no weekdays
    values.entry.totalCalls = 3;
    entry.todayDayOfYear = 901;
    entry.resetDay = 901;
    store(values);
    EXPECT_EQ(entry.todayDayOfYear, 901);
    EXPECT_EQ(entry.resetDay, 901);
    EXPECT_EQ(entry.launchProgram, "old program") << "an empty program keeps the old one";
    EXPECT_EQ(entry.primeDays, 0x05);
    EXPECT_EQ(entry.totalCalls, 3);
    EXPECT_EQ(settings.allDaysSame, 1);

    values.entry.launchProgram = "new --arg";
    store(values);
    EXPECT_EQ(entry.launchProgram, "new --arg");
}

TEST_F(StoreSheet, EachResetModeSetsItsDataAndNextDay) {
    const std::int16_t march11 = dayOfYear(2026, 31 + 28 + 10);
    const struct {
        std::int16_t mode;
        const char* text;
        std::int16_t data;
        std::int16_t resetDay;
    } cases[] = {
        {kResetNone, "Monday", 0, 500},
        // Daily, set at 10:00: the period it is in counts as taken, since 06:30 today or since
        // 11:00 yesterday.
        {kResetDaily, "06:30", 390, march11},
        {kResetDaily, "11:00", 660, static_cast<std::int16_t>(march11 - 1)},
        // Wednesday 11 March: Monday is 5 days on, Wednesday a week on.
        {kResetWeekly, "monday", 1, static_cast<std::int16_t>(march11 + 5)},
        {kResetWeekly, "Wed", 3, static_cast<std::int16_t>(march11 + 7)},
        {kResetWeekly, "Xmas", 8, static_cast<std::int16_t>(march11 + 12)},
        // Monthly: that day of April; the 31st of April is the 1st of May.
        {kResetMonthly, "15", 15, dayOfYear(2026, 31 + 28 + 31 + 14)},
        {kResetMonthly, "31", 31, dayOfYear(2026, 31 + 28 + 31 + 30)},
        // No button selected: the old rule stays as it was.
        {-1, "Friday", 42, 500},
    };
    for (const auto& c : cases) {
        entry.resetOn = 42;
        entry.resetDay = 500;
        EntrySheetValues values = entrySheetValues(entry, 0, "A", 1, 0);
        values.entry.resetMode = c.mode;
        values.resetText = c.text;
        store(values);
        EXPECT_EQ(entry.resetMode, c.mode) << c.text;
        EXPECT_EQ(entry.resetOn, c.data) << c.mode << ' ' << c.text;
        EXPECT_EQ(entry.resetDay, c.resetDay) << c.mode << ' ' << c.text;
    }
}

// Monday 9 March, the weekly Wednesday reset due on the 11th: OK on a sheet that leaves the
// schedule as it is does not move it a week on.
TEST_F(StoreSheet, AScheduleLeftAsItIsKeepsItsNextDay) {
    clock.setLocal(2026, 3, 9, 10, 0, 0);
    const std::int16_t march11 = dayOfYear(2026, 31 + 28 + 10);
    entry.resetMode = kResetWeekly;
    entry.resetOn = 3;
    entry.resetDay = march11;
    store(entrySheetValues(entry, 0, "A", 1, sessionTime));
    EXPECT_EQ(entry.resetDay, march11);
}

TEST_F(StoreSheet, AMonthlyThirtyFirstSetInJanuaryFallsIntoMarch) {
    clock.setLocal(2026, 1, 20, 9, 0, 0);
    EntrySheetValues values = newEntrySheetValues(0, 1);
    values.entry.resetMode = kResetMonthly;
    values.resetText = "31";
    store(values);
    // 31 February 2026 is 3 March.
    EXPECT_EQ(entry.resetDay, dayOfYear(2026, 31 + 28 + 2));
}

}  // namespace
}  // namespace lm
