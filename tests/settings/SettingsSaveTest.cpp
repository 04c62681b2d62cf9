// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsLocation.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/support/AsUnprivilegedUser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::SettingsPlace;

// Runs SettingsFile against real files in temporary directories. A typical test writes known
// bytes, opens and loads the file, changes the loaded options or entries, saves, then compares the
// raw bytes, the directory listing or a fresh read with what is expected. Failures are provoked
// through a replaced write function, file modes, ownership and objects standing in the file's
// place; they must leave the old content whole and keep the pending writes for a later save. Some
// tests depend on running as root or not and skip themselves otherwise.
const std::tm kToday = test::october1996();

using test::fullSave;
using Loaded = test::LoadedSettings;

Loaded load(SettingsFile& file) { return test::loadAll(file, kToday); }

// Directory iteration has no fixed order, so the names are sorted before a test compares them.
// Hidden names are listed too, which is how a leftover temporary file shows up.
std::vector<std::string> namesIn(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using test::kNobody;

// Holds what a save must carry through untouched: a comment, blank lines, CRLF line ends, a
// section and a key that the tests expect to survive, and the uneven spacing of "X = 1".
const char* const kHandEditedFile =
    "; my notes\r\n"
    "\r\n"
    "[GENERAL]\r\n"
    "Version=3.0\r\n"
    "NumEntries=1\r\n"
    "COM1Device=/dev/ttyUSB0\r\n"
    "\r\n"
    "[Other]\r\n"
    "X = 1\r\n"
    "[CONNECT1]\r\n"
    "Title=Home\r\n"
    "Custom=keep\r\n";

// The options as a fresh read of the file gives them.
Options optionsIn(const SettingsPlace& place) {
    // Opens a new SettingsFile, so the values come from the disk and not from what the saving
    // object still remembers.
    Options options;
    place.open().loadGeneral(options);
    return options;
}

TEST(SettingsSave, ComDevicesAreWrittenByTheNextSaveWhereTheyChange) {
    SettingsPlace place;
    place.write(kHandEditedFile);
    SettingsFile file = place.open();
    Loaded loaded = load(file);
    EXPECT_EQ(loaded.settings.com1Device, "/dev/ttyUSB0");
    loaded.settings.com3Device = "/dev/my modem";
    ASSERT_TRUE(file.saveSettings(true, loaded.settings, loaded.entries, WindowPlacement{}));
    const std::string saved = place.bytes();
    EXPECT_NE(saved.find("\r\nCOM1Device=/dev/ttyUSB0\r\n"), std::string::npos);
    // The second search starts one character after the first match, so finding nothing proves that
    // the key occurs once.
    EXPECT_EQ(saved.find("COM1Device", saved.find("COM1Device") + 1), std::string::npos) << "unchanged, in place";
    EXPECT_NE(saved.find("\r\nCOM3Device=/dev/my modem\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("COM2Device"), std::string::npos) << "a port never set gets no key";
    EXPECT_EQ(optionsIn(place).com3Device, "/dev/my modem");

    // Back to the system's device; a save without a new setting leaves the keys alone.
    loaded.settings.com1Device.clear();
    // The first save writes the cleared device as a key with an empty value; the second has no
    // change to write and must not disturb it.
    ASSERT_TRUE(file.saveSettings(true, loaded.settings, loaded.entries, WindowPlacement{}));
    ASSERT_TRUE(file.saveSettings(true, loaded.settings, loaded.entries, WindowPlacement{}));
    EXPECT_NE(place.bytes().find("\r\nCOM1Device=\r\n"), std::string::npos) << place.bytes();
    EXPECT_EQ(optionsIn(place).com1Device, "");
    EXPECT_EQ(optionsIn(place).com3Device, "/dev/my modem");
}

TEST(SettingsSave, KeepsEverythingItDoesNotWrite) {
    SettingsPlace place;
    place.write(kHandEditedFile);
    SettingsFile file = place.open();
    ASSERT_TRUE(fullSave(file, load(file)));
    const std::string saved = place.bytes();
    // rfind with position 0 can match only at the start, so this is a "begins with" check. It ends
    // at the COM1Device line and the next check starts at the line end before the blank line,
    // which leaves room for keys that the save adds to [GENERAL].
    EXPECT_EQ(
        saved.rfind("; my notes\r\n\r\n[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nCOM1Device=/dev/ttyUSB0\r\n", 0),
        0u);
    EXPECT_NE(saved.find("\r\n\r\n[Other]\r\nX = 1\r\n[CONNECT1]\r\nTitle=Home\r\nCustom=keep\r\n"), std::string::npos);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] == '\n') {
            ASSERT_EQ(saved[i - 1], '\r') << "the file keeps its CRLF line ends";
        }
    }
}

TEST(SettingsSave, ReplacesTheFileKeepingItsPermissionsAndNoTemporaryFile) {
    SettingsPlace place;
    place.write(kHandEditedFile);
    // The mode is set explicitly, so the check after the save compares against a known value and
    // not against whatever the umask gave.
    ASSERT_EQ(::chmod(place.path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(place.path.c_str(), &before), 0);
    SettingsFile file = place.open();
    ASSERT_TRUE(file.writeIconPos(3, 4));
    struct stat after {};
    ASSERT_EQ(::stat(place.path.c_str(), &after), 0);
    // The mask drops the file type bits that st_mode also holds and keeps the permission, setuid,
    // setgid and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old one";
    EXPECT_EQ(namesIn(place.dir.path()), std::vector<std::string>{"linkmeter.INI"});
}

TEST(SettingsSave, ASaveByRootKeepsTheFilesOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    SettingsPlace place;
    place.write(kHandEditedFile);
    ASSERT_EQ(::chown(place.path.c_str(), kNobody, kNobody), 0);
    SettingsFile file = place.open();
    ASSERT_TRUE(file.writeIconPos(3, 4));
    struct stat after {};
    ASSERT_EQ(::stat(place.path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_NE(place.bytes().find("IconPos=3,4"), std::string::npos);
}

// Stale files of this program's own pattern, whose writer is gone, are removed at the first
// read; every other file stays.
TEST(SettingsSave, TemporaryFilesOfSavesThatWereKilledAreRemovedAtStart) {
    // Yields a process id whose process is gone. The wait matters: an unreaped child stays a
    // zombie and its id still exists. _Exit keeps the child from running exit handlers and
    // flushing output buffers copied from the parent.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) std::_Exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);

    SettingsPlace place;
    place.write("[GENERAL]\nPort=3\n");
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid());
    // The first five names each miss the removable pattern, ".linkmeter.INI.", a dead process id,
    // a number and ".tmp", in one respect; the last is the settings file itself.
    const std::vector<std::string> kept = {
        ".linkmeter.INI." + alive + ".0.tmp",  // its writer still runs
        ".other.INI." + dead + ".0.tmp",       // another file's
        "linkmeter.INI." + dead + ".0.tmp",    // not hidden: not this program's name
        ".linkmeter.INI." + dead + ".x.tmp",  ".linkmeter.INI." + dead + ".0.tmp.keep", "linkmeter.INI",
    };
    for (const std::string& name : kept) {
        // The settings file already has its content and must not be overwritten with "partial".
        if (name != "linkmeter.INI") place.dir.write(name, "partial");
    }
    // Two files that do match: one cut off in the middle of a key, one empty and with a number of
    // two digits.
    place.dir.write(".linkmeter.INI." + dead + ".0.tmp", "[GENERAL]\nPort=");
    place.dir.write(".linkmeter.INI." + dead + ".12.tmp", "");

    SettingsFile file = place.open();
    // Asking for the count makes the object read the file, and that first read does the clean-up.
    // The count is 0 because the file has no NumEntries key.
    EXPECT_EQ(file.numEntries(), 0);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(place.dir.path()), expected);
}

TEST(SettingsSave, WritesOverTheFileAsItIsOnDisk) {
    SettingsPlace place;
    place.write("[GENERAL]\nNumEntries=1\n");
    SettingsFile file = place.open();
    EXPECT_EQ(file.numEntries(), 1);
    // Changes the file behind the object's back after it has read it. A save built only from the
    // earlier read would lose the [Editor] section.
    place.write("[GENERAL]\nNumEntries=1\n[Editor]\nAdded=later\n");
    ASSERT_TRUE(file.saveEntryTotals(ConnectionEntry{}, 0));
    EXPECT_NE(place.bytes().find("[Editor]\nAdded=later\n"), std::string::npos);
}

TEST(SettingsSave, ASecondFullSaveWritesNothing) {
    SettingsPlace place;
    SettingsFile file = place.open();
    Loaded state = load(file);
    ASSERT_TRUE(fullSave(file, state));
    const std::string first = place.bytes();
    // Both changes would show in the bytes if the second full save wrote. It reports success all
    // the same, so true does not mean that something was written.
    state.settings.port = 4;
    state.entries.slot(0).totalTime = 600;
    EXPECT_TRUE(fullSave(file, state));
    EXPECT_EQ(place.bytes(), first);
}

// A writer that fails like a full disk after letting `allowed` bytes through.
WriteCall fullDisk(std::size_t allowed) {
    // The lambda is mutable because the remaining allowance has to last from one call to the next.
    return [allowed](int fd, const void* data, std::size_t size) mutable -> ssize_t {
        if (allowed == 0) {
            errno = ENOSPC;
            return -1;
        }
        // Gives a short write before the error: with 100 allowed and 250 bytes offered, the first
        // call writes and returns 100, and the next one fails with ENOSPC.
        const std::size_t now = std::min(size, allowed);
        allowed -= now;
        return ::write(fd, data, now);
    };
}

TEST(SettingsSaveFailure, AFullDiskLeavesTheOldFileAndTheNextSaveCatchesUp) {
    // With 0 the very first write fails; with 100 some bytes may already be in the temporary file,
    // which must then be removed.
    for (const std::size_t allowed : {std::size_t{0}, std::size_t{100}}) {
        SettingsPlace place;
        place.write(kHandEditedFile);
        SettingsFile file = place.open();
        Loaded state = load(file);
        state.settings.port = 3;
        file.setWriteFunction(fullDisk(allowed));

        EXPECT_FALSE(file.saveSettings(true, state.settings, state.entries, WindowPlacement{}));
        EXPECT_NE(file.lastError(), "");
        EXPECT_EQ(file.consecutiveFailures(), 1);
        EXPECT_TRUE(file.hasUnsavedWrites());
        EXPECT_EQ(place.bytes(), kHandEditedFile);
        EXPECT_EQ(namesIn(place.dir.path()), std::vector<std::string>{"linkmeter.INI"});
        // A different kind of save fails as well and raises the count to 2; only a success sets it
        // back to 0.
        EXPECT_FALSE(file.saveEntryTotals(state.entries.slot(0), 0));
        EXPECT_EQ(file.consecutiveFailures(), 2);

        file.setWriteFunction([](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); });
        // Times are held in tenths of a second and stored in whole seconds, so 1200 becomes
        // TotalTime=120. This save passes only the entry's totals, so Port=3 can reach the file
        // only from the writes kept since the failed save.
        state.entries.slot(0).totalTime = 1200;
        ASSERT_TRUE(file.saveEntryTotals(state.entries.slot(0), 0));
        EXPECT_EQ(file.lastError(), "");
        EXPECT_EQ(file.consecutiveFailures(), 0);
        EXPECT_FALSE(file.hasUnsavedWrites());
        const std::string saved = place.bytes();
        EXPECT_NE(saved.find("Port=3\r\n"), std::string::npos) << "the failed save's writes were kept";
        EXPECT_NE(saved.find("TotalTime=120\r\n"), std::string::npos);
    }
}

TEST(SettingsSaveFailure, AnUnwritableOrMisplacedFileIsNeverDestroyed) {
    test::TempDir dir;
    test::writeBytes(dir.file("plain"), "a regular file");
    fs::create_directory(dir.file("linkmeter.INI"));
    // A plain blocking open for reading would wait for a writer that never comes, so a load that
    // did not guard against pipes would hang here.
    ASSERT_EQ(::mkfifo(dir.file("fifo.INI").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"parent is a regular file", dir.file("plain/linkmeter.INI")},
        {"a directory in the file's place", dir.file("linkmeter.INI")},
        {"a pipe in the file's place", dir.file("fifo.INI")},
    };
    for (const Case& c : cases) {
        SettingsFile file(c.path, dir.file("linkmeter"));
        Options settings;
        file.loadGeneral(settings);
        // Nothing can be read in these cases, so the port keeps its default of 1.
        EXPECT_EQ(settings.port, 1) << c.name;
        EntryTable entries;
        EXPECT_FALSE(file.saveSettings(false, settings, entries, WindowPlacement{})) << c.name;
        EXPECT_NE(file.lastError(), "") << c.name;
        // The full save must not count as done after a failure, or a later one would be skipped as
        // in ASecondFullSaveWritesNothing.
        EXPECT_FALSE(file.fullSaveDone()) << c.name;
    }
    EXPECT_EQ(test::readBytes(dir.file("plain")), "a regular file");
    EXPECT_TRUE(fs::is_directory(dir.file("linkmeter.INI")));
    EXPECT_TRUE(fs::is_empty(dir.file("linkmeter.INI")));
    EXPECT_TRUE(fs::is_fifo(dir.file("fifo.INI")));
}

// The mode says the file is not to be changed, though its directory would allow a rename over
// it: the save says why it failed, and the next one after the mode is changed catches up.
TEST(SettingsSaveFailure, AReadOnlyFileIsNotReplaced) {
    SettingsPlace place;
    place.write(kHandEditedFile);
    // There is no skip for root, whose writes the kernel does not stop for mode bits, so the
    // refusal has to come from looking at the mode.
    ASSERT_EQ(::chmod(place.path.c_str(), 0444), 0);
    SettingsFile file = place.open();
    Loaded state = load(file);
    state.entries.slot(0).totalTime = 1200;
    EXPECT_FALSE(file.saveEntryTotals(state.entries.slot(0), 0));
    EXPECT_NE(file.lastError().find("read-only"), std::string::npos) << file.lastError();
    EXPECT_FALSE(file.writeIconPos(5, 6));
    EXPECT_EQ(place.bytes(), kHandEditedFile);
    EXPECT_EQ(namesIn(place.dir.path()), std::vector<std::string>{"linkmeter.INI"});

    ASSERT_EQ(::chmod(place.path.c_str(), 0644), 0);
    // Writes the icon position together with the totals left over from the first refused save.
    ASSERT_TRUE(file.writeIconPos(5, 6)) << file.lastError();
    EXPECT_NE(place.bytes().find("TotalTime=120\r\n"), std::string::npos);
}

// Run as root, another user's link could aim the rewrite at any file: it is not followed, and a
// link of root's own still is.
TEST(SettingsSaveFailure, AsRootAnotherUsersLinkIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "the rule is for a program running as root";
    SettingsPlace place;
    const std::string victim = place.dir.file("victim");
    test::writeBytes(victim, "[GENERAL]\nPort=2\n");
    ASSERT_EQ(::symlink(victim.c_str(), place.path.c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and give away the victim
    // file instead.
    ASSERT_EQ(::lchown(place.path.c_str(), kNobody, kNobody), 0);
    SettingsFile file = place.open();
    EXPECT_FALSE(file.writeIconPos(5, 6));
    EXPECT_NE(file.lastError().find("symbolic link of user 65534"), std::string::npos) << file.lastError();
    EXPECT_EQ(test::readBytes(victim), "[GENERAL]\nPort=2\n");

    ASSERT_EQ(::lchown(place.path.c_str(), 0, 0), 0);
    // With the link now owned by root, a new object writes through it, and the change lands in the
    // file it points to.
    SettingsFile own = place.open();
    EXPECT_TRUE(own.writeIconPos(5, 6)) << own.lastError();
    EXPECT_NE(test::readBytes(victim).find("IconPos=5,6"), std::string::npos);
}

// The user's part of the per-user test, run as that user.
void savesGoToThePerUserFile(const std::string& app, const std::string& home, const std::string& original) {
    const std::string beside = app + "/linkmeter.INI";
    const std::string perUser = home + "/linkmeter/linkmeter.INI";
    // Where the per-user directory cannot be made either, the save fails once and stays put.
    SettingsFile nowhere(beside, app + "/linkmeter", app + "/config/linkmeter/linkmeter.INI");
    Loaded stuck = load(nowhere);
    // The save tries both places yet counts as one failure, keeps the old path, gives no notice
    // and holds its writes.
    EXPECT_FALSE(nowhere.saveEntryTotals(stuck.entries.slot(0), 0));
    EXPECT_EQ(nowhere.consecutiveFailures(), 1);
    EXPECT_EQ(nowhere.path(), beside);
    EXPECT_EQ(nowhere.takeNotice(), "");
    EXPECT_TRUE(nowhere.hasUnsavedWrites());

    EXPECT_EQ(chooseSettingsPath(beside, home.c_str(), nullptr), beside) << "read where it is until a save";
    SettingsFile file(beside, app + "/linkmeter", perUser);
    Loaded state = load(file);
    // Adds 100 tenths, 10 seconds: the stored 3600 becomes 3610 here and 3620 after the second
    // save below.
    state.entries.slot(0).totalTime += 100;
    EXPECT_TRUE(file.saveEntryTotals(state.entries.slot(0), 0)) << file.lastError();
    EXPECT_EQ(file.path(), perUser);
    EXPECT_EQ(file.directory(), home + "/linkmeter/");
    const std::string notice = file.takeNotice();
    EXPECT_NE(notice.find(perUser), std::string::npos) << notice;
    EXPECT_NE(notice.find(app), std::string::npos) << notice;
    EXPECT_EQ(file.takeNotice(), "") << "the user is told once";
    const std::string moved = test::readBytes(perUser);
    // The port was not changed by this save, so finding it shows that the old file's content moved
    // along with the new total.
    EXPECT_NE(moved.find("Port=3\n"), std::string::npos) << moved;
    EXPECT_NE(test::sectionText(moved, "CONNECT1").find("Title=Home\nTotalTime=3610\n"), std::string::npos) << moved;
    EXPECT_EQ(test::readBytes(beside), original);

    EXPECT_EQ(chooseSettingsPath(beside, home.c_str(), nullptr), perUser) << "later starts read the moved file";
    state.entries.slot(0).totalTime += 100;
    EXPECT_TRUE(file.saveEntryTotals(state.entries.slot(0), 0));
    EXPECT_EQ(file.takeNotice(), "");
    EXPECT_NE(test::readBytes(perUser).find("TotalTime=3620\n"), std::string::npos);
}

// In a directory this user cannot write, the settings move to the per-user file, which later
// starts choose. Run as uid 65534 in a child process where the test runs as root.
TEST(SettingsPerUserFile, ASaveBesideAnUnwritableDirectoryGoesToThePerUserFile) {
    test::TempDir dir;
    const std::string app = dir.file("app");
    const std::string home = dir.file("home");
    const std::string original =
        "[GENERAL]\nVersion=3.0\nNumEntries=1\nPort=3\n[CONNECT1]\nTitle=Home\nTotalTime=3600\n";
    dir.write("app/linkmeter.INI", original);
    // The directory must exist before the helper runs, because as root the helper hands its
    // ownership to the unprivileged user.
    fs::create_directories(home);
    test::runWhereAppCannotBeWritten(dir, app, home, [&] { savesGoToThePerUserFile(app, home, original); });
}

TEST(SettingsSaveFailure, AnUnreadableFileReadsAsDefaultsAndIsNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    SettingsPlace place;
    place.write("[GENERAL]\nPort=3\n");
    ASSERT_EQ(::chmod(place.path.c_str(), 0), 0);
    SettingsFile file = place.open();
    Options settings;
    file.loadGeneral(settings);
    EXPECT_EQ(settings.port, 1);
    EXPECT_FALSE(file.writeIconPos(1, 1));
    // Gives back read access so that the test can compare the bytes. Had the save gone through,
    // the file would hold defaults in place of Port=3.
    ASSERT_EQ(::chmod(place.path.c_str(), 0600), 0);
    EXPECT_EQ(place.bytes(), "[GENERAL]\nPort=3\n");
}

TEST(SettingsSaveFailure, AReadOnlyDirectoryKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into every directory";
    SettingsPlace place;
    place.write("[GENERAL]\nPort=3\n");
    // The file stays writable, but no temporary file can be created beside it. The place passes no
    // per-user path, so the save has nowhere else to go.
    ASSERT_EQ(::chmod(place.dir.path().c_str(), 0555), 0);
    SettingsFile file = place.open();
    EXPECT_FALSE(file.writeIconPos(1, 1));
    EXPECT_NE(file.lastError(), "");
    EXPECT_EQ(place.bytes(), "[GENERAL]\nPort=3\n");
    EXPECT_EQ(namesIn(place.dir.path()), std::vector<std::string>{"linkmeter.INI"});
}

}  // namespace
}  // namespace lm
