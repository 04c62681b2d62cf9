// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the program on one settings file: two SettingsFile objects on the same path,
// each loaded as a start-up loads it, saving in turns.
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::SettingsPlace;

const std::tm kToday = test::october1996();
constexpr std::int16_t kDay = 9000;  // a day number (400 or more), used as it is read

const char* const kOneEntry =
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nPort=1\r\nMode=0\r\n"
    "[CONNECT1]\r\nTitle=Provider\r\nTotalTime=100\r\nTodayTime=40\r\nPrimeData=0\r\nTotalCalls=5\r\n"
    "TodayDOY=9000\r\nResetDay=9000\r\n";

// One running copy: its settings file and what its start-up read.
struct Copy {
    explicit Copy(const SettingsPlace& place) : file(place.open()), state(test::loadAll(file, kToday)) {}

    ConnectionEntry& entry() { return state.entries.slot(0); }
    // A session of `tenths` on entry 0, then the session-end save.
    bool session(Tenths tenths) {
        entry().totalTime += tenths;
        entry().todayTime += tenths;
        ++entry().totalCalls;
        return file.saveEntryTotals(entry(), 0);
    }
    bool exitSave() { return test::fullSave(file, state); }

    SettingsFile file;
    test::LoadedSettings state;
};

struct Totals {
    Tenths total;
    Tenths today;
    std::int16_t calls;
    bool operator==(const Totals&) const = default;
};

Totals totalsIn(const SettingsPlace& place) {
    const test::LoadedSettings now = test::loadAll(place.open(), kToday);
    const ConnectionEntry& e = now.entries.slot(0);
    return {e.totalTime, e.todayTime, e.totalCalls};
}

std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << "total " << t.total << ", today " << t.today << ", calls " << t.calls;
}

TEST(TwoCopies, AnIdleCopysExitKeepsTheOtherCopysSession) {
    SettingsPlace place;
    place.write(kOneEntry);
    Copy idle(place);
    Copy timing(place);
    ASSERT_TRUE(timing.session(30));
    ASSERT_TRUE(timing.exitSave());
    ASSERT_TRUE(idle.exitSave());
    EXPECT_EQ(totalsIn(place), (Totals{1030, 430, 6}));
}

// Each session-end save adds this copy's change to what the file holds, whichever copy saved
// last, tenths and all.
TEST(TwoCopies, SessionsOfBothCopiesAddUp) {
    SettingsPlace place;
    place.write(kOneEntry);
    Copy a(place);
    Copy b(place);
    ASSERT_TRUE(b.session(37));
    ASSERT_TRUE(a.session(50));
    ASSERT_TRUE(a.session(37));  // a: 8.7 s in all
    ASSERT_TRUE(b.session(37));  // b: 7.4 s in all
    ASSERT_TRUE(b.exitSave());
    ASSERT_TRUE(a.exitSave());
    // 100 s + 8.7 s + 7.4 s; whole seconds alone lost 0.7 s and 0.4 s at the exits, and
    // dropping the tenths at every save would give 114 s.
    EXPECT_EQ(totalsIn(place), (Totals{1161, 561, 9}));
    EXPECT_EQ(a.entry().totalTime, 1087) << "a copy's own figures are not changed by a save";
}

TEST(TwoCopies, AResetByOneCopyReplacesTheFileValue) {
    SettingsPlace place;
    place.write(kOneEntry);
    Copy a(place);
    Copy b(place);
    ASSERT_TRUE(b.session(100));
    a.entry().totalTime = a.entry().totalReset;
    a.entry().totalCalls = a.entry().callsReset;
    a.file.noteCountersReset(0, kTotalTimeCounter | kTotalCallsCounter);
    ASSERT_TRUE(a.session(20));
    // The reset's own value wins; today's time was not reset and keeps both sessions.
    EXPECT_EQ(totalsIn(place), (Totals{20, 520, 1}));
    ASSERT_TRUE(a.session(20));
    EXPECT_EQ(totalsIn(place), (Totals{40, 540, 2})) << "after the reset, changes add up again";
}

TEST(TwoCopies, ANewDayStartsTodaysTimeOnceForBothCopies) {
    struct Case {
        const char* name;
        bool otherCopyMovedFirst;
        Totals expected;
    };
    const Case cases[] = {
        // b's 3 s of the new day and a's 2 s.
        {"both copies moved to the new day", true, {1050, 50, 7}},
        // b timed its session on the old day; a's move to the new day starts today's time again.
        {"only this copy moved", false, {1050, 20, 7}},
    };
    for (const Case& c : cases) {
        SettingsPlace place;
        place.write(kOneEntry);
        Copy a(place);
        Copy b(place);
        if (c.otherCopyMovedFirst) {
            b.entry().todayDayOfYear = kDay + 1;
            b.entry().todayTime = b.entry().todayReset;
        }
        ASSERT_TRUE(b.session(30));
        a.entry().todayDayOfYear = kDay + 1;
        a.entry().todayTime = a.entry().todayReset;
        ASSERT_TRUE(a.session(20));
        ASSERT_TRUE(a.exitSave());
        EXPECT_EQ(totalsIn(place), c.expected) << c.name;
    }
}

TEST(TwoCopies, OptionsAndEntryKeysThatACopyChangedWinTheOthersStay) {
    SettingsPlace place;
    place.write(kOneEntry);
    Copy a(place);
    Copy b(place);
    b.state.settings.port = 3;
    ASSERT_TRUE(b.file.saveSettings(true, b.state.settings, b.state.entries, WindowPlacement{}));
    b.state.entries.setTitle(0, "Renamed by b");
    b.entry().roundUpSeconds = 60;
    ASSERT_TRUE(b.exitSave());

    a.state.settings.mode = 1;
    a.entry().warnEnabled = 1;
    ASSERT_TRUE(a.exitSave());

    const Copy next(place);
    EXPECT_EQ(next.state.settings.port, 3);
    EXPECT_EQ(next.state.settings.mode, 1);
    EXPECT_EQ(test::titlesOf(next.state.entries), std::vector<std::string>{"Renamed by b"});
    EXPECT_EQ(next.state.entries.slot(0).roundUpSeconds, 60);
    EXPECT_EQ(next.state.entries.slot(0).warnEnabled, 1);
}

TEST(TwoCopies, TwoFirstRunsOnNoFileCountBothSessions) {
    SettingsPlace place;
    Copy a(place);
    Copy b(place);
    ASSERT_TRUE(a.session(40));
    ASSERT_TRUE(b.session(30));
    ASSERT_TRUE(a.exitSave());
    ASSERT_TRUE(b.exitSave());
    EXPECT_EQ(totalsIn(place), (Totals{70, 70, 2}));
    EXPECT_EQ(test::titlesOf(test::loadAll(place.open(), kToday).entries), std::vector<std::string>{"Connection 1"});
}

TEST(TwoCopies, ADeletedEntrysCountersFollowTheEntriesThatMoved) {
    SettingsPlace place;
    place.write(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\n"
        "[CONNECT1]\r\nTitle=Old\r\nTotalTime=100\r\n[CONNECT2]\r\nTitle=Kept\r\nTotalTime=500\r\n");
    Copy a(place);
    Copy b(place);
    b.state.entries.slot(1).totalTime += 100;
    ASSERT_TRUE(b.file.saveEntryTotals(b.state.entries.slot(1), 1));  // "Kept": 510 s

    // a deletes "Old"; "Kept" moves to the first section.
    a.state.entries.deleteEntry(0);
    a.file.noteEntryDeleted(0);
    a.state.entries.slot(0).totalTime += 50;
    ASSERT_TRUE(a.exitSave());
    const std::string saved = place.bytes();
    EXPECT_NE(test::sectionText(saved, "CONNECT1").find("Title=Kept\r\nTotalTime=515\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace lm
