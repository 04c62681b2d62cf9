// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ProfileDocument.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace lm {
namespace {

using test::SettingsPlace;

// Gives damaged, oversized and wrongly encoded files to the settings code and checks that reading
// falls back to defaults where it must and that saving keeps the bytes already there. badFiles
// supplies the inputs of two tests, one that takes them through SettingsFile and one that uses
// ProfileDocument alone. The SettingsFile tests put bytes into a SettingsPlace, open it, load the
// general settings and the entries, then save and compare the raw bytes. The entry table has to be
// started with the file's count before entries are loaded into it.
constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kManySections = 100000;

std::string randomBytes() {
    // The fixed seed repeats the same bytes in each run, so a failure can be reproduced. Another
    // standard library may draw other bytes, as the distribution's method is not prescribed.
    std::mt19937 generator(20261222);
    // The distribution draws int because the standard does not allow it a char type; 0 to 255 then
    // fits one byte.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(generator));
    return bytes;
}

std::string manySections() {
    std::string bytes;
    for (int i = 0; i < kManySections; ++i)
        bytes += "[S" + std::to_string(i) + "]\r\nKey=" + std::to_string(i) + "\r\n";
    return bytes;
}

struct Case {
    const char* name;
    std::string bytes;
};

// Files that are not what the program wrote: each loads as defaults where nothing can be read,
// and a full save adds the program's sections after the bytes that were there.
std::vector<Case> badFiles() {
    return {
        {"random bytes", randomBytes()},
        {"NUL bytes", std::string(4096, '\0')},
        {"a 1 MB line", "[Other]\r\nLong=" + std::string(kMegabyte, '7') + "\r\n"},
        {"a 1 MB line without line end", std::string(kMegabyte, '[')},
        {"100,000 sections", manySections()},
    };
}

TEST(SettingsBadInput, UnreadableContentGivesDefaultsAndSurvivesAFullSave) {
    for (const Case& c : badFiles()) {
        SettingsPlace place;
        place.write(c.bytes);
        SettingsFile file = place.open();
        Options settings;
        file.loadGeneral(settings);
        EXPECT_EQ(settings.port, 1) << c.name;
        EXPECT_EQ(file.numEntries(), 0) << c.name;
        EntryTable entries;
        // The count is 0 here, yet the table ends up with one entry, titled kFirstEntryText. This
        // is why the saved file counts 1 when it is opened again.
        entries.startUp(file.numEntries());
        file.loadAllEntries(entries, test::october1996(), settings);
        EXPECT_EQ(test::titlesOf(entries), std::vector<std::string>{kFirstEntryText}) << c.name << ": no entry read";

        ASSERT_TRUE(file.saveSettings(false, settings, entries, WindowPlacement{})) << c.name;
        const std::string saved = place.bytes();
        EXPECT_EQ(saved.compare(0, c.bytes.size(), c.bytes), 0) << c.name << ": the old bytes come first, unchanged";
        // Opening again shows that the added sections can be read back. After the line without a
        // line end, they would be lost if they were joined to it.
        SettingsFile next = place.open();
        EXPECT_EQ(next.version(), "3.0") << c.name;
        EXPECT_EQ(next.numEntries(), 1) << c.name;
    }
}

TEST(SettingsBadInput, ATruncatedLastLineReadsWhatIsThere) {
    SettingsPlace place;
    place.write("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Mai");
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EntryTable entries;
    entries.startUp(file.numEntries());
    file.loadAllEntries(entries, test::october1996(), settings);
    EXPECT_EQ(test::titlesOf(entries), std::vector<std::string>{"Mai"});

    // The save has to end the cut-off line before it adds its own; otherwise the file would read
    // Title=MaiTotalTime=0.
    ASSERT_TRUE(file.saveEntryTotals(entries.slot(0), 0));
    EXPECT_NE(place.bytes().find("[CONNECT1]\r\nTitle=Mai\r\nTotalTime=0\r\n"), std::string::npos);
}

// An editor's byte-order mark before the first section must not hide it: the program would
// run on defaults and its exit save would write a fresh first entry over the user's.
TEST(SettingsBadInput, AUtf8ByteOrderMarkIsReadAsIfAbsentAndKept) {
    for (const char* end : {"\r\n", "\n"}) {
        const std::string n = end;
        SettingsPlace place;
        const std::string bytes = "\xEF\xBB\xBF[GENERAL]" + n + "Version=3.0" + n + "NumEntries=1" + n + "Port=3" + n +
                                  "[CONNECT1]" + n + "Title=Home" + n + "TotalTime=3600" + n;
        place.write(bytes);
        SettingsFile file = place.open();
        test::LoadedSettings state = test::loadAll(file, test::october1996());
        EXPECT_EQ(state.settings.port, 3);
        EXPECT_EQ(test::titlesOf(state.entries), std::vector<std::string>{"Home"});
        // The table counts in tenths of the file's unit: 3600 in the file is 36000 here, and the
        // save turns it back into 3600.
        EXPECT_EQ(state.entries.slot(0).totalTime, 36000);

        ASSERT_TRUE(test::fullSave(file, state));
        const std::string saved = place.bytes();
        // Searching backwards from position 0 can match only at the start, so this checks how the
        // file begins.
        EXPECT_EQ(
            saved.rfind("\xEF\xBB\xBF[GENERAL]" + n + "Version=3.0" + n + "NumEntries=1" + n + "Port=3" + n, 0), 0u);
        EXPECT_EQ(saved.find("[GENERAL]"), saved.rfind("[GENERAL]")) << "no second GENERAL section";
        EXPECT_NE(
            test::sectionText(saved, "CONNECT1").find("Title=Home" + n + "TotalTime=3600" + n), std::string::npos);
        // The search starts at 1 to step past the mark at offset 0, so a hit would be a second
        // mark inside the text.
        EXPECT_EQ(saved.find("\xEF\xBB\xBF", 1), std::string::npos);
    }
}

// UTF-16 (or UTF-32) text is neither read as settings nor written into: the saves fail and say
// why, and the file stays as it is.
TEST(SettingsBadInput, AUtf16FileIsRefusedAndNeverWrittenInto) {
    const std::string general = "[GENERAL]\r\nPort=3\r\n";
    std::string little = "\xFF\xFE";
    std::string big = "\xFE\xFF";
    for (const char c : general) {
        // An ASCII character has a zero high byte in UTF-16, which follows it in little-endian
        // order and precedes it in big-endian order.
        little += std::string{c, '\0'};
        big += std::string{'\0', c};
    }
    // With the two mark bytes cut off, the encoding has to be recognised from the text itself.
    const std::string unmarked = little.substr(2);
    for (const std::string& bytes : {little, big, unmarked}) {
        SettingsPlace place;
        place.write(bytes);
        SettingsFile file = place.open();
        test::LoadedSettings state = test::loadAll(file, test::october1996());
        EXPECT_EQ(state.settings.port, 1);
        EXPECT_NE(file.lastError().find("UTF-16"), std::string::npos) << file.lastError();
        // The totals, the full save and the icon position are separate ways into the file, and
        // each has to refuse by itself.
        EXPECT_FALSE(file.saveEntryTotals(state.entries.slot(0), 0));
        EXPECT_FALSE(test::fullSave(file, state));
        EXPECT_FALSE(file.writeIconPos(1, 2));
        EXPECT_NE(file.lastError().find("UTF-16"), std::string::npos) << file.lastError();
        EXPECT_EQ(place.bytes(), bytes);
    }
}

TEST(ProfileDocumentBadInput, EveryByteSurvivesAParseAndNoValueBreaksALine) {
    for (const Case& c : badFiles()) {
        EXPECT_EQ(ProfileDocument::parse(c.bytes).serialize(), c.bytes) << c.name;
    }
    ProfileDocument document = ProfileDocument::parse("[S]\nA=1\n");
    document.write("S", "A", "two\r\nlines\n[T]");
    document.write("S", "NUL", std::string("a\0b", 3));
    // Each line-break character becomes one space, so \r\n leaves two. Kept as they were, they
    // would put [T] on its own line, where it would read as a section. The length 29 is given
    // because the text holds a NUL, at which the plain string constructor would stop.
    EXPECT_EQ(document.serialize(), std::string("[S]\nA=two  lines [T]\nNUL=a\0b\n", 29));
    EXPECT_EQ(document.readString("S", "NUL", "", 10), std::string("a\0b", 3));
}

}  // namespace
}  // namespace lm
