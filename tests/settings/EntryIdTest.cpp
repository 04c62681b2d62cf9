// SPDX-License-Identifier: GPL-3.0-or-later
// The stable id of every entry, kept as the key EntryId of its section: made once, written at
// once, and kept through renames, moves and the other copies of the program on the same file.
#include "settings/ProfileDocument.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lm {
namespace {

using test::SettingsPlace;

const std::tm kToday = test::october1996();

// Three entries without ids, CRLF as an older copy wrote them.
const char* const kThreeWithoutIds =
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=3\r\nMode=1\r\n"
    "[CONNECT1]\r\nTitle=Office\r\nTotalTime=100\r\n"
    "[CONNECT2]\r\nTitle=Home\r\nTotalTime=200\r\n"
    "[CONNECT3]\r\nTitle=Night\r\nTotalTime=300\r\n";

struct Started : test::StartedProgram {
    explicit Started(const SettingsPlace& place) : StartedProgram(place, kToday) {}
};

std::string storedId(const SettingsPlace& place, int index) {
    return ProfileDocument::parse(place.bytes()).readString(entrySectionName(index), "EntryId", "", 64);
}

// The file with every EntryId line taken out.
std::string withoutIdLines(std::string bytes) {
    for (std::size_t at = bytes.find("EntryId="); at != std::string::npos; at = bytes.find("EntryId=")) {
        bytes.erase(at, bytes.find('\n', at) + 1 - at);
    }
    return bytes;
}

TEST(EntryIds, EntriesLoadedWithoutOneGetItWrittenAtOnceAndNothingElseChanges) {
    SettingsPlace place;
    place.write(kThreeWithoutIds);
    const Started run(place);

    std::set<EntryId> distinct;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(run.id(i), kNoEntryId);
        distinct.insert(run.id(i));
        EXPECT_EQ(storedId(place, i), entryIdText(run.id(i)));
        EXPECT_EQ(storedId(place, i).size(), 16U);
    }
    EXPECT_EQ(distinct.size(), 3U);
    EXPECT_EQ(withoutIdLines(place.bytes()), kThreeWithoutIds);
    EXPECT_NE(place.bytes().find("Title=Office\r\nTotalTime=100\r\nEntryId="), std::string::npos) << place.bytes();

    const std::string written = place.bytes();
    const Started next(place);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(next.id(i), run.id(i));
    EXPECT_EQ(place.bytes(), written) << "a file that holds every id is not written at a start";
}

// Both copies read the file before either wrote an id: the second takes the first one's ids.
TEST(EntryIds, TwoCopiesStartingTogetherKeepTheIdsTheFileReceivedFirst) {
    SettingsPlace place;
    place.write(kThreeWithoutIds);
    SettingsFile late = place.open();
    ASSERT_EQ(late.numEntries(), 3) << "read before the other copy wrote";
    const Started first(place);
    Options settings;
    EntryTable entries;
    late.loadProgram(settings, entries, kToday);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries.slot(i).id, first.id(i));
        EXPECT_EQ(storedId(place, i), entryIdText(first.id(i)));
    }
    EXPECT_EQ(withoutIdLines(place.bytes()), kThreeWithoutIds);
}

TEST(EntryIds, IdsStayWithTheirEntriesThroughARenameAndADeletionBeforeThem) {
    SettingsPlace place;
    place.write(kThreeWithoutIds);
    Started run(place);
    const EntryId home = run.id(1);
    const EntryId night = run.id(2);
    ASSERT_NE(home, kNoEntryId);
    ASSERT_NE(night, kNoEntryId);

    run.entries.setTitle(1, "Home, renamed");
    ASSERT_TRUE(run.file.saveEntries(run.entries));
    run.entries.deleteEntry(0);
    run.file.noteEntryDeleted(0);
    ASSERT_TRUE(run.file.saveEntries(run.entries));

    const Started next(place);
    EXPECT_EQ(test::titlesOf(next.entries), (std::vector<std::string>{"Home, renamed", "Night"}));
    EXPECT_EQ(next.id(0), home);
    EXPECT_EQ(next.id(1), night);
}

TEST(EntryIds, ANewEntryHasItsIdFromTheMomentItIsStored) {
    SettingsPlace place;
    place.write(kThreeWithoutIds);
    Started run(place);
    EXPECT_EQ(run.id(3), kNoEntryId) << "the New Entry slot has none";
    ASSERT_TRUE(run.entries.completeNewEntry());
    const EntryId added = run.id(3);
    EXPECT_NE(added, kNoEntryId);
    for (int i = 0; i < 3; ++i) EXPECT_NE(run.id(i), added);
    ASSERT_TRUE(run.file.saveEntries(run.entries));
    EXPECT_EQ(storedId(place, 3), entryIdText(added));
}

// No file yet: "Connection 1" has its id in memory, and the file has it from the first save on.
// A second copy that started before that save takes it as its own.
TEST(EntryIds, TheFirstEntryOfANewFileIsStoredWithItsIdAndTheOtherCopyTakesIt) {
    SettingsPlace place;
    Started first(place);
    Started second(place);
    ASSERT_NE(first.id(0), kNoEntryId);
    EXPECT_TRUE(place.bytes().empty()) << "a start alone writes no file";

    first.entries.slot(0).totalTime += 50;
    ASSERT_TRUE(first.file.saveEntryTotals(first.entries.slot(0), 0));
    EXPECT_EQ(storedId(place, 0), entryIdText(first.id(0)));

    second.entries.slot(0).totalTime += 30;
    ASSERT_TRUE(second.file.saveEntryTotals(second.entries.slot(0), 0));
    second.file.adoptStoredIds(second.entries);
    EXPECT_EQ(second.id(0), first.id(0));
    EXPECT_EQ(storedId(place, 0), entryIdText(first.id(0)));
    EXPECT_EQ(ProfileDocument::parse(place.bytes()).readInt("CONNECT1", "TotalTime", 0), 8);
}

// NumEntries beyond the sections the file holds: ids go only into the sections that exist.
TEST(EntryIds, ACountBeyondTheSectionsWritesNoSectionOfItsOwn) {
    SettingsPlace place;
    const std::string file = "[GENERAL]\nVersion=3.0\nNumEntries=40\n[CONNECT1]\nTitle=Only\n";
    place.write(file);
    const Started run(place);
    ASSERT_EQ(run.entries.entryCount(), kMaxEntries);
    EXPECT_EQ(withoutIdLines(place.bytes()), file);
    EXPECT_EQ(storedId(place, 0), entryIdText(run.id(0)));
    EXPECT_EQ(test::sectionText(place.bytes(), "CONNECT2"), "");
}

// An older layout keeps its entries in lines of section CONNECT; their ids go into the
// sections of the current layout, which the older layouts never read.
TEST(EntryIds, AnOlderLayoutsEntriesGetTheirIdsBesideIt) {
    SettingsPlace place;
    const std::string file = "[GENERAL]\nVersion=2.5\nNumEntries=2\n[CONNECT]\nEnt0=First,0,0\nEnt1=Second,0,0\n";
    place.write(file);
    const Started run(place);
    EXPECT_EQ(test::titlesOf(run.entries), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(storedId(place, 0), entryIdText(run.id(0)));
    EXPECT_EQ(storedId(place, 1), entryIdText(run.id(1)));
    EXPECT_NE(place.bytes().find("Version=2.5\n"), std::string::npos) << "the layout stays as it was";

    const Started next(place);
    EXPECT_EQ(test::titlesOf(next.entries), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(next.id(1), run.id(1));
}

}  // namespace
}  // namespace lm
