// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Duration.h"
#include "engine/LimitWatch.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::SettingsPlace;

// Stored days are converted relative to this date, so loads and expectations have to use the same
// one.
const std::tm kToday = test::october1996();

using test::fullSave;
using Loaded = test::LoadedSettings;

Loaded load(SettingsFile& file) { return test::loadAll(file, kToday); }
Loaded load(SettingsFile&& file) { return test::loadAll(file, kToday); }

TEST(SettingsEntries, SecondsOnDiskTenthsInMemoryAndDailyResetInTensOfMinutes) {
    SettingsPlace place;
    Loaded state;
    state.entries.startUp(2);
    test::setTitles(state.entries, {"Daily", "Weekly"});
    ConnectionEntry& daily = state.entries.slot(0);
    daily.totalTime = 37237;
    daily.warnTotal = -25;
    daily.primeEnd[6] = 863999;
    daily.resetMode = kResetDaily;
    daily.resetOn = 395;
    daily.resetDay = 1800;
    daily.primeDays = 65;
    daily.launchProgram = "C:\\TERM\\TERM.EXE /p";
    ConnectionEntry& weekly = state.entries.slot(1);
    weekly.resetMode = kResetWeekly;
    weekly.resetOn = 3;
    weekly.carrierDelaySeconds = 0;
    SettingsFile file = place.open();
    ASSERT_TRUE(fullSave(file, state));

    const std::string connect1 = test::sectionText(place.bytes(), "CONNECT1");
    // Whole seconds rounded as the log rounds them; a counter keeps its tenths beside them.
    for (const char* line : {"TotalTime=3724\n", "TotalTimeTenths=37237\n", "WarnTtlData=-3\n", "PrimeSATEnd=86400\n",
                             "ResetData=39\n", "PrimeDays=65\n", "LaunchProgram=C:\\TERM\\TERM.EXE /p\n"}) {
        EXPECT_NE(connect1.find(line), std::string::npos) << line;
    }
    EXPECT_NE(test::sectionText(place.bytes(), "CONNECT2").find("ResetData=3\n"), std::string::npos);

    const Loaded reloaded = load(place.open());
    ConnectionEntry expected = daily;
    expected.warnTotal = -30;
    expected.primeEnd[6] = 864000;
    expected.resetOn = 390;  // 06:30
    expected.todayDayOfYear = convertOldDay(0, kToday);
    EXPECT_EQ(reloaded.entries.slot(0), expected);
    ConnectionEntry expectedWeekly = weekly;
    expectedWeekly.todayDayOfYear = convertOldDay(0, kToday);
    expectedWeekly.resetDay = convertOldDay(0, kToday);
    EXPECT_EQ(reloaded.entries.slot(1), expectedWeekly) << "CDelaySecs 0 is stored, not replaced by its default";
    EXPECT_EQ(test::titlesOf(reloaded.entries), test::titlesOf(state.entries));
}

// A command line is as long as its arguments make it: what the file holds is read and saved back
// whole, however long (the system's own limits are the launch's to tell).
TEST(SettingsEntries, ALaunchProgramIsReadAndSavedWholeAtAnyLength) {
    for (const std::size_t length : {254u, 255u, 256u, 300u, 4096u, 70000u}) {
        SettingsPlace place;
        std::string program = "/opt/comm/term --script ";
        program += std::string(length - program.size(), 's');
        place.write("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Home\r\nLaunchProgram=" + program +
                    "\r\n");
        SettingsFile file = place.open();
        Loaded state = load(file);
        EXPECT_EQ(state.entries.slot(0).launchProgram.size(), length);
        ASSERT_TRUE(fullSave(file, state));
        EXPECT_NE(
            test::sectionText(place.bytes(), "CONNECT1").find("LaunchProgram=" + program + "\r\n"), std::string::npos)
            << length;
    }
}

// A counter's tenths count only beside the seconds they round to: seconds an older copy (which
// ignores the tenths and truncates) or a hand wrote since are taken as they are.
TEST(SettingsEntries, ACountersTenthsCountBesideTheSecondsTheyRoundTo) {
    const struct {
        const char* lines;
        Tenths totalTime;
    } cases[] = {
        {"TotalTime=37\nTotalTimeTenths=368\n", 368},
        {"TotalTime=37\nTotalTimeTenths=365\n", 365},
        {"TotalTime=37\nTotalTimeTenths=375\n", 370},  // 37.5 s is shown and stored as 38
        {"TotalTime=36\nTotalTimeTenths=368\n", 360},  // an older copy's seconds, written since
        {"TotalTime=50\nTotalTimeTenths=368\n", 500},
        {"TotalTime=0\nTotalTimeTenths=4\n", 4},
        {"TotalTime=-3\nTotalTimeTenths=-25\n", -25},
        {"TotalTime=37\nTotalTimeTenths=junk\n", 370},
        {"TotalTime=37\nTotalTimeTenths=4294967664\n", 370},  // 368 modulo 2^32: not wrapped
        {"TotalTimeTenths=368\n", 0},
        {"TotalTime=37\n", 370},
    };
    for (const auto& c : cases) {
        SettingsPlace place;
        place.write(std::string("[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\n") + c.lines);
        EXPECT_EQ(load(place.open()).entries.slot(0).totalTime, c.totalTime) << c.lines;
    }
}

TEST(SettingsEntries, NewSectionShowsTheKeysInSaveOrder) {
    SettingsPlace place;
    Loaded state;
    state.entries.startUp(1);
    test::setTitles(state.entries, {"Home"});
    SettingsFile file = place.open();
    ASSERT_TRUE(fullSave(file, state));
    EXPECT_TRUE(file.fullSaveDone());
    const std::vector<std::string> expected = {
        "TotalTime",     "TotalTimeTenths", "TodayTime",    "TodayTimeTenths", "PrimeData",     "PrimeDataTenths",
        "TotalCalls",    "Title",           "TodayDOY",     "LaunchEnable",    "LaunchProgram", "ResetMode",
        "ResetData",     "ResetDay",        "WarnEnable",   "WarnTtlData",     "WarnPrimeData", "WarnSessData",
        "WarnTodayData", "PrimeEnable",     "PrimeDays",    "PrimeSUNStart",   "PrimeSUNEnd",   "PrimeMONStart",
        "PrimeMONEnd",   "PrimeTUEStart",   "PrimeTUEEnd",  "PrimeWEDStart",   "PrimeWEDEnd",   "PrimeTHUStart",
        "PrimeTHUEnd",   "PrimeFRIStart",   "PrimeFRIEnd",  "PrimeSATStart",   "PrimeSATEnd",   "TotalReset",
        "PrimeReset",    "TodayReset",      "SessReset",    "CDelay",          "CDelaySecs",    "CallsReset",
        "RoundupSec",    "WarnPercents",    "UnitWarnSecs", "HangupAtLimit",   "HangupProgram"};
    EXPECT_EQ(test::keysOf(place.bytes(), "CONNECT1"), expected);
}

// The keys of the limits: a file without them keeps every limit as it was (none of them on),
// and the thresholds a hand typed are read as the numbers 1 to 99 in them, in order, once each.
TEST(SettingsEntries, TheLimitKeysAreReadAndWrittenBack) {
    struct Case {
        const char* percents;  // nullptr: no such key
        const char* written;
    };
    const Case cases[] = {
        {nullptr, ""},    {"", ""},      {"80,90", "80,90"}, {" 90 , 80,80", "80,90"}, {"5,x,100,0,50", "5,50"},
        {"99,1", "1,99"}, {"80;90", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percents ? c.percents : "no key");
        SettingsPlace place;
        std::string bytes = "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Home\r\n";
        if (c.percents) {
            bytes += std::string("WarnPercents=") + c.percents +
                     "\r\nUnitWarnSecs=10\r\nHangupAtLimit=2\r\nHangupProgram=/usr/bin/poff \"my provider\"\r\n";
        }
        place.write(bytes);
        Loaded state = load(place.open());
        const ConnectionEntry& entry = state.entries.slot(0);
        EXPECT_EQ(warnPercentsText(entry.warnPercents), c.written);
        EXPECT_EQ(entry.unitWarnSeconds, c.percents ? 10 : 0);
        EXPECT_EQ(entry.hangupAtLimit, c.percents ? kHangupAtAnyLimit : kHangupOff);
        EXPECT_EQ(entry.hangupProgram, c.percents ? "/usr/bin/poff \"my provider\"" : "");

        SettingsFile file = place.open();
        ASSERT_TRUE(fullSave(file, state));
        const std::string section = test::sectionText(place.bytes(), "CONNECT1");
        EXPECT_NE(section.find(std::string("WarnPercents=") + c.written + "\r\n"), std::string::npos) << section;
        EXPECT_EQ(load(place.open()).entries.slot(0), entry);
    }
}

TEST(SettingsEntries, SectionsBeyondNumEntriesAreNeitherReadNorWritten) {
    SettingsPlace place;
    std::string bytes = "[GENERAL]\r\nVersion=3.0\r\nNumEntries=3\r\n";
    for (int i = 1; i <= 5; ++i) {
        bytes += "[CONNECT" + std::to_string(i) + "]\r\nTitle=Entry " + std::to_string(i) +
                 "\r\nTotalTime=" + std::to_string(i * 60) + "\r\n; note " + std::to_string(i) + "\r\n";
    }
    place.write(bytes);
    SettingsFile file = place.open();
    Loaded state = load(file);
    EXPECT_EQ(test::titlesOf(state.entries), (std::vector<std::string>{"Entry 1", "Entry 2", "Entry 3"}));
    EXPECT_EQ(state.entries.slot(2).totalTime, 1800);
    EXPECT_EQ(state.entries.slot(3), ConnectionEntry{}) << "the New Entry slot stays fresh";

    state.entries.slot(0).totalTime = 99990;
    ASSERT_TRUE(fullSave(file, state));
    const std::string saved = place.bytes();
    EXPECT_NE(test::sectionText(saved, "CONNECT1").find("TotalTime=9999\r\n"), std::string::npos);
    for (const char* section : {"CONNECT4", "CONNECT5"}) {
        EXPECT_EQ(test::sectionText(saved, section), test::sectionText(bytes, section)) << section;
    }
}

// A count beyond the field's 16 bits must not wrap to none: start-up would then make a fresh
// "Connection 1" and the exit save write it over the stored first entry.
TEST(SettingsEntries, NumEntriesIsBroughtIntoRangeByTheNumberItsTextSpells) {
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"99999999999999999999", 32},
        {"65536", 32},
        {"4294967297", 32},
        {"0x10000", 32},
        {"33", 32},
        {"-99999999999999999999", 0},
        {"-65535", 0},
        {"0", 0},
        {"junk", 0},
        {"1", 1},
        {" 2", 2},
    };
    for (const Case& c : cases) {
        SettingsPlace place;
        const std::string bytes = std::string("[GENERAL]\r\nVersion=3.0\r\nNumEntries=") + c.text +
                                  "\r\n[CONNECT1]\r\nTitle=Home\r\nTotalTime=3600\r\nTotalCalls=7\r\n";
        place.write(bytes);
        SettingsFile file = place.open();
        EXPECT_EQ(file.numEntries(), c.count) << c.text;
        if (c.count == 0) continue;
        Loaded state = load(file);
        ASSERT_TRUE(fullSave(file, state)) << c.text;
        const std::string connect1 = test::sectionText(place.bytes(), "CONNECT1");
        EXPECT_EQ(connect1.rfind("[CONNECT1]\r\nTitle=Home\r\nTotalTime=3600\r\nTotalCalls=7\r\n", 0), 0u) << c.text;
    }
}

TEST(SettingsEntries, DeletedEntryLeavesItsOldSectionBeyondNumEntries) {
    SettingsPlace place;
    Loaded first;
    first.entries.startUp(3);
    test::setTitles(first.entries, {"A", "B", "C"});
    for (int i = 0; i < 3; ++i) first.entries.slot(i).totalTime = (i + 1) * 600;
    SettingsFile writer = place.open();
    ASSERT_TRUE(fullSave(writer, first));

    SettingsFile file = place.open();
    Loaded state = load(file);
    state.entries.deleteEntry(1);
    ASSERT_TRUE(fullSave(file, state));

    const Loaded reloaded = load(place.open());
    EXPECT_EQ(test::titlesOf(reloaded.entries), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(reloaded.entries.slot(1).totalTime, 1800);
    const std::string connect3 = test::sectionText(place.bytes(), "CONNECT3");
    EXPECT_NE(connect3.find("Title=C"), std::string::npos);
    EXPECT_NE(connect3.find("TotalTime=180"), std::string::npos);
    EXPECT_NE(place.bytes().find("NumEntries=2"), std::string::npos);
}

TEST(SettingsEntries, ThirtyTwoEntriesAreAllWrittenAndRead) {
    SettingsPlace place;
    Loaded state;
    state.entries.startUp(kMaxEntries);
    for (int i = 0; i < kMaxEntries; ++i) {
        state.entries.setTitle(i, "Entry " + std::to_string(i + 1));
        state.entries.slot(i).totalCalls = static_cast<std::int16_t>(i);
    }
    SettingsFile file = place.open();
    ASSERT_TRUE(fullSave(file, state));
    EXPECT_NE(place.bytes().find("NumEntries=32\n"), std::string::npos);

    const Loaded reloaded = load(place.open());
    EXPECT_EQ(test::titlesOf(reloaded.entries), test::titlesOf(state.entries));
    EXPECT_EQ(reloaded.entries.slot(31).totalCalls, 31);
    EXPECT_EQ(test::sectionText(place.bytes(), "CONNECT33"), "");
}

TEST(SettingsEntries, AbsentKeysTakeTheFileDefaults) {
    SettingsPlace place;
    place.write("[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTitle=Bare\nTotalTime=junk\n");
    const Loaded state = load(place.open());
    const ConnectionEntry& entry = state.entries.slot(0);
    ConnectionEntry expected;
    expected.primeEnd.fill(0);
    expected.carrierDelaySeconds = 5;
    // Today's time is the load day's: 15 October 1996 is day 4 * 365 + 288.
    expected.todayDayOfYear = 1748;
    expected.resetDay = convertOldDay(0, kToday);
    EXPECT_EQ(entry, expected);
    EXPECT_EQ(test::titlesOf(state.entries), std::vector<std::string>{"Bare"});
}

TEST(SettingsEntries, OldDayOfYearValuesBecomeDayNumbers) {
    SettingsPlace place;
    place.write("[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTodayDOY=45\nResetDay=400\n");
    const Loaded state = load(place.open());
    const ConnectionEntry& entry = state.entries.slot(0);
    EXPECT_EQ(entry.todayDayOfYear, convertOldDay(45, kToday));
    EXPECT_GE(entry.todayDayOfYear, 400);
    EXPECT_EQ(entry.resetDay, 400);
}

// A day of the month is held in 16 bits: "99999" wrapped to -31073, which every day reaches, and
// the counters were reset daily. A day no month has is read as no reset day at all: 32, which
// no month reaches, so that nothing is reset until the day is corrected.
// Day 45 of 1996 (15 October, day 288) is day number 4 * 365 + 45 = 1505. A save writes only
// what this copy changed, and a day converted at load is such a change: the file ends in the
// current form, whichever save comes first.
TEST(SettingsEntries, OldDayOfYearValuesAreSavedAsDayNumbers) {
    for (const bool sessionEnd : {true, false}) {
        SCOPED_TRACE(sessionEnd ? "the totals of a session end" : "the full save at exit");
        SettingsPlace place;
        place.write(
            "[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTitle=Home\nTotalTime=10\nTodayDOY=45\n"
            "ResetDay=45\n");
        SettingsFile file = place.open();
        Loaded state = load(file);
        ASSERT_EQ(state.entries.slot(0).todayDayOfYear, 1505);
        ASSERT_TRUE(sessionEnd ? file.saveEntryTotals(state.entries.slot(0), 0) : fullSave(file, state));
        const std::string connect1 = test::sectionText(place.bytes(), "CONNECT1");
        EXPECT_NE(connect1.find("TodayDOY=1505\n"), std::string::npos) << connect1;
        EXPECT_NE(connect1.find("ResetDay=1505\n"), std::string::npos) << connect1;
        EXPECT_NE(connect1.find("TotalTime=10\n"), std::string::npos) << connect1;
    }
}

TEST(SettingsEntries, AMonthlyResetDayOutsideTheMonthIsReadAsNoResetDay) {
    const struct {
        const char* data;
        std::int16_t resetOn;
    } cases[] = {{"1", 1},   {"31", 31},    {"15", 15},     {"0", 32},          {"32", 32},
                 {"-1", 32}, {"99999", 32}, {"-31073", 32}, {"4294967301", 32}, {"", 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        SettingsPlace place;
        place.write(std::string("[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nResetMode=3\nResetData=") + c.data +
                    "\n");
        EXPECT_EQ(load(place.open()).entries.slot(0).resetOn, c.resetOn);
    }
    // The other modes' data are no days of the month.
    SettingsPlace place;
    place.write("[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nResetMode=2\nResetData=5\n");
    EXPECT_EQ(load(place.open()).entries.slot(0).resetOn, 5);
}

// Saved as they are read: a title saved longer than its key reads back would change at the next
// start.
TEST(SettingsEntries, TitlesAreSavedAndReadWithThirtyBytesAndKeptAsBytes) {
    SettingsPlace place;
    Loaded state;
    const std::string longTitle(40, 'T');
    const std::string latin1Title = "Caf\xe9 \xa9";
    const std::string longLatin1 = std::string(29, 'a') + "\xe9\xe9\xe9";
    const std::string utf8Title = std::string(29, 'u') + "\xc3\xbc\xc3\xbc";  // "ü" across the 30th byte
    state.entries.startUp(5);
    test::setTitles(state.entries, {longTitle, latin1Title, std::string(70, 'L'), longLatin1, utf8Title});
    SettingsFile file = place.open();
    ASSERT_TRUE(fullSave(file, state));
    EXPECT_NE(place.bytes().find("Title=" + std::string(30, 'T') + "\n"), std::string::npos);
    EXPECT_NE(place.bytes().find("Title=" + std::string(30, 'L') + "\n"), std::string::npos);
    EXPECT_NE(place.bytes().find("Title=" + std::string(29, 'u') + "\n"), std::string::npos);

    const Loaded reloaded = load(place.open());
    EXPECT_EQ(test::titlesOf(reloaded.entries),
              (std::vector<std::string>{std::string(30, 'T'), latin1Title, std::string(30, 'L'),
                                        longLatin1.substr(0, 30), std::string(29, 'u')}))
        << "a UTF-8 title is not cut inside a character";
}

// The profile reader drops the blanks around a value and one pair of quotes around it; a text
// the user chose must still read back as it was saved.
TEST(SettingsEntries, TextsWithQuotesOrOuterBlanksReadBackAsSaved) {
    const std::string texts[] = {
        "\"/opt/my dialer/dial\" \"isp\"", "'single'", "\"", "\"\"", " lead", "trail\t", "a \"b\" c", "plain"};
    for (const std::string& text : texts) {
        SettingsPlace place;
        Loaded state;
        state.entries.startUp(1);
        test::setTitles(state.entries, {text});
        state.entries.slot(0).launchProgram = text;
        state.settings.warnSound = text;
        SettingsFile file = place.open();
        ASSERT_TRUE(fullSave(file, state));

        const Loaded reloaded = load(place.open());
        EXPECT_EQ(reloaded.entries.slot(0).launchProgram, text);
        EXPECT_EQ(test::titlesOf(reloaded.entries), test::titlesOf(state.entries));
        EXPECT_EQ(reloaded.settings.warnSound, text);
    }
}

TEST(SettingsEntries, SessionTotalsWriteTheCountersAndTheirDaysOnly) {
    SettingsPlace place;
    place.write("[CONNECT2]\r\nTitle=Work\r\nTotalCalls=1\r\n");
    SettingsFile file = place.open();
    ConnectionEntry entry;
    entry.totalTime = 1234;
    entry.todayTime = 56;
    entry.primeTime = 789;
    entry.totalCalls = 2;
    entry.todayDayOfYear = 1751;
    entry.warnEnabled = 1;
    ASSERT_TRUE(file.saveEntryTotals(entry, 1));
    // Each counter's seconds rounded as the log shows them, and its tenths beside them.
    EXPECT_EQ(place.bytes(),
              "[CONNECT2]\r\nTitle=Work\r\nTotalCalls=2\r\nTotalTime=123\r\nTotalTimeTenths=1234\r\n"
              "TodayTime=6\r\nTodayTimeTenths=56\r\nPrimeData=79\r\nPrimeDataTenths=789\r\n"
              "TodayDOY=1751\r\nResetDay=0\r\n");
}

// At start-up the day changed and a daily reset ran, in memory only; a session then ended and
// the program died. The next start must not see the old day, or it would reset the saved
// counters again.
TEST(SettingsEntries, SessionTotalsKeepTheDayTheyBelongTo) {
    SettingsPlace place;
    place.write(
        "[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTitle=Home\nTotalTime=600\nTodayTime=60\n"
        "TodayDOY=1750\nResetMode=1\nResetData=36\nResetDay=1750\n");
    SettingsFile file = place.open();
    Loaded state = load(file);
    ConnectionEntry& entry = state.entries.slot(0);
    entry.todayDayOfYear = 1751;
    entry.resetDay = 1751;
    entry.todayTime = 1200;
    entry.totalTime = 1200;
    ASSERT_TRUE(file.saveEntryTotals(entry, 0));

    const Loaded reloaded = load(place.open());
    EXPECT_EQ(reloaded.entries.slot(0), entry);
}

// The first run's entry is in no file yet: a session end must leave a file that a start after a
// crash reads that entry from, totals included.
TEST(SettingsEntries, SessionTotalsOfTheFirstRunSurviveACrash) {
    SettingsPlace place;
    SettingsFile file = place.open();
    Loaded state = load(file);
    ASSERT_EQ(test::titlesOf(state.entries), std::vector<std::string>{kFirstEntryText}) << "no entry read";
    ConnectionEntry& first = state.entries.slot(0);
    first.totalTime = 6000;
    first.todayTime = 6000;
    first.totalCalls = 1;
    first.todayDayOfYear = dayNumber(kToday);
    first.resetDay = dayNumber(kToday);
    ASSERT_TRUE(file.saveEntryTotals(first, 0));
    EXPECT_FALSE(file.fullSaveDone());

    const Loaded reloaded = load(place.open());
    EXPECT_EQ(test::titlesOf(reloaded.entries), std::vector<std::string>{kFirstEntryText});
    EXPECT_EQ(reloaded.entries.entryCount(), 1);
    EXPECT_EQ(reloaded.entries.slot(0), first);
}

}  // namespace
}  // namespace lm
