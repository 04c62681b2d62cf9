// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AutostartEntry.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lm {
namespace {

using test::readBytes;
using test::TempDir;

// Checks the desktop entry that starts the program at login: how a command line is quoted for its
// Exec value, where the entry lives, and what look, write and remove do with it. Tests that touch
// the disk give AutostartEntry a folder inside a TempDir, so the user's real one is not involved.
// look reports what it finds as a Found, while write and remove return an empty string on success.
// kProgram is the program to be started, and kWritten is the exact text that write has to produce
// for it.
const AutostartProgram kProgram{"Linkmeter", "io.example.meter", R"("/opt/Link Meter/linkmeter" L2)"};

// The whole file as the program writes it.
const std::string kWritten =
    "# Written by Linkmeter: \"Start at Login\" on the Display page of Configure. Unchecking it removes this file.\n"
    "[Desktop Entry]\nType=Application\nName=Linkmeter\nExec=\"/opt/Link Meter/linkmeter\" L2\n"
    "Icon=io.example.meter\nTerminal=false\nX-Linkmeter-Autostart=true\n";

// Each value as it stands in the file: quoting first, then the string escapes, so a literal
// backslash in a quoted argument takes four.
TEST(DesktopExecValue, QuotesWhatTheRulesReserveAndEscapesTheString) {
    // A dollar sign shows both steps: quoting turns a$b into a\$b, and the string escape then
    // doubles the backslash to a\\$b. A newline has no quoting of its own and only becomes a
    // backslash and an n.
    const struct {
        const char* program;
        const char* commandLine;
        const char* value;
    } cases[] = {
        {"/usr/bin/linkmeter", "", "/usr/bin/linkmeter"},
        {"/home/me/Link Meter/build/app/linkmeter", "L2", R"("/home/me/Link Meter/build/app/linkmeter" L2)"},
        {"/opt/a$b`c\"d/linkmeter", "3", R"("/opt/a\\$b\\`c\\"d/linkmeter" 3)"},
        {"/opt/back\\slash/linkmeter", "", R"("/opt/back\\\\slash/linkmeter")"},
        {"/opt/it's/linkmeter", "", R"("/opt/it's/linkmeter")"},
        {"/opt/new\nline/linkmeter", "", R"("/opt/new\nline/linkmeter")"},
        {"/opt/100%/linkmeter", "", "/opt/100%%/linkmeter"},
        {"/opt/100% sure/linkmeter", "", R"("/opt/100%% sure/linkmeter")"},
        // The program joins its arguments with one space each: the same words give it the same
        // line, an empty one included.
        {"/usr/bin/linkmeter", "L 2", "/usr/bin/linkmeter L 2"},
        {"/usr/bin/linkmeter", "a  b", R"(/usr/bin/linkmeter a "" b)"},
        {"/usr/bin/linkmeter", "#1 ~x", R"(/usr/bin/linkmeter "#1" "~x")"},
    };
    // A percent sign is doubled because a single one would begin a field code, but it calls for no
    // quotes by itself: 100% stays bare, and it is the space in "100% sure" that brings them.
    for (const auto& c : cases) {
        EXPECT_EQ(desktopExecValue(c.program, c.commandLine), c.value) << c.program << " | " << c.commandLine;
    }
}

TEST(AutostartEntry, TheFolderIsAutostartInTheUsersConfigurationDirectory) {
    EXPECT_EQ(AutostartEntry::folderFor("/xdg", "/home/u"), "/xdg/autostart");
    // Without a configuration directory, .config in the home folder stands in. With neither, the
    // result is empty rather than a path that starts at the root.
    EXPECT_EQ(AutostartEntry::folderFor(nullptr, "/home/u"), "/home/u/.config/autostart");
    EXPECT_EQ(AutostartEntry::folderFor(nullptr, nullptr), "");
}

TEST(AutostartEntry, IsWrittenWithItsFolderFoundAsOursAndRemoved) {
    const TempDir dir;
    // The test makes no folder itself, so write has to create the ones on the way to the file.
    const AutostartEntry entry(dir.file("config/autostart"), kProgram);
    EXPECT_EQ(entry.path(), dir.file("config/autostart/io.example.meter.desktop"));
    EXPECT_FALSE(entry.look().exists);

    EXPECT_EQ(entry.write(), "");
    EXPECT_EQ(readBytes(entry.path()), kWritten);
    const AutostartEntry::Found found = entry.look();
    EXPECT_TRUE(found.ours);
    EXPECT_TRUE(found.startsAtLogin());
    EXPECT_EQ(found.exec, R"("/opt/Link Meter/linkmeter" L2)");

    EXPECT_EQ(entry.remove(), "");
    EXPECT_FALSE(std::filesystem::exists(entry.path()));
    EXPECT_EQ(entry.remove(), "") << "nothing there is what was asked";
    // A default directory_iterator is the end iterator, so equality means the folder is still
    // there and empty. For a missing folder the constructor would throw.
    EXPECT_EQ(std::filesystem::directory_iterator(dir.file("config/autostart")), std::filesystem::directory_iterator())
        << "no temporary file is left behind";
}

TEST(AutostartEntry, TellsAFileOfItsOwnFromAnotherAndOneSwitchedOff) {
    // Only the X-Linkmeter-Autostart key makes a file ours: the first row has the program's name
    // and command and is still foreign. The second row has CRLF line ends and spaces around the
    // equals sign, which must not become part of the values.
    const struct {
        const char* text;
        bool ours;
        bool hidden;
        const char* exec;
    } cases[] = {
        // A desktop's startup settings copy the program's own desktop entry.
        {"[Desktop Entry]\nType=Application\nName=Linkmeter\nExec=linkmeter\n", false, false, "linkmeter"},
        {"[Desktop Entry]\r\nExec = other --tray\r\nHidden = true\r\n", false, true, "other --tray"},
        {"[Desktop Entry]\nExec=linkmeter\nX-Linkmeter-Autostart=true\nHidden=true\n", true, true, "linkmeter"},
        // Keys are case-sensitive, and only those of the [Desktop Entry] group count.
        {"[Desktop Entry]\nExec=a\nhidden=true\nx-linkmeter-autostart=true\n", false, false, "a"},
        {"[Desktop Entry]\nExec=a\n[Desktop Action Tray]\nExec=b\nHidden=true\nX-Linkmeter-Autostart=true\n", false,
         false, "a"},
        {"# Hidden=true\n", false, false, ""},
    };
    for (const auto& c : cases) {
        const TempDir dir;
        const AutostartEntry entry(dir.path().string(), kProgram);
        test::writeBytes(entry.path(), c.text);
        const AutostartEntry::Found found = entry.look();
        EXPECT_TRUE(found.exists) << c.text;
        EXPECT_EQ(found.ours, c.ours) << c.text;
        EXPECT_EQ(found.hidden, c.hidden) << c.text;
        // Hidden alone decides this, whoever wrote the file; it holds even for the last row, which
        // has no Exec at all.
        EXPECT_EQ(found.startsAtLogin(), !c.hidden) << c.text;
        EXPECT_EQ(found.exec, c.exec) << c.text;
    }
}

TEST(AutostartEntry, AFolderThatCannotBeMadeIsToldAndNothingIsWritten) {
    const TempDir dir;
    // A file where the autostart folder would be: even root cannot make the folder there.
    const std::string folder = dir.write("autostart", "not a folder");
    const AutostartEntry entry(folder, kProgram);
    EXPECT_FALSE(entry.look().exists) << "nothing starts from there";
    const std::string failure = entry.write();
    EXPECT_NE(failure.find(entry.path()), std::string::npos) << failure;
    // The file in the way keeps its bytes: write may not clear the path by removing it.
    EXPECT_EQ(readBytes(folder), "not a folder");
}

TEST(AutostartEntry, AFolderInTheFilesPlaceIsThereNotOursAndNotReplaced) {
    const TempDir dir;
    const AutostartEntry entry(dir.path().string(), kProgram);
    // A directory under the entry's own name has no text to search for the marker, so it exists
    // without being ours.
    std::filesystem::create_directory(entry.path());
    const AutostartEntry::Found found = entry.look();
    EXPECT_TRUE(found.exists);
    EXPECT_FALSE(found.ours);
    EXPECT_NE(entry.write(), "");
    EXPECT_TRUE(std::filesystem::is_directory(entry.path()));
}

}  // namespace
}  // namespace lm
