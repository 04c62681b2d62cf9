// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsLocation.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lm {
namespace {

using test::SettingsPlace;

// Expected key order of a fresh [GENERAL] section, compared as a whole by
// NewFileShowsTheKeysInSaveOrder, so a key added, dropped or moved in the save has to be matched
// here. LinkInterface is absent on purpose: a new file names no interface, and the save then
// writes no key for it.
const std::vector<std::string> kGeneralSaveOrder = {
    "NumEntries",  "Last",        "Port",     "Mode",        "Reset",      "Minimized",   "CDExit",   "CmdLineMin",
    "CmdLineExit", "ShowSummary", "IconMode", "DisplayMode", "SessMode",   "Version",     "WavFile",  "EnabWarnSnd",
    "StartSound",  "EnabStrtSnd", "EndSound", "EnabStopSnd", "SaveWinPos", "StayOnTop",   "FDOnTop",  "FloatIcon",
    "LogFile",     "LogRecFmt",   "LogMode",  "LogOpt",      "MinOnStart", "AllDaysSame", "FDTitle",  "StartOnLaunch",
    "WarnInt",     "Grabber",     "GrabName", "GrabCarrier", "WinPos",     "CarrierMode", "TrayIcon", "Notify"};

TEST(SettingsGeneral, NoFileGivesEveryDefaultAndCreatesNothing) {
    SettingsPlace place;
    SettingsFile file = place.open();
    Options settings;
    // These fields start away from their defaults, so the comparison below holds only if loading
    // overwrites them even when there is no file to read. An untouched field would keep 4, 0 or
    // 400.
    settings.port = 4;
    settings.logItems = 0;
    settings.floatFont.weight = 400;
    file.loadGeneral(settings);

    Options expected;
    // The one default that a plain Options cannot carry, because it depends on where the settings
    // file lies.
    expected.captureFile = place.dir.file("linkmeter.TXT");
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settings.logItems, 127) << "bits 0 to 6, not Call Count";
    EXPECT_EQ(file.version(), "xxxxx");
    EXPECT_EQ(file.numEntries(), 0);
    EXPECT_EQ(file.last(), 0);
    EXPECT_EQ(file.winPos(), std::make_pair(141, 159));
    EXPECT_EQ(file.iconPos(), std::make_pair(141, 159));
    // Loading and the getters must leave the disk alone; a file appears only with the first save.
    EXPECT_FALSE(std::filesystem::exists(place.path));
}

TEST(SettingsGeneral, StoredValuesAreCutToTheirFieldWidths) {
    SettingsPlace place;
    // Each value overruns its field in its own way. Mode keeps 16 bits: 70000 - 65536 = 4464.
    // FDitalic keeps 8 bits: 300 - 256 = 44. FDface is cut from 40 to 31 characters, and
    // NumEntries is clamped to 32 instead of wrapping.
    place.write(
        "[GENERAL]\r\nPort=3\r\nMode=70000\r\nLogOpt=255\r\nGrabName=\r\nWavFile=ring.wav\r\n"
        "NumEntries=40\r\n[FONTS]\r\nFDitalic=300\r\nFDface=" +
        std::string(40, 'F') + "\r\n");
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);

    EXPECT_EQ(settings.port, 3);
    EXPECT_EQ(settings.mode, 70000 - 65536);
    // LogOpt fits its field, so all eight bits survive, including bit 7, which the default of 127
    // leaves off.
    EXPECT_EQ(settings.logItems, 255);
    EXPECT_EQ(settings.captureFile, place.dir.file("linkmeter.TXT")) << "an empty GrabName takes the default";
    EXPECT_EQ(settings.warnSound, "ring.wav");
    EXPECT_EQ(settings.floatFont.italic, 44);
    EXPECT_EQ(settings.floatFont.face, std::string(31, 'F'));
    EXPECT_EQ(file.numEntries(), 32);

    EntryTable entries;
    // The save puts the narrowed number in the file in place of the 300 it held, so file and
    // memory agree from then on.
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(place.bytes().find("FDitalic=44\r\n"), std::string::npos);
}

// An installed program cannot write its own folder: the capture file, like the logs, lies
// beside the settings file, under the program's name.
TEST(SettingsGeneral, TheDefaultCaptureFileLiesBesideTheSettingsFile) {
    test::TempDir dir;
    const std::string settingsPath = dir.write("config/linkmeter/linkmeter.INI", "[GENERAL]\r\nGrabName=\r\n");
    // The executable is given a different folder from the settings file, so a default built from
    // the program's folder would fail the checks below.
    SettingsFile file(settingsPath, dir.file("usr/bin/linkmeter"));
    Options settings;
    file.loadGeneral(settings);
    EXPECT_EQ(settings.captureFile, dir.file("config/linkmeter/linkmeter.TXT"));
    EXPECT_EQ(file.defaultCaptureFile(), dir.file("config/linkmeter/linkmeter.TXT"));

    // The default is kept as an empty name: settings that move (to the per-user file, say) take
    // their capture file along, and a deep folder's path is never cut at GrabName's length.
    EntryTable entries;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(test::readBytes(settingsPath).find("GrabName=\r\n"), std::string::npos) << test::readBytes(settingsPath);
    // The same bytes in another folder, opened with the same executable path: only the settings
    // folder differs, so the empty GrabName must resolve to the new place.
    const std::string moved = dir.write("elsewhere/linkmeter.INI", test::readBytes(settingsPath));
    Options there;
    SettingsFile(moved, dir.file("usr/bin/linkmeter")).loadGeneral(there);
    EXPECT_EQ(there.captureFile, dir.file("elsewhere/linkmeter.TXT"));
    // A name of its own is kept as it is.
    settings.captureFile = dir.file("config/linkmeter/other.TXT");
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(test::readBytes(settingsPath).find("GrabName=" + settings.captureFile + "\r\n"), std::string::npos);
}

TEST(SettingsGeneral, PositionPairsReadTheFirstTwoNumbers) {
    struct Case {
        const char* text;
        std::pair<int, int> position;
    };
    // Four numbers are the form in which a save writes WinPos, so the reader has to accept them
    // and stop after two. A missing or unreadable number counts as 0: "77" gives 77,0.
    const Case cases[] = {
        {"100,200", {100, 200}}, {"100,200,5,5", {100, 200}}, {"-20, 30", {-20, 30}}, {"77", {77, 0}}, {"x,y", {0, 0}},
    };
    for (const Case& c : cases) {
        SettingsPlace place;
        place.write(std::string("[GENERAL]\nWinPos=") + c.text + "\nIconPos=" + c.text + "\n");
        SettingsFile file = place.open();
        EXPECT_EQ(file.winPos(), c.position) << c.text;
        EXPECT_EQ(file.iconPos(), c.position) << c.text;
    }
}

TEST(SettingsGeneral, NewFileShowsTheKeysInSaveOrder) {
    for (const bool minimized : {false, true}) {
        SettingsPlace place;
        SettingsFile file = place.open();
        Options settings;
        file.loadGeneral(settings);
        EntryTable entries;
        // The leading true limits the save to the general sections. That is why no CONNECT1 keys
        // appear below and the file does not count as fully saved.
        ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{minimized, 10, 20, 300, 150}));

        std::vector<std::string> expected = kGeneralSaveOrder;
        // A minimized window leaves the key out altogether when the file has none yet, instead of
        // writing it empty.
        if (minimized) std::erase(expected, "WinPos");
        const std::string bytes = place.bytes();
        EXPECT_EQ(test::keysOf(bytes, "GENERAL"), expected);
        EXPECT_EQ(test::keysOf(bytes, "FONTS"),
                  (std::vector<std::string>{"FDitalic", "FDweight", "FDheight", "FDwidth", "FDface"}));
        EXPECT_NE(bytes.find("Version=3.0"), std::string::npos);
        // Both sides are booleans: the position text must be present exactly when the window was
        // not minimized.
        EXPECT_EQ(bytes.find("WinPos=10,20,300,150") != std::string::npos, !minimized);
        EXPECT_EQ(test::keysOf(bytes, "CONNECT1"), std::vector<std::string>{}) << "general-only writes no entry";
        EXPECT_FALSE(file.fullSaveDone());
    }
}

TEST(SettingsGeneral, TrayAndNotificationKeysAreOnUnlessSwitchedOff) {
    Options defaults;
    EXPECT_EQ(defaults.trayIcon, 1);
    EXPECT_EQ(defaults.notify, 1);

    SettingsPlace place;
    // TrayIcon=2 has to come back as 2: the field is a number, not a flag reduced to 0 or 1.
    place.write("[GENERAL]\r\nTrayIcon=2\r\nNotify=0\r\n");
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EXPECT_EQ(settings.trayIcon, 2);
    EXPECT_EQ(settings.notify, 0);

    // Only the tray value changes, so the Notify=0 found next to it in the file shows that a
    // loaded value outlives a save that did not touch it.
    settings.trayIcon = 0;
    EntryTable entries;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(place.bytes().find("TrayIcon=0\r\nNotify=0\r\n"), std::string::npos) << place.bytes();
}

TEST(SettingsGeneral, TheLinkInterfaceIsTextReadAndWrittenBack) {
    SettingsPlace place;
    place.write("[GENERAL]\r\nCarrierMode=2\r\nLinkInterface=usb0\r\nCOM2Device=/dev/ttyACM0\r\n");
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EXPECT_EQ(settings.carrierMode, 2);
    EXPECT_EQ(settings.linkInterface, "usb0");

    settings.linkInterface = "wwan0";
    EntryTable entries;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    const std::string bytes = place.bytes();
    // The search text spans two lines, so it also proves that the new name replaced the old one in
    // place, directly after CarrierMode.
    EXPECT_NE(bytes.find("CarrierMode=2\r\nLinkInterface=wwan0\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("COM2Device=/dev/ttyACM0\r\n"), std::string::npos) << bytes;

    // Once the file has the key, clearing the name must empty its value. Leaving the line alone
    // would bring wwan0 back at the next load.
    settings.linkInterface.clear();
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(place.bytes().find("CarrierMode=2\r\nLinkInterface=\r\n"), std::string::npos) << "cleared";
}

// A file that never named an interface gains no key for it, so an OK that changes nothing
// writes the file as it was.
TEST(SettingsGeneral, AFileWithoutALinkInterfaceKeepsWithoutOne) {
    SettingsPlace place;
    place.write("[GENERAL]\r\nCarrierMode=1\r\n");
    SettingsFile file = place.open();
    Options settings;
    // Filled in beforehand to show that loading clears the field when the key is absent.
    settings.linkInterface = "left over";
    file.loadGeneral(settings);
    EXPECT_EQ(settings.linkInterface, "") << "a file without the key names no interface";

    EntryTable entries;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_EQ(place.bytes().find("LinkInterface"), std::string::npos) << place.bytes();
    settings.linkInterface = "tun0";
    // The key is added as soon as there is a name to store. The leading newline in the check below
    // makes sure it starts a line of its own.
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{}));
    EXPECT_NE(place.bytes().find("\nLinkInterface=tun0\r\n"), std::string::npos) << place.bytes();
}

TEST(SettingsGeneral, WinPosKeepsItsValueWhenMinimizedOrNotSaved) {
    SettingsPlace place;
    place.write("[GENERAL]\nWinPos=1,2,3,4\n");
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EntryTable entries;
    // Each save has just one reason to leave WinPos alone: here the window is minimized while
    // position saving is still on, next the window is normal but saving is off. One check at the
    // end covers both, since a wrong write by the first would still be there after the second.
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{true, 50, 60, 70, 80}));
    settings.saveWindowPosition = 0;
    ASSERT_TRUE(file.saveSettings(true, settings, entries, WindowPlacement{false, 50, 60, 70, 80}));
    EXPECT_NE(place.bytes().find("WinPos=1,2,3,4\n"), std::string::npos);
}

TEST(SettingsGeneral, IconPosWriterAndDeviceKeys) {
    SettingsPlace place;
    place.write("[GENERAL]\nCOM2Device=/dev/ttyUSB0\n");
    SettingsFile file = place.open();
    ASSERT_TRUE(file.writeIconPos(5, -6));
    // Read through a newly opened SettingsFile, so the pair must have reached the disk without a
    // separate save; the negative number must survive too.
    EXPECT_EQ(place.open().iconPos(), std::make_pair(5, -6));
    Options settings;
    file.loadGeneral(settings);
    EXPECT_EQ(settings.com2Device, "/dev/ttyUSB0");
    EXPECT_EQ(settings.com1Device, "");
}

TEST(ModulePath, ReplacesOnlyTheFileNamesExtension) {
    struct Case {
        const char* executable;
        const char* ext;
        const char* expected;
    };
    // Only a dot inside the last path component can start an extension, so the one in "/apps.v2/"
    // stays. A dot that begins the file name is no extension either: ".linkmeter" gains ".TXT"
    // instead of being replaced by it.
    const Case cases[] = {
        {"/apps.v2/XOQ20.EXE", ".INI", "/apps.v2/XOQ20.INI"},
        {"/apps.v2/linkmeter", ".INI", "/apps.v2/linkmeter.INI"},
        {"/opt/lm/linkmeter.bin", ".hlp", "/opt/lm/linkmeter.hlp"},
        {"/home/u/.linkmeter", ".TXT", "/home/u/.linkmeter.TXT"},
        {"linkmeter", ".INI", "linkmeter.INI"},
    };
    for (const Case& c : cases) EXPECT_EQ(modulePathWithExt(c.executable, c.ext), c.expected) << c.executable;
}

TEST(SettingsLocation, FallsBackToTheConfigDirectoryWhenBesideCannotBeWritten) {
    test::TempDir dir;
    test::writeBytes(dir.file("plain"), "not a directory");
    const std::string unwritable = dir.file("plain/linkmeter.INI");  // its "directory" is a file, even for root

    // The folder beside the executable can be written here, so it wins and no configuration
    // directory is used.
    EXPECT_EQ(SettingsFile::forExecutable(dir.file("linkmeter")).path(), dir.file("linkmeter.INI"));
    EXPECT_EQ(chooseSettingsPath(unwritable, "/xdg", "/home/u"), "/xdg/linkmeter/linkmeter.INI");
    // A relative configuration directory is ignored just like an unset one, and the path is built
    // from the home directory's .config instead. Otherwise the file's place would depend on the
    // directory the program was started in.
    EXPECT_EQ(chooseSettingsPath(unwritable, "relative", "/home/u"), "/home/u/.config/linkmeter/linkmeter.INI");
    EXPECT_EQ(chooseSettingsPath(unwritable, nullptr, "/home/u"), "/home/u/.config/linkmeter/linkmeter.INI");

    // No home directory is needed as long as the configuration directory is absolute.
    SettingsFile fallback(chooseSettingsPath(unwritable, dir.file("xdg").c_str(), nullptr), dir.file("linkmeter"));
    // Nothing has created xdg/linkmeter so far, so this first write must make the missing folders
    // itself.
    ASSERT_TRUE(fallback.writeIconPos(1, 2)) << fallback.lastError();
    EXPECT_TRUE(std::filesystem::exists(dir.file("xdg/linkmeter/linkmeter.INI")));
    // The directory is returned with its trailing slash, so a file name can be appended directly.
    EXPECT_EQ(fallback.directory(), dir.file("xdg/linkmeter/"));
}

}  // namespace
}  // namespace lm
