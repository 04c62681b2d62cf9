// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/CommandLinePrinter.h"
#include "tests/ui/MainWindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace lm {
namespace {

// Starts the main window from a settings file and a command line and checks what the user then
// finds: the selected entry, the captions, the lamps, the window's place and state. A test writes
// its settings before start(), which reads them, and compares the widgets with the program's own
// state. Startup has two steps, start() and a later deferred one, and several tests look at the
// window on both sides of the second. The parameterised tests take their inputs from a case struct
// whose PrintTo names the case in failure messages.
constexpr const char* kManualGeneral = "Mode=1\nLast=1\nMinimized=0\n";
// Mode=0 is automatic and Mode=1 manual. Both texts set Minimized=0, since a start with a command
// line would otherwise come up minimised.
constexpr const char* kAutomaticGeneral = "Mode=0\nLast=1\nMinimized=0\n";

std::string fiveEntries(const std::string& general) {
    return settingsText(general, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"});
}

struct StartCase {
    std::string commandLine;
    // Counted from 0, while the command line counts from 1: "3" expects 2. With five entries "6"
    // is the "[New Entry]" line at 5, and "7" is past the end and falls back to 0.
    int entry;
    // True for a number past the end as well ("7"), but not for "0" or text without a number,
    // which leave the saved entry selected.
    bool entryFromCommandLine;
    bool launch;
};

// GoogleTest finds this through the argument's namespace when it prints a parameter. The cases
// hold raw bytes and a 300-character number, so the text goes through the shared printer.
void PrintTo(const StartCase& c, std::ostream* os) { test::printCommandLine(c.commandLine, os); }

class StartupCommandLine : public MainWindowFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupCommandLine, SelectsEntryAndSetsFlags) {
    writeSettings(fiveEntries(kManualGeneral));
    start(GetParam().commandLine);
    const StartCase& expected = GetParam();
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "[New Entry]"}));
    EXPECT_EQ(entryList().currentIndex(), expected.entry);
    // The list widget and the program each keep a selection, and the two must agree, also on the
    // "[New Entry]" line.
    EXPECT_EQ(program->entries().currentEntry(), expected.entry);
    EXPECT_EQ(program->monitor().state().entryFromCommandLine, expected.entryFromCommandLine);
    EXPECT_EQ(program->monitor().state().launchFromCommandLine, expected.launch);
    EXPECT_EQ(text(ids::kStart), "Start");
    EXPECT_TRUE(enabled(ids::kEntryList));
    EXPECT_TRUE(window->tickTimerActive());
    finishDeferredStart();
    EXPECT_EQ(program->monitor().state().startupDone, 1);
    // Holds for the "L" cases too: the launch flag alone starts no session.
    EXPECT_EQ(program->monitor().state().sessionActive, 0);
}

// Entry 1 ("Beta") is the one saved as Last.
INSTANTIATE_TEST_SUITE_P(FiveEntries, StartupCommandLine,
                         ::testing::Values(StartCase{"", 1, false, false}, StartCase{"3", 2, true, false},
                                           StartCase{"6", 5, true, false}, StartCase{"7", 0, true, false},
                                           StartCase{"0", 1, false, false}, StartCase{"L3", 2, true, true},
                                           StartCase{"l 3", 2, true, true}, StartCase{"L", 1, false, true},
                                           // Bad input selects an entry the list holds and nothing else.
                                           StartCase{"L-5", 1, false, true}, StartCase{"99999999999", 0, true, false},
                                           StartCase{"L L", 1, false, true}, StartCase{"--", 1, false, false},
                                           StartCase{std::string(300, '4'), 0, true, false},
                                           StartCase{"\xE9\xFF\x80 2", 1, false, false}),
                         [](const ::testing::TestParamInfo<StartCase>& param) {
                             // Test names must be unique within a suite, so the index goes in
                             // along with the command line.
                             return test::commandLineCaseName(param.index, param.param.commandLine);
                         });

TEST_F(MainWindowFixture, AutomaticModeWithEntryNumberStartsArmed) {
    writeSettings(fiveEntries(kAutomaticGeneral));
    start("2");
    EXPECT_EQ(program->entries().currentEntry(), 1);
    // An entry number arms automatic mode within start() itself, so the button offers "Stop"
    // before the deferred step has run.
    EXPECT_EQ(text(ids::kStart), "Stop");
    EXPECT_EQ(program->monitor().state().monitoring, 1);
    // While armed, the entry list and both property sheets are locked, so the entry being timed
    // cannot change.
    for (int id : {ids::kEntryList, ids::kConfigure, ids::kEdit}) EXPECT_FALSE(enabled(id)) << id;
    finishDeferredStart();
    // The deferred step does not press Start again: still armed.
    EXPECT_EQ(text(ids::kStart), "Stop");
    EXPECT_EQ(program->monitor().state().monitoring, 1);
}

TEST_F(MainWindowFixture, AutomaticModeWithoutEntryNumberArmsAfterTheDeferredStep) {
    writeSettings(fiveEntries(kAutomaticGeneral));
    start("");
    EXPECT_EQ(text(ids::kStart), "Auto");
    EXPECT_TRUE(enabled(ids::kEntryList));
    // Handles what is due now. The delay has not run out, so the button must still say "Auto".
    QCoreApplication::processEvents();
    EXPECT_EQ(text(ids::kStart), "Auto") << "armed only after the 500 ms delay";
    // Called directly, which spares the test the wait for the timer.
    window->onDeferredStart();
    EXPECT_EQ(text(ids::kStart), "Stop");
    EXPECT_FALSE(enabled(ids::kConfigure));
    EXPECT_EQ(window->carrierLampId(), ids::kLampOff);
    probe.carrier = true;
    // The carrier is looked at on a tick: setting the probe changes nothing until this call, which
    // lights the lamp and starts the session.
    tick();
    EXPECT_EQ(window->carrierLampId(), ids::kLampOn);
    EXPECT_EQ(program->monitor().state().sessionActive, 1);
}

TEST_F(MainWindowFixture, FirstRunWithoutSettingsFile) {
    start();
    EXPECT_EQ(entryLines(), (QStringList{"Connection 1", "[New Entry]"}));
    EXPECT_EQ(program->entries().currentEntry(), 0);
    EXPECT_EQ(text(ids::kStart), "Start");
    EXPECT_EQ(window->windowTitle(), "Linkmeter V2.8.6");
    // Manual mode, no prime schedule: both lamps unused, the right box shows total time.
    EXPECT_EQ(window->carrierLampId(), ids::kLampUnused);
    EXPECT_EQ(window->primeLampId(), ids::kLampUnused);
    EXPECT_FALSE(enabled(ids::kCarrierLabel));
    EXPECT_FALSE(enabled(ids::kPrimeLabel));
    EXPECT_FALSE(enabled(ids::kLaunch));
    EXPECT_EQ(program->options().displayMode, 1);
    EXPECT_EQ(text(ids::kCallCount), "0");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Starting alone writes no file. The defaults reach the disk at Exit, checked below.
    EXPECT_FALSE(settingsExist());
    click(ids::kExit);
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "1");
    EXPECT_EQ(iniValue("CONNECT1", "Title"), "Connection 1");
    // The "[New Entry]" line is no stored entry, so only one section is written.
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "<no section>");
}

TEST_F(MainWindowFixture, WindowPositionIsPulledBackOntoTheScreen) {
    writeSettings(settingsText("WinPos=5000,5000,357,162\nMinimized=0\n", {"Alpha"}));
    start();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QRect frame = window->frameGeometry();
    // The frame ends one pixel short of the screen's last column: a frame 357 wide on a screen 800
    // wide starts at 800 - 357 - 1 = 442 and covers columns 442 to 798.
    EXPECT_EQ(frame.left(), screen.width() - frame.width() - 1);
    EXPECT_EQ(frame.top(), screen.height() - frame.height() - 1);
}

TEST_F(MainWindowFixture, GarbageInTheFileStillGivesAUsableWindow) {
    writeSettings(
        settingsText("WinPos=\xff,zz;;-,9999999999999\nLast=9\nMinimized=0\nPort=77\nMode=0\n", {"Alpha", "Beta"}));
    start();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // right() is the last column inside a rectangle, so "less than" asks for the one-pixel gap
    // that the test above computes.
    EXPECT_LT(window->frameGeometry().right(), screen.right());
    EXPECT_LT(window->frameGeometry().bottom(), screen.bottom());
    EXPECT_EQ(program->entries().currentEntry(), 0) << "Last beyond the list chooses entry 0";
    EXPECT_EQ(entryList().currentIndex(), 0);
    finishDeferredStart();
    tick();
    // Mode=0 is read despite the garbage around it, and with no carrier set a tick starts no
    // session.
    EXPECT_EQ(program->monitor().state().sessionActive, 0);
}

TEST_F(MainWindowFixture, FortyStoredEntriesLoadThirtyTwoWithoutNewEntryLine) {
    std::string text = "[GENERAL]\nVersion=3.0\nNumEntries=40\nMinimized=0\n";
    for (int i = 1; i <= 40; ++i) text += "[CONNECT" + std::to_string(i) + "]\nTitle=E" + std::to_string(i) + "\n";
    writeSettings(text);
    // A full list of 32 has no "[New Entry]" line for 33 to mean, so the number is past the end
    // and entry 0 is chosen.
    start("33");
    EXPECT_EQ(entryList().count(), 32);
    EXPECT_EQ(entryLines().last(), "E32");
    EXPECT_EQ(program->entries().currentEntry(), 0);
}

struct MinimizedCase {
    std::string general;
    std::string commandLine;
    bool minimized;
};

void PrintTo(const MinimizedCase& c, std::ostream* os) {
    // Only the first setting names the case. Without a line end find() gives npos, and substr()
    // then takes the whole text.
    std::string settings = c.general.empty() ? "defaults" : c.general.substr(0, c.general.find('\n'));
    *os << settings << ", command line ";
    test::printCommandLine(c.commandLine, os);
}

class MinimizedStart : public MainWindowFixture, public ::testing::WithParamInterface<MinimizedCase> {};

// The four cases together give the rule: by default only a start with a command line is minimised,
// CmdLineMin=0 extends that to a start without one, and Minimized=0 turns it off.
TEST_P(MinimizedStart, FollowsMinimizedAndCmdLineMin) {
    writeSettings(settingsText(GetParam().general, {"Alpha", "Beta"}));
    start(GetParam().commandLine);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->isMinimized(), GetParam().minimized);
    EXPECT_FALSE(enabled(ids::kLaunch)) << "the entry has no program to launch, minimised or not";
}

INSTANTIATE_TEST_SUITE_P(Defaults, MinimizedStart,
                         ::testing::Values(MinimizedCase{"", "", false}, MinimizedCase{"", "2", true},
                                           MinimizedCase{"CmdLineMin=0\n", "", true},
                                           MinimizedCase{"Minimized=0\n", "2", false}),
                         [](const ::testing::TestParamInfo<MinimizedCase>& param) {
                             return test::commandLineCaseName(param.index, param.param.commandLine);
                         });

// The encoding is chosen title by title. The lone byte E9 is not valid UTF-8 and is read as
// Latin-1, while C3 A9 in the second title is valid and is read as UTF-8; both show the same
// letter.
TEST_F(MainWindowFixture, TitleThatIsNotUtf8IsShownAsLatin1AndWrittenBackUnchanged) {
    writeSettings(settingsText("Minimized=0\n", {"Caf\xE9", "Bar \xC3\xA9"}));
    start();
    EXPECT_EQ(entryLines(),
              (QStringList{QString::fromUtf8("Caf\xC3\xA9"), QString::fromUtf8("Bar \xC3\xA9"), "[New Entry]"}));
    // The program keeps the bytes of the file. Storing the shown text as UTF-8 instead would turn
    // E9 into C3 A9 at the next save.
    EXPECT_EQ(program->currentTitle(), "Caf\xE9");
    click(ids::kExit);
    EXPECT_EQ(iniValue("CONNECT1", "Title"), "Caf\xE9");
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Bar \xC3\xA9");
}

}  // namespace
}  // namespace lm
