#include "ProfileDocument.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace lm {
namespace {

using test::SettingsPlace;

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr int kManySections = 100000;

std::string randomBytes() {
    std::mt19937 generator(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(64 * 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(generator));
    return bytes;
}

std::string manySections() {
    std::string bytes;
    for (int i = 0; i < kManySections; ++i) bytes += "[S" + std::to_string(i) + "]\r\nKey=" + std::to_string(i) + "\r\n";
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
        MonitorSettings settings;
        file.loadGeneral(settings);
        EXPECT_EQ(settings.port, 1) << c.name;
        EXPECT_EQ(file.numEntries(), 0) << c.name;
        EntryTable entries;
        entries.startUp(file.numEntries());
        std::vector<std::string> titles;
        file.loadAllEntries(entries, titles, test::october1996(), settings);
        EXPECT_TRUE(titles.empty()) << c.name;

        ASSERT_TRUE(file.saveSettings(false, settings, entries, {"Connection 1"}, WindowPlacement{})) << c.name;
        const std::string saved = place.bytes();
        EXPECT_EQ(saved.compare(0, c.bytes.size(), c.bytes), 0) << c.name << ": the old bytes come first, unchanged";
        const SettingsFile next = place.open();
        EXPECT_EQ(next.version(), "3.0") << c.name;
        EXPECT_EQ(next.numEntries(), 1) << c.name;
    }
}

TEST(SettingsBadInput, ATruncatedLastLineReadsWhatIsThere) {
    SettingsPlace place;
    place.write("[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Mai");
    SettingsFile file = place.open();
    MonitorSettings settings;
    file.loadGeneral(settings);
    EntryTable entries;
    entries.startUp(file.numEntries());
    std::vector<std::string> titles;
    file.loadAllEntries(entries, titles, test::october1996(), settings);
    EXPECT_EQ(titles, std::vector<std::string>{"Mai"});

    ASSERT_TRUE(file.saveEntryTotals(entries.slot(0), 0));
    EXPECT_NE(place.bytes().find("[CONNECT1]\r\nTitle=Mai\r\nTotalTime=0\r\n"), std::string::npos);
}

TEST(ProfileDocumentBadInput, EveryByteSurvivesAParseAndNoValueBreaksALine) {
    for (const Case& c : badFiles()) {
        EXPECT_EQ(ProfileDocument::parse(c.bytes).serialize(), c.bytes) << c.name;
    }
    ProfileDocument document = ProfileDocument::parse("[S]\nA=1\n");
    document.write("S", "A", "two\r\nlines\n[T]");
    document.write("S", "NUL", std::string("a\0b", 3));
    EXPECT_EQ(document.serialize(), std::string("[S]\nA=two  lines [T]\nNUL=a\0b\n", 29));
    EXPECT_EQ(document.readString("S", "NUL", "", 10), std::string("a\0b", 3));
}

}  // namespace
}  // namespace lm
