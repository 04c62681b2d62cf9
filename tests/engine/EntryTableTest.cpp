// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EntryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace {

// Slot 3 is given a time and a program first, so the checks show that newEntry clears what an
// earlier entry left there as well as setting the defaults.
TEST(EntryTable, NewEntryHasTheWholeDayAsPrimePeriodAndEverythingElseOff) {
    EntryTable table;
    table.slot(3).totalTime = 99;
    table.slot(3).launchProgram = "dialer";
    table.newEntry(3);
    const ConnectionEntry& e = table.slot(3);
    for (int d = 0; d < kWeekdays; ++d) {
        EXPECT_EQ(e.primeStart[static_cast<std::size_t>(d)], 0);
        // Times of day are in tenths of a second: 24 * 36000 = 864000 is the end of the day, so a
        // period from 0 to 864000 covers all of it.
        EXPECT_EQ(e.primeEnd[static_cast<std::size_t>(d)], 864000);
    }
    EXPECT_EQ(e.totalTime, 0);
    EXPECT_EQ(e.carrierDelaySeconds, 0);
    EXPECT_EQ(e.primeDays, 0);
    EXPECT_EQ(e.primeEnabled, 0);
    EXPECT_EQ(e.warnEnabled, 0);
    EXPECT_TRUE(e.launchProgram.empty());
    // Comparing with a default-constructed entry ties newEntry to the type's own initial values;
    // the other tests use the same comparison to recognise a fresh slot.
    EXPECT_EQ(e, ConnectionEntry{});
}

TEST(EntryTable, StartUpMakesTheNewEntrySlotAfterTheSavedOnes) {
    struct Case {
        int numEntries;
        bool noneStored;
        int entryCount;
        bool newEntrySlot;
    };
    // A count of 0 or below reports that nothing was stored, yet still gives one entry. Counts
    // above 32 are cut to 32. The New Entry slot needs a place of its own, so 31 saved entries are
    // the most that leave room for it.
    const Case cases[] = {
        {0, true, 1, true},    {-4, true, 1, true},    {1, false, 1, true},     {3, false, 3, true},
        {31, false, 31, true}, {32, false, 32, false}, {500, false, 32, false},
    };
    for (const Case& c : cases) {
        EntryTable table;
        table.slot(5).totalTime = 7;
        EXPECT_EQ(table.startUp(c.numEntries), c.noneStored) << c.numEntries;
        EXPECT_EQ(table.entryCount(), c.entryCount) << c.numEntries;
        EXPECT_EQ(table.hasNewEntrySlot(), c.newEntrySlot) << c.numEntries;
        // The New Entry slot has the index just after the saved entries. With 32 saved that index
        // lies past the table, and the answer must be false.
        EXPECT_EQ(table.isNewEntrySlot(c.entryCount), c.newEntrySlot);
        EXPECT_EQ(table.currentEntry(), 0);
        EXPECT_EQ(table.slot(5), ConnectionEntry{}) << "every slot starts fresh";
    }
}

TEST(EntryTable, CompletingTheNewEntrySlotMakesTheNextOneUntilTheTableIsFull) {
    EntryTable table;
    table.startUp(30);
    // The result tells whether another New Entry slot follows, not whether the entry was
    // completed: the second call returns false but still raises the count from 31 to 32. The third
    // has nothing to complete and leaves the count alone.
    EXPECT_TRUE(table.completeNewEntry());
    EXPECT_EQ(table.entryCount(), 31);
    EXPECT_TRUE(table.isNewEntrySlot(31));
    table.slot(31).totalTime = 5;
    EXPECT_FALSE(table.completeNewEntry()) << "32 saved entries leave no New Entry slot";
    EXPECT_EQ(table.entryCount(), 32);
    EXPECT_FALSE(table.hasNewEntrySlot());
    EXPECT_EQ(table.slot(31).totalTime, 5);
    EXPECT_FALSE(table.completeNewEntry());
    EXPECT_EQ(table.entryCount(), 32);
}

TEST(EntryTable, DeletingMovesLaterSlotsDown) {
    EntryTable table;
    table.startUp(3);
    // Each slot's value records its old index, so 101 in slot 0 after the deletion proves that the
    // second entry moved there.
    for (int i = 0; i < 3; ++i) table.slot(i).totalTime = 100 + i;
    table.slot(2).launchProgram = "third";
    // False here, because the table already had a New Entry slot; deleteEntry returns true when a
    // deletion from a full table brings that slot back.
    EXPECT_FALSE(table.deleteEntry(0));
    EXPECT_EQ(table.entryCount(), 2);
    EXPECT_EQ(table.slot(0).totalTime, 101);
    EXPECT_EQ(table.slot(1).totalTime, 102);
    EXPECT_EQ(table.slot(1).launchProgram, "third");
    EXPECT_TRUE(table.isNewEntrySlot(2));
    EXPECT_EQ(table.slot(2), ConnectionEntry{});
    // The New Entry slot moved from 3 to 2, and the place it left must be fresh too.
    EXPECT_EQ(table.slot(3), ConnectionEntry{});
}

TEST(EntryTable, DeletingFromAFullTableBringsBackTheNewEntrySlot) {
    EntryTable table;
    table.startUp(32);
    for (int i = 0; i < 32; ++i) table.slot(i).totalCalls = static_cast<std::int16_t>(i);
    EXPECT_TRUE(table.deleteEntry(10));
    EXPECT_EQ(table.entryCount(), 31);
    EXPECT_TRUE(table.isNewEntrySlot(31));
    // Slot 31 held 31 calls before the deletion; moving the entries down must not leave a second
    // copy of the last one there.
    EXPECT_EQ(table.slot(31), ConnectionEntry{});
    EXPECT_EQ(table.slot(10).totalCalls, 11);
    EXPECT_EQ(table.slot(30).totalCalls, 31);
}

// Each slot's title is the line the entries list shows for it: the stored entries' own, then
// "[New Entry]"; the titles move with their entries.
TEST(EntryTable, TitlesGoWithTheirSlots) {
    const auto lines = [](const EntryTable& table) {
        std::vector<std::string> titles;
        // occupiedSlots counts the New Entry slot along with the saved entries, so three saved
        // entries give four lines and a full table gives 32.
        for (int i = 0; i < table.occupiedSlots(); ++i) titles.push_back(table.title(i));
        return titles;
    };
    EntryTable table;
    EXPECT_TRUE(table.startUp(0));
    EXPECT_EQ(lines(table), (std::vector<std::string>{"Connection 1", "[New Entry]"}));

    table.startUp(3);
    for (const auto& [i, title] : {std::pair{0, "A"}, std::pair{1, "B"}, std::pair{2, "C"}}) table.setTitle(i, title);
    EXPECT_EQ(lines(table), (std::vector<std::string>{"A", "B", "C", "[New Entry]"}));
    table.deleteEntry(1);
    EXPECT_EQ(lines(table), (std::vector<std::string>{"A", "C", "[New Entry]"}));
    // Slot 2 is still the New Entry slot here. Its title is set before it is completed and must
    // stay with it, while the slot after it gets "[New Entry]".
    table.setTitle(2, "D");
    EXPECT_TRUE(table.completeNewEntry());
    EXPECT_EQ(lines(table), (std::vector<std::string>{"A", "C", "D", "[New Entry]"}));

    table.startUp(32);
    for (int i = 0; i < 32; ++i) table.setTitle(i, "E" + std::to_string(i));
    EXPECT_TRUE(table.deleteEntry(0));
    EXPECT_EQ(table.title(0), "E1");
    EXPECT_EQ(table.title(30), "E31");
    EXPECT_EQ(table.title(31), "[New Entry]") << "the New Entry slot a full table gets back";
}

// The entry that takes the deleted entry's index becomes current; a current New Entry slot
// moves down with the others and stays current.
TEST(EntryTable, CurrentEntryAfterADeletionIsAnOccupiedSlot) {
    struct Case {
        int saved, current, deleted;
        int currentAfter;
        std::int32_t totalTimeAfter;  // of the current entry: 100 + its old slot, 0 for a fresh one
    };
    const Case cases[] = {
        {3, 1, 1, 1, 102},                        // the former third entry moves in
        {3, 2, 2, 2, 0},                          // the last saved entry: the New Entry slot moves in
        {3, 3, 0, 2, 0},                          // the New Entry slot is current and moves down
        {3, 3, 2, 2, 0},    {32, 31, 31, 31, 0},  // a full table: the New Entry slot comes back where the entry was
        {32, 5, 5, 5, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.saved << " saved, current " << c.current << ", deleting " << c.deleted);
        EntryTable table;
        table.startUp(c.saved);
        // Only saved slots are marked, so a total of 0 identifies the New Entry slot. In the last
        // case the entry from slot 6 moves into slot 5, hence 106.
        for (int i = 0; i < c.saved; ++i) table.slot(i).totalTime = 100 + i;
        table.setCurrentEntry(c.current);
        // An index outside the occupied slots would select entry 0, and the case would then test
        // another deletion than the one it describes.
        ASSERT_EQ(table.currentEntry(), c.current);
        table.deleteEntry(c.deleted);
        EXPECT_EQ(table.currentEntry(), c.currentAfter);
        EXPECT_LT(table.currentEntry(), table.occupiedSlots());
        EXPECT_EQ(table.entry().totalTime, c.totalTimeAfter);
    }
}

TEST(EntryTable, DeletingOutsideTheSavedEntriesChangesNothing) {
    EntryTable table;
    table.startUp(2);
    table.slot(1).totalTime = 9;
    // With two saved entries, 2 is the New Entry slot, which can't be deleted, 3 is an unused
    // slot, and -1 and 40 lie outside the table. False is also the result of an ordinary deletion,
    // so the count and the contents are checked as well.
    for (const int k : {-1, 2, 3, 40}) EXPECT_FALSE(table.deleteEntry(k)) << k;
    EXPECT_EQ(table.entryCount(), 2);
    EXPECT_EQ(table.slot(1).totalTime, 9);
}

TEST(EntryTable, CopyIsByValue) {
    EntryTable table;
    table.slot(1).launchProgram = "term";
    table.slot(1).primeEnd[2] = 5;
    // The destination comes first: slot 1 is copied to slot 0. Changing the source afterwards
    // shows that the copy has its own string.
    table.copyEntry(0, 1);
    table.slot(1).launchProgram = "changed";
    EXPECT_EQ(table.slot(0).launchProgram, "term");
    EXPECT_EQ(table.slot(0).primeEnd[2], 5);
}

TEST(EntryTable, CurrentEntryOutsideTheTableSelectsTheFirst) {
    EntryTable table;
    table.startUp(5);
    table.setCurrentEntry(5);
    EXPECT_EQ(table.currentEntry(), 5) << "the New Entry slot may be current";
    // The limit is the occupied slots, not the table's size: with five saved entries, 6 and 31 are
    // refused although the table has 32 slots.
    for (const int index : {6, -1, 31, 32, 1000}) {
        table.setCurrentEntry(index);
        EXPECT_EQ(table.currentEntry(), 0) << index;
    }
    table.startUp(32);
    table.setCurrentEntry(31);
    EXPECT_EQ(table.currentEntry(), 31);
    table.setCurrentEntry(32);
    EXPECT_EQ(table.currentEntry(), 0);
    table.setCurrentEntry(7);
    // Written after the selection, so entry() must give the slot's present contents, not a copy
    // made by setCurrentEntry.
    table.slot(7).totalTime = 3;
    EXPECT_EQ(table.entry().totalTime, 3);
}

}  // namespace
}  // namespace lm
