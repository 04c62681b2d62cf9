// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Duration.h"
#include "settings/OldLayoutImport.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::SettingsPlace;

// Checks how settings files of older layouts are turned into current options and entries, and how
// the first saves convert them. Most tests write a small file with importFrom, which loads it in
// the order general options, table start-up, entries, and then compare the fields. The later tests
// save through a SettingsFile and open the same place again to see what the next start would read.
// Times in the files are whole seconds while entries hold ten times that, so 3600 is expected as
// 36000. The fixed day keeps converted day numbers repeatable.
const std::tm kToday = test::october1996();

// The outcome of one import. entry() is slot 0, the only entry that importFrom puts in the count.
struct Imported {
    Options settings;
    EntryTable entries;
    std::vector<std::string> titles;
    const ConnectionEntry& entry() const { return entries.slot(0); }
};

// One entry (index 0) in an older file: the GENERAL lines, then the older sections.
Imported importFrom(const SettingsPlace& place, const std::string& general, const std::string& sections) {
    // Each call replaces the file's whole content, so one test can import several versions from
    // the same place.
    place.write("[GENERAL]\r\nNumEntries=1\r\n" + general + sections);
    SettingsFile file = place.open();
    Imported imported;
    file.loadGeneral(imported.settings);
    // The table takes its count from the file before the entries are loaded into it. The options
    // come before both because loadAllEntries is handed them as well.
    imported.entries.startUp(file.numEntries());
    file.loadAllEntries(imported.entries, kToday, imported.settings);
    return imported;
}

// Only the character at index 2 matters. A version too short to have one gets the oldest layout,
// and so does one with byte 0xe9 there, while an 'x' gets options and sounds. The daily layout
// belongs to '8' alone: 2.9 does not have it.
TEST(OldLayoutImport, TheThirdCharacterOfVersionSelectsTheLayout) {
    struct Case {
        const char* version;
        bool hasOptions, hasSounds, hasDaily;
    };
    const Case cases[] = {
        {"2.1", false, false, false}, {"2.2", true, false, false}, {"2.4", true, true, false},
        {"2.5", true, true, false},   {"2.8", true, true, true},   {"2.9", true, true, false},
        {"xxxxx", true, true, false}, {"2", false, false, false},  {"2.\xe9", false, false, false},
    };
    // An empty document is enough, since the three answers follow from the version string.
    const ProfileDocument empty;
    for (const Case& c : cases) {
        const OldLayoutImport import(empty, c.version);
        EXPECT_EQ(import.hasOptions(), c.hasOptions) << c.version;
        EXPECT_EQ(import.hasSounds(), c.hasSounds) << c.version;
        EXPECT_EQ(import.hasDaily(), c.hasDaily) << c.version;
    }
}

// The fields are title, total, launch enable and program. The program is the rest of the line, so
// the comma in "/p,x" stays part of it instead of starting a fifth field.
TEST(OldLayoutImport, EntryLineOfVersion25CarriesTheLaunchFields) {
    SettingsPlace place;
    const Imported imported =
        importFrom(place, "Version=2.5\r\n", "[CONNECT]\r\nEnt0=Mail,3600,1,C:\\TERM\\TERM.EXE /p,x\r\n");
    EXPECT_EQ(test::titlesOf(imported.entries), std::vector<std::string>{"Mail"});
    EXPECT_EQ(imported.entry().totalTime, 36000);
    EXPECT_EQ(imported.entry().launchEnabled, 1);
    EXPECT_EQ(imported.entry().launchProgram, "C:\\TERM\\TERM.EXE /p,x");
    EXPECT_EQ(imported.entry().todayTime, 0);
    EXPECT_EQ(imported.entry().carrierDelaySeconds, 0) << "a fresh entry's value, not the file default 5";
}

// Here two fields come between the total and the launch enable: today's time (600 becomes 6000)
// and its day number (45). Read by the 2.5 order, 600 would land in the launch enable.
TEST(OldLayoutImport, EntryLineOfVersion28CarriesTodaysTime) {
    SettingsPlace place;
    const Imported imported = importFrom(place, "Version=2.8\r\n", "[CONNECT]\r\nEnt0=Mail,3600,600,45,0,\r\n");
    EXPECT_EQ(imported.entry().todayTime, 6000);
    // The expected day comes from the same conversion the import uses, relative to the fixed date,
    // so this checks that field 45 is passed on, not the conversion itself.
    EXPECT_EQ(imported.entry().todayDayOfYear, convertOldDay(45, kToday));
    EXPECT_EQ(imported.entry().launchEnabled, 0);
    EXPECT_EQ(imported.entry().launchProgram, "");
}

// The file offers launch, warning and prime time values on purpose; at 2.1 none of them may reach
// the entry.
TEST(OldLayoutImport, BeforeVersion22OnlyTitleAndTotalAreRead) {
    SettingsPlace place;
    const Imported imported = importFrom(place, "Version=2.1\r\n",
                                         "[CONNECT]\r\nEnt0=Mail,60,1,prog\r\n[WARNINGS]\r\nEnt0=1,60,60,60\r\n"
                                         "[PRIMETIME]\r\nEnt0=1,1,0,0,0\r\n");
    // Starting from a default entry and comparing the whole of it also catches a field that was
    // set by mistake. Both days are those converted from day number 0.
    ConnectionEntry expected;
    expected.totalTime = 600;
    expected.todayDayOfYear = convertOldDay(0, kToday);
    expected.resetDay = convertOldDay(0, kToday);
    EXPECT_EQ(imported.entry(), expected) << "prime periods end at 24:00:00, nothing else is read";
    EXPECT_EQ(test::titlesOf(imported.entries), std::vector<std::string>{"Mail"});
}

// Before 2.4, 0 means 62 (bits 1 to 5) and the non-zero values 1 and 5 both mean 127 (all seven
// bits). From 2.4 the number is the mask itself, so 5 stays 5 and 0 means no day.
TEST(OldLayoutImport, PrimeDaysWereAYesNoValueBeforeVersion24) {
    struct Case {
        const char* version;
        const char* days;
        std::uint16_t primeDays;
    };
    const Case cases[] = {{"2.2", "0", 62}, {"2.2", "1", 127}, {"2.3", "5", 127}, {"2.4", "5", 5}, {"2.4", "0", 0}};
    for (const Case& c : cases) {
        SettingsPlace place;
        const Imported imported = importFrom(place, std::string("Version=") + c.version + "\r\n",
                                             std::string("[PRIMETIME]\r\nEnt0=1,") + c.days + ",0,0,0\r\n");
        EXPECT_EQ(imported.entry().primeDays, c.primeDays) << c.version << " " << c.days;
    }
}

// Up to 2.5 the line holds enable, days, start, end and prime time, and its one period is copied
// to every weekday: 28800 and 61200 become 288000 and 612000 seven times over.
TEST(OldLayoutImport, OneSharedPrimePeriodUntilVersion28ThenOnePerDay) {
    SettingsPlace place;
    const Imported shared = importFrom(place, "Version=2.5\r\n", "[PRIMETIME]\r\nEnt0=1,62,28800,61200,3600\r\n");
    for (int day = 0; day < kWeekdays; ++day) {
        EXPECT_EQ(shared.entry().primeStart[static_cast<std::size_t>(day)], 288000);
        EXPECT_EQ(shared.entry().primeEnd[static_cast<std::size_t>(day)], 612000);
    }
    EXPECT_EQ(shared.entry().primeTime, 36000);
    EXPECT_EQ(shared.entry().primeEnabled, 1);
    EXPECT_EQ(shared.entry().primeDays, 62);

    // In the daily layout the third field is already the prime time (120 becomes 1200), and the
    // periods come from a section of their own, numbered by the entry's index from 0. SUN fills
    // index 0 and SAT index 6. "60," has an empty end, which reads as 0.
    const Imported daily = importFrom(
        place, "Version=2.8\r\n", "[PRIMETIME]\r\nEnt0=1,65,120\r\n[PRIME0]\r\nSUN=3600,7200\r\nSAT=60,\r\n");
    EXPECT_EQ(daily.entry().primeTime, 1200);
    EXPECT_EQ(daily.entry().primeDays, 65);
    EXPECT_EQ(daily.entry().primeStart[0], 36000);
    EXPECT_EQ(daily.entry().primeEnd[0], 72000);
    EXPECT_EQ(daily.entry().primeStart[1], 0);
    EXPECT_EQ(daily.entry().primeEnd[1], 0) << "an absent day reads 0,0";
    EXPECT_EQ(daily.entry().primeStart[6], 600);
    EXPECT_EQ(daily.entry().primeEnd[6], 0);
}

TEST(OldLayoutImport, WarningsAndResetsLines) {
    SettingsPlace place;
    const std::string sections = "[WARNINGS]\r\nEnt0=1,60,120,30\r\n[RESETS]\r\nEnt0=1,39,500,0\r\n";
    const Imported older = importFrom(place, "Version=2.5\r\n", sections);
    EXPECT_EQ(older.entry().warnEnabled, 1);
    EXPECT_EQ(older.entry().warnTotal, 600);
    EXPECT_EQ(older.entry().warnPrime, 1200);
    EXPECT_EQ(older.entry().warnSession, 0) << "the session warning came with the daily layout";
    EXPECT_EQ(older.entry().resetMode, kResetDaily);
    // For a daily reset this field is a time and is scaled, 39 to 390. For a monthly reset below
    // it is a day of the month and is kept as it is, 28 to 28.
    EXPECT_EQ(older.entry().resetOn, 390);
    EXPECT_EQ(older.entry().resetDay, 500);

    // The same lines under 2.8: only the version differs, and the fourth warning field now counts,
    // 30 becoming 300.
    EXPECT_EQ(importFrom(place, "Version=2.8\r\n", sections).entry().warnSession, 300);

    // A day of the month is not wrapped through 16 bits: one no month has is no reset day.
    const Imported monthly = importFrom(place, "Version=2.5\r\n", "[RESETS]\r\nEnt0=3,99999,500,0\r\n");
    EXPECT_EQ(monthly.entry().resetMode, kResetMonthly);
    // Cut to 16 bits, 99999 would turn into another number. The import gives 32 instead, one past
    // the longest month, so the value matches no day.
    EXPECT_EQ(monthly.entry().resetOn, 32);
    EXPECT_EQ(importFrom(place, "Version=2.5\r\n", "[RESETS]\r\nEnt0=3,28,500,0\r\n").entry().resetOn, 28);

    // With no RESETS line at all the fields have defaults, 1 for resetOn and for the day number.
    // That differs from a line that is present but empty, which reads 0 for resetOn.
    const Imported absent = importFrom(place, "Version=2.5\r\n", "");
    EXPECT_EQ(absent.entry().resetMode, 0);
    EXPECT_EQ(absent.entry().resetOn, 1);
    EXPECT_EQ(absent.entry().resetDay, convertOldDay(1, kToday));
    EXPECT_EQ(test::titlesOf(absent.entries), std::vector<std::string>{""});
}

// A sound file named in the options switches its sound on in 2.4 and in a file with no Version
// line. Version 2.2 ignores it. Version 2.8 has enable keys of its own, so there the file name
// alone does nothing and EnabWarnSnd=1 is needed.
TEST(OldLayoutImport, SoundFilesTurnTheirEnablesOnFromVersion24ButNotInTheDailyLayout) {
    struct Case {
        const char* general;
        std::int16_t warn, start, stop;
    };
    const Case cases[] = {
        {"Version=2.4\r\nWavFile=warn.wav\r\nEndSound=end.wav\r\n", 1, 0, 1},
        {"WavFile=warn.wav\r\nStartSound=start.wav\r\n", 1, 1, 0},
        {"Version=2.8\r\nWavFile=warn.wav\r\n", 0, 0, 0},
        {"Version=2.2\r\nWavFile=warn.wav\r\n", 0, 0, 0},
        {"Version=2.8\r\nWavFile=warn.wav\r\nEnabWarnSnd=1\r\n", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SettingsPlace place;
        const Imported imported = importFrom(place, c.general, "");
        EXPECT_EQ(imported.settings.warnSoundOn, c.warn) << c.general;
        EXPECT_EQ(imported.settings.startSoundOn, c.start) << c.general;
        EXPECT_EQ(imported.settings.endSoundOn, c.stop) << c.general;
    }
}

// Fields that are present still count when the rest of the line is missing: the warning enable is
// 1 although its times read 0.
TEST(OldLayoutImport, ShortLinesReadTheirMissingFieldsAsZero) {
    SettingsPlace place;
    const Imported imported =
        importFrom(place, "Version=2.8\r\n", "[CONNECT]\r\nEnt0=Mail\r\n[WARNINGS]\r\nEnt0=1\r\n[RESETS]\r\nEnt0=\r\n");
    EXPECT_EQ(test::titlesOf(imported.entries), std::vector<std::string>{"Mail"});
    EXPECT_EQ(imported.entry().totalTime, 0);
    EXPECT_EQ(imported.entry().launchEnabled, 0);
    EXPECT_EQ(imported.entry().warnEnabled, 1);
    EXPECT_EQ(imported.entry().warnTotal, 0);
    EXPECT_EQ(imported.entry().resetMode, 0);
    EXPECT_EQ(imported.entry().resetOn, 0);
}

TEST(OldLayoutImport, AFullSaveAddsTheCurrentLayoutAndTheNextStartReadsOnlyThat) {
    SettingsPlace place;
    const std::string older = "[CONNECT]\r\nEnt0=Mail,3600,1,term /p\r\n[PRIMETIME]\r\nEnt0=1,62,28800,61200,3600\r\n";
    Imported imported = importFrom(place, "Version=2.5\r\nWavFile=w.wav\r\n", older);
    SettingsFile file = place.open();

    // The first argument true saves the general part only. The version has to stay 2.5 here:
    // labelled 3.0, the file would be read by its new sections, which do not exist yet, and the
    // entries would be lost.
    ASSERT_TRUE(file.saveSettings(true, imported.settings, imported.entries, WindowPlacement{}));
    EXPECT_EQ(place.open().version(), "2.5") << "entries are not yet in the current layout";

    // This save writes the entries too, so the file can now be labelled with the current version.
    ASSERT_TRUE(file.saveSettings(false, imported.settings, imported.entries, WindowPlacement{}));
    const std::string saved = place.bytes();
    EXPECT_NE(saved.find(older), std::string::npos) << "the older sections stay as they were";
    SettingsFile next = place.open();
    EXPECT_EQ(next.version(), "3.0");
    // The same loading steps as importFrom, without writing the file first.
    Imported reloaded;
    next.loadGeneral(reloaded.settings);
    reloaded.entries.startUp(next.numEntries());
    next.loadAllEntries(reloaded.entries, kToday, reloaded.settings);
    EXPECT_EQ(test::titlesOf(reloaded.entries), test::titlesOf(imported.entries));
    EXPECT_EQ(reloaded.entry(), imported.entry());
    EXPECT_EQ(reloaded.settings, imported.settings);
    // The old line is still readable after the conversion, and it comes back whole, not only its
    // title field.
    EXPECT_EQ(next.legacyTitle(0), "Mail,3600,1,term /p");
}

// A session ends after the import and the program dies before its shutdown save: the next
// start must find that session's totals, and everything else as the import gave it.
TEST(OldLayoutImport, SessionTotalsSavedAfterTheImportSurviveACrash) {
    SettingsPlace place;
    const std::string older =
        "[CONNECT]\r\nEnt0=Mail,3600,1,term /p\r\nEnt1=News,60,0,\r\n"
        "[PRIMETIME]\r\nEnt0=1,62,28800,61200,3600\r\n[RESETS]\r\nEnt1=1,39,45,0\r\n";
    place.write("[GENERAL]\r\nNumEntries=2\r\nVersion=2.5\r\nWavFile=w.wav\r\n" + older);
    SettingsFile file = place.open();
    Imported imported;
    file.loadGeneral(imported.settings);
    imported.entries.startUp(file.numEntries());
    file.loadAllEntries(imported.entries, kToday, imported.settings);
    // A general save before the session leaves the entries in the old layout, so the totals save
    // below is what has to convert them.
    ASSERT_TRUE(file.saveSettings(true, imported.settings, imported.entries, WindowPlacement{}));

    // A reference into the table: the changes below are also what the reloaded slot is compared
    // with at the end. The imported total of 600 becomes 1800.
    ConnectionEntry& news = imported.entries.slot(1);
    news.totalTime += 1200;
    news.todayTime = 1200;
    news.primeTime = 300;
    news.totalCalls = 1;
    // Only entry 1 is passed, but Mail must be converted along with it. A file labelled 3.0 with
    // just one new section would lose Mail at the next start, which the comparison of slot 0 would
    // show.
    ASSERT_TRUE(file.saveEntryTotals(news, 1));
    EXPECT_FALSE(file.fullSaveDone()) << "the shutdown save still writes the edits made since";
    EXPECT_NE(place.bytes().find(older), std::string::npos) << "the older sections stay as they were";

    SettingsFile next = place.open();
    Imported reloaded;
    next.loadGeneral(reloaded.settings);
    reloaded.entries.startUp(next.numEntries());
    next.loadAllEntries(reloaded.entries, kToday, reloaded.settings);
    EXPECT_EQ(next.version(), "3.0");
    EXPECT_EQ(test::titlesOf(reloaded.entries), test::titlesOf(imported.entries));
    EXPECT_EQ(reloaded.entries.slot(0), imported.entries.slot(0));
    EXPECT_EQ(reloaded.entries.slot(1), news);
    EXPECT_EQ(reloaded.settings, imported.settings) << "the sound the import turned on stays on";

    // An edit made after the conversion must still reach the file through the same SettingsFile.
    // Slot 0 is stored in [CONNECT1].
    imported.entries.slot(0).warnEnabled = 1;
    ASSERT_TRUE(file.saveSettings(false, imported.settings, imported.entries, WindowPlacement{}));
    EXPECT_NE(test::sectionText(place.bytes(), "CONNECT1").find("WarnEnable=1\r\n"), std::string::npos);
}

// With no file there are no older entries to lose, so unlike with a 2.5 file a general save may
// set the current version at once.
TEST(OldLayoutImport, AGeneralOnlySaveOfANewFileLabelsItCurrent) {
    SettingsPlace place;
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EntryTable entries;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_EQ(place.open().version(), "3.0");
}

// The title here is the raw line cut at 63 characters, so 70 come back as 63. An index without a
// line gives an empty string.
TEST(OldLayoutImport, LegacyTitleIsTheWholeLineUpTo63Characters) {
    SettingsPlace place;
    place.write("[CONNECT]\nEnt1=" + std::string(70, 'x') + "\n");
    EXPECT_EQ(place.open().legacyTitle(1), std::string(63, 'x'));
    EXPECT_EQ(place.open().legacyTitle(0), "");
}

}  // namespace
}  // namespace lm
