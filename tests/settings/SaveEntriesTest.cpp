// SPDX-License-Identifier: GPL-3.0-or-later
// The entries saved at once after an entry is added or deleted: the count and every stored
// entry's section, nothing of the shutdown's full save.
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::SettingsPlace;

// Checks which sections a save of the entries writes, by saving and then loading the same place
// again. Deleting an entry moves the later ones down a slot, so their sections must be rewritten
// under new numbers. Older layouts have to be converted by that same save. The last two tests give
// a count larger than the entries the file really holds and check that loading and saving adds no
// sections for the surplus.
const std::tm kToday = test::october1996();

TEST(SaveEntries, ADeletionRewritesTheMovedEntriesAndLeavesTheOldLastSection) {
    SettingsPlace place;
    const std::string third = "[CONNECT3]\r\nTitle=Gamma\r\nTotalTime=300\r\nOwnKey=kept\r\n";
    place.write(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=3\r\nLast=1\r\nMode=1\r\n"
        "[CONNECT1]\r\nTitle=Alpha\r\nTotalTime=100\r\n"
        "[CONNECT2]\r\nTitle=Beta\r\nTotalTime=200\r\nTotalCalls=7\r\n" +
        third);
    SettingsFile file = place.open();
    test::LoadedSettings loaded = test::loadAll(file, kToday);
    // Beta leaves slot 1 and Gamma moves there from slot 2, so [CONNECT2] must now hold Gamma.
    // [CONNECT3] is beyond the new count and keeps its bytes, OwnKey included.
    loaded.entries.deleteEntry(1);

    ASSERT_TRUE(file.saveEntries(loaded.entries));
    EXPECT_FALSE(file.fullSaveDone());
    const std::string saved = place.bytes();
    EXPECT_NE(saved.find(third), std::string::npos) << saved;
    SettingsFile next = place.open();
    EXPECT_EQ(next.numEntries(), 2);
    EXPECT_EQ(next.last(), 1) << "Last is the general save's";
    const test::LoadedSettings reloaded = test::loadAll(next, kToday);
    EXPECT_EQ(test::titlesOf(reloaded.entries), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(reloaded.entries.slot(1).totalTime, 3000);
    // Gamma had no TotalCalls line, so the save must replace Beta's 7 in [CONNECT2] instead of
    // leaving the key alone.
    EXPECT_EQ(reloaded.entries.slot(1).totalCalls, 0) << "Beta's calls went with Beta";
    EXPECT_NE(test::sectionText(saved, "GENERAL").find("Mode=1\r\n"), std::string::npos);
}

TEST(SaveEntries, AnOlderLayoutIsWrittenInTheCurrentOneWithTheOptionsItImplied) {
    SettingsPlace place;
    place.write(
        "[GENERAL]\r\nNumEntries=2\r\nVersion=2.5\r\nWavFile=w.wav\r\n"
        "[CONNECT]\r\nEnt0=Mail,3600,1,term /p\r\nEnt1=News,60,0,\r\n");
    SettingsFile file = place.open();
    test::LoadedSettings loaded = test::loadAll(file, kToday);
    ASSERT_EQ(loaded.entries.entryCount(), 2);
    // News moves to slot 0 before anything was saved, so the conversion must write the table as it
    // is now, not the old lines by their old index.
    loaded.entries.deleteEntry(0);

    ASSERT_TRUE(file.saveEntries(loaded.entries));
    SettingsFile next = place.open();
    EXPECT_EQ(next.version(), "3.0");
    const test::LoadedSettings reloaded = test::loadAll(next, kToday);
    EXPECT_EQ(test::titlesOf(reloaded.entries), (std::vector<std::string>{"News"}));
    EXPECT_EQ(reloaded.entries.slot(0), loaded.entries.slot(0));
    EXPECT_EQ(reloaded.settings, loaded.settings) << "the sound the import turned on stays on";
}

// NumEntries says 40, the file holds one section: the 31 entries without one are shown, but the
// saves write none of them unless the user changed it.
TEST(SaveEntries, EntriesACountBeyondTheSectionsMadeUpAreNotWritten) {
    SettingsPlace place;
    place.write("[GENERAL]\nVersion=3.0\nNumEntries=40\n[CONNECT1]\nTitle=Only\nTotalTime=100\n");
    test::StartedProgram run(place, kToday);
    // The names refer to the members of run, so the edits below change the very objects that are
    // saved.
    auto& [file, settings, entries] = run;
    ASSERT_EQ(entries.entryCount(), kMaxEntries);
    // Slot 5 is stored in [CONNECT6]. The new title makes this entry the user's own, so it is the
    // one surplus entry that has to be written.
    entries.setTitle(5, "Named");
    entries.slot(0).totalTime = 2000;

    ASSERT_TRUE(file.saveEntries(entries));
    ASSERT_TRUE(file.saveSettings(false, settings, entries, WindowPlacement{}));
    const std::string saved = place.bytes();
    // The total of 2000 is stored in seconds as 200. The search text ends in a bare LF, so it also
    // holds the save to the line ends of the file.
    EXPECT_NE(test::sectionText(saved, "CONNECT1").find("TotalTime=200\n"), std::string::npos) << saved;
    EXPECT_NE(test::sectionText(saved, "CONNECT6").find("Title=Named\n"), std::string::npos) << saved;
    // Runs one past the highest possible section, to 33, so a write beyond the table would be seen
    // as well.
    for (int i = 2; i <= kMaxEntries + 1; ++i) {
        if (i == 6) continue;
        EXPECT_EQ(test::sectionText(saved, "CONNECT" + std::to_string(i)), "") << i;
    }
}

// The same in an older layout, whose entries are lines: its conversion writes the lines it has.
TEST(SaveEntries, AnOlderLayoutsCountBeyondItsLinesAddsNoSection) {
    SettingsPlace place;
    place.write("[GENERAL]\nVersion=2.5\nNumEntries=3\n[CONNECT]\nEnt0=First,60,0\n");
    test::StartedProgram run(place, kToday);
    auto& [file, settings, entries] = run;
    ASSERT_EQ(entries.entryCount(), 3);
    // The line's 60 seconds were loaded as 600, making 700 now. Saving these totals converts the
    // file, and the full save after it gets a second chance to add sections 2 and 3; neither may
    // do so.
    entries.slot(0).totalTime += 100;
    ASSERT_TRUE(file.saveEntryTotals(entries.slot(0), 0));
    ASSERT_TRUE(file.saveSettings(false, settings, entries, WindowPlacement{}));
    const std::string saved = place.bytes();
    EXPECT_NE(test::sectionText(saved, "CONNECT1").find("Title=First\n"), std::string::npos) << saved;
    EXPECT_EQ(test::sectionText(saved, "CONNECT2"), "") << saved;
    EXPECT_EQ(test::sectionText(saved, "CONNECT3"), "") << saved;
}

}  // namespace
}  // namespace lm
