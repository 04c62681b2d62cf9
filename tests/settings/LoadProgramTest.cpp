// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

// Checks what loadProgram leaves in an entry table for several settings files. Each case is
// written to its own settings place and loaded over a table whose titles were already filled, then
// the occupied titles, the count, the New Entry slot and the current entry are compared. The file
// text and the expected titles are both generated from the same count, so they agree on numbering
// from 1. A separate test looks at the slot just past the count.
struct LoadCase {
    const char* name;
    std::string file;
    std::vector<std::string> titles;
    int entryCount;
    bool newEntrySlot;
};

std::string entries(int count) {
    std::string text = "[GENERAL]\nVersion=3.0\nNumEntries=" + std::to_string(count) + "\n";
    // Sections count from 1 but table slots from 0: [CONNECT1] with title E1 is expected in slot
    // 0. A count of 0 gives the GENERAL section alone.
    for (int i = 1; i <= count; ++i) text += "[CONNECT" + std::to_string(i) + "]\nTitle=E" + std::to_string(i) + "\n";
    return text;
}

std::vector<std::string> titlesUpTo(int count) {
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i) titles.push_back("E" + std::to_string(i));
    return titles;
}

// The lines of the entries list: the titles of the occupied slots.
std::vector<std::string> occupiedTitles(const EntryTable& table) {
    std::vector<std::string> titles;
    for (int i = 0; i < table.occupiedSlots(); ++i) titles.push_back(table.title(i));
    return titles;
}

class LoadProgram : public ::testing::TestWithParam<LoadCase> {};

// The occupied slots hold the titles read, the New Entry line last while there is room.
TEST_P(LoadProgram, TitlesFollowTheTableRules) {
    const LoadCase& c = GetParam();
    test::SettingsPlace place;
    // An empty text stands for no file, so nothing is written in that case.
    if (!c.file.empty()) place.write(c.file);
    Options settings;
    EntryTable table;
    // Every slot is filled first, so a title the load fails to replace shows up in the comparison.
    for (int i = 0; i < kMaxEntries; ++i) table.setTitle(i, "left over");
    place.open().loadProgram(settings, table, test::october1996());

    EXPECT_EQ(occupiedTitles(table), c.titles);
    EXPECT_EQ(table.entryCount(), c.entryCount);
    EXPECT_EQ(table.hasNewEntrySlot(), c.newEntrySlot);
    EXPECT_EQ(table.currentEntry(), 0);
}

std::vector<std::string> plusNewEntry(std::vector<std::string> titles) {
    titles.emplace_back("[New Entry]");
    return titles;
}

// With 31 entries the New Entry line takes the 32nd and last slot; with 32 there is no room, so
// the list ends at E32 and hasNewEntrySlot is false.
INSTANTIATE_TEST_SUITE_P(Files, LoadProgram,
                         ::testing::Values(LoadCase{"NoFile", "", {"Connection 1", "[New Entry]"}, 1, true},
                                           LoadCase{"NoEntries", entries(0), {"Connection 1", "[New Entry]"}, 1, true},
                                           LoadCase{"Two", entries(2), plusNewEntry(titlesUpTo(2)), 2, true},
                                           LoadCase{"ThirtyOne", entries(31), plusNewEntry(titlesUpTo(31)), 31, true},
                                           LoadCase{"Full", entries(32), titlesUpTo(32), 32, false},
                                           LoadCase{"OlderLayout",
                                                    "[GENERAL]\nVersion=2.8\nNumEntries=1\n[CONNECT]\nEnt0=Old\n",
                                                    {"Old", "[New Entry]"},
                                                    1,
                                                    true}),
                         [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

// A New Entry slot starts fresh even where the file keeps an old section beyond the count.
TEST(LoadProgramSlot, NewEntrySlotIgnoresAnOldSectionBeyondTheCount) {
    test::SettingsPlace place;
    // NumEntries=1 makes slot 1 the New Entry slot, the very slot [CONNECT2] would fill if its
    // title and total were read.
    place.write(entries(1) + "[CONNECT2]\nTitle=Gone\nTotalTime=500\n");
    Options settings;
    EntryTable table;
    place.open().loadProgram(settings, table, test::october1996());
    EXPECT_EQ(table.slot(1).totalTime, 0);
    EXPECT_EQ(table.title(1), "[New Entry]");
}

}  // namespace
}  // namespace lm
