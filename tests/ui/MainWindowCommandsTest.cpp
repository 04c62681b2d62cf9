// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/AboutDialog.h"
#include "mainwnd/ResetDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QTest>

#include <utility>
#include <vector>

namespace lm {
namespace {

// Drives the main window through its buttons, system commands and ways of exit, and checks the
// counters in memory, the settings file written back, the log files and the boxes shown.
// startAlpha writes two entries and starts the window; clicks and ticks then do what a user and a
// line would. A dialog's answer has to be queued before the click that opens it. Times are whole
// seconds in the settings file but tenths in memory, so TotalTime=600 is read back as 6000. Logs
// are looked for among plain files, so a directory with a log's name does not count.
bool anyLogFile(const QString& dir) { return !QDir(dir).entryList({"*.LOG"}, QDir::Files).isEmpty(); }

// Ticks the given Reset Timers boxes and presses OK.
ScriptedModalUi::DialogStep resetWith(std::vector<int> boxes) {
    // The list is moved into the step because the step runs later, when the dialog opens, after
    // this function has returned.
    return [boxes = std::move(boxes)](QDialog& dialog) {
        // The cast is unchecked: queue this step only before a click that opens the Reset Timers
        // dialog.
        auto& reset = static_cast<ResetDialog&>(dialog);
        for (int id : boxes) reset.controlAs<QCheckBox>(id)->setChecked(true);
        reset.controlAs<QAbstractButton>(ids::kOk)->click();
    };
}

class Commands : public MainWindowFixture {
protected:
    // Both entries get the same lines: 10 minutes in total, 5 today, 9 calls. The two reset
    // values, 3 calls and 20 s, differ from zero so that a test can tell a reset to the configured
    // value from a plain clearing.
    void startAlpha(const std::string& general = "", const std::string& entry = "") {
        writeSettings(settingsText(
            "Minimized=0\nLogMode=0\n" + general, {"Alpha", "Beta"},
            "TotalTime=600\nTodayTime=300\nTotalCalls=9\nCallsReset=3\nTodayReset=20\n" + todayLine() + entry));
        start();
    }
    // An automatic session of the given length that ends with the carrier.
    void carrierSession(std::uint32_t ms) {
        // The deferred start has to be over before the carrier comes. The first tick finds the
        // carrier and begins the session, the second adds the length, and the last finds the
        // carrier gone; only the middle one adds to the totals, so 5000 ms turn 300 s today into
        // 305 s.
        finishDeferredStart();
        probe.carrier = true;
        tick();
        tick(ms);
        probe.carrier = false;
        tick();
    }
};

// Calls go back to CallsReset, 3, and today's time stays at 300 s. Only a reset of a time is
// written to the log.
TEST_F(Commands, ResetTotalCallsAloneWritesNoResetRecord) {
    startAlpha();
    modal.answerNextDialog(resetWith({ids::kResetCalls}));
    click(ids::kResets);
    EXPECT_EQ(modal.dialogsRun, 1);
    EXPECT_EQ(program->entries().entry().totalCalls, 3);
    EXPECT_EQ(text(ids::kCallCount), "3");
    EXPECT_EQ(program->entries().entry().todayTime, 3000);
    EXPECT_FALSE(anyLogFile(filePath(".")));
}

TEST_F(Commands, ResetTodayWritesTheResetRecord) {
    startAlpha();
    modal.answerNextDialog(resetWith({ids::kResetToday}));
    click(ids::kResets);
    // The 20 s of TodayReset in tenths; the figure in the window follows at once, without a tick.
    EXPECT_EQ(program->entries().entry().todayTime, 200);
    EXPECT_EQ(program->entries().entry().totalCalls, 9);
    EXPECT_EQ(text(ids::kLeftFigure), " 00:00:20");
    EXPECT_TRUE(anyLogFile(filePath(".")));
}

TEST_F(Commands, ResetCountersStayResetThoughAnotherCopySavedMeanwhile) {
    startAlpha();
    modal.answerNextDialog(resetWith({ids::kResetTotal, ids::kResetCalls}));
    click(ids::kResets);
    // Another copy on the file ended a session of 100 s on each entry (and its call).
    writeSettings(
        settingsText("Minimized=0\nLogMode=0\n", {"Alpha", "Beta"},
                     "TotalTime=700\nTodayTime=400\nTotalCalls=10\nCallsReset=3\nTodayReset=20\n" + todayLine()));
    // The exit saves over a file that has changed since it was read. What was reset here is
    // written with its reset value; what was not keeps the other copy's newer figure, so today
    // ends at 400 and not at the 300 this copy had read.
    click(ids::kExit);
    ASSERT_TRUE(window->exited());
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "0");
    EXPECT_EQ(iniValue("CONNECT1", "TotalCalls"), "3");
    EXPECT_EQ(iniValue("CONNECT1", "TodayTime"), "400") << "not reset: the other copy's session stays";
    EXPECT_EQ(iniValue("CONNECT2", "TotalTime"), "700") << "the reset was of Alpha alone";
}

TEST_F(Commands, CancelledResetChangesNothingAndPrimeIsLockedWithoutSchedule) {
    startAlpha();
    // Starts as true so that the check below fails if the step never runs.
    bool primeEnabled = true;
    modal.answerNextDialog([&primeEnabled](QDialog& dialog) {
        auto& reset = static_cast<ResetDialog&>(dialog);
        primeEnabled = reset.control(ids::kResetPrime)->isEnabled();
        // Ticked before Cancel, so that the test shows a chosen box being dropped, not just an
        // empty dialog closing.
        reset.controlAs<QCheckBox>(ids::kResetTotal)->setChecked(true);
        reset.controlAs<QAbstractButton>(ids::kCancel)->click();
    });
    click(ids::kResets);
    EXPECT_FALSE(primeEnabled);
    EXPECT_EQ(program->entries().entry().totalTime, 6000);
}

// The settings in general are added to those for an exit at the carrier's drop, and shown says
// whether the summary box is expected.
struct SummaryCase {
    const char* name;
    bool minimized;
    std::string general;
    bool shown;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class ExitSummary : public Commands, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(ExitSummary, ShownOnlyWhenMinimized) {
    startAlpha("Mode=0\nCDExit=1\nCmdLineExit=0\n" + GetParam().general);
    if (GetParam().minimized) {
        window->showMinimized();
        // Lets the minimized state arrive before the session ends, since the exit decides by it.
        QCoreApplication::processEvents();
    }
    carrierSession(5000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->exited()) << "the carrier drop ends the program";
    ASSERT_EQ(modal.informationBoxes.size(), GetParam().shown ? 1u : 0u);
    // Without this guard the cases with no box would read past the end of an empty list.
    if (GetParam().shown) {
        EXPECT_EQ(modal.informationBoxes[0].caption, "Alpha Connect Time");
        EXPECT_EQ(modal.informationBoxes[0].text, "Today:  00:05:05 -- Total:  00:10:05");
    }
    EXPECT_EQ(iniValue("CONNECT1", "TotalCalls"), "8") << "with CallsReset above 0 calls count down";
}

INSTANTIATE_TEST_SUITE_P(Exit, ExitSummary,
                         ::testing::Values(SummaryCase{"Normal", false, "", false},
                                           SummaryCase{"Minimized", true, "", true},
                                           SummaryCase{"MinimizedSummaryOff", true, "ShowSummary=0\n", false}),
                         [](const ::testing::TestParamInfo<SummaryCase>& param) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters and digits.
                             return std::string(param.param.name);
                         });

TEST_F(Commands, ExitWritesTheSettingsOnce) {
    startAlpha();
    click(ids::kStart);
    tick(4000);
    click(ids::kExit);
    EXPECT_TRUE(window->exited());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->tickTimerActive());
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "604");
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "2");
    // With the file gone, a second save would create it again, so its absence afterwards proves
    // that the cleanup wrote nothing.
    ASSERT_TRUE(QFile::remove(filePath("linkmeter.INI")));
    window.reset();  // the window's destruction runs the cleanup a second time
    EXPECT_FALSE(settingsExist());
}

// The window is minimized during a session, which on an ordinary close brings the summary; a
// desktop that is shutting down must not be held up by a box.
TEST_F(Commands, EndOfSessionFoldsLogsAndSavesWithoutSummary) {
    startAlpha("Mode=0\nCDExit=1\n");
    window->showMinimized();
    finishDeferredStart();
    probe.carrier = true;
    tick();
    tick(7000);
    window->desktopSessionEnding(true);
    EXPECT_TRUE(window->exited());
    EXPECT_TRUE(modal.informationBoxes.empty());
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "607");
    EXPECT_TRUE(anyLogFile(filePath(".")));
    // A repeated signal must not add the 7 s again: the total stays at 600 + 7.
    window->desktopSessionEnding(true);
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "607");
}

TEST_F(Commands, FailedLogAndSaveAreToldWithoutStoppingTheTiming) {
    startAlpha();
    // A directory where a file should be: neither can be written, not even by root.
    ASSERT_TRUE(QDir(filePath(".")).mkpath("XOQ20.LOG"));
    click(ids::kStart);
    tick(2000);
    click(ids::kStart);
    ASSERT_EQ(modal.failures.size(), 1u) << "the log failure, told once and without waiting";
    // A second session meets the same log failure, which is not told again. Both sessions still
    // count: 600 + 2 + 1 s.
    click(ids::kStart);
    tick(1000);
    click(ids::kStart);
    EXPECT_EQ(modal.failures.size(), 1u);
    EXPECT_EQ(program->entries().entry().totalTime, 6030);
    // The file has to go first, because a directory cannot be made while a file holds its name.
    // The save at the exit then fails.
    ASSERT_TRUE(QFile::remove(filePath("linkmeter.INI")));
    ASSERT_TRUE(QDir(filePath(".")).mkpath("linkmeter.INI"));
    click(ids::kExit);
    EXPECT_TRUE(window->exited());
    ASSERT_EQ(modal.informationBoxes.size(), 1u) << "a failed shutdown save is shown before the window goes";
    EXPECT_FALSE(modal.informationBoxes[0].text.isEmpty());
}

// The counterpart to the failed save after a click on Exit: here the carrier ends the program, and
// a box would keep it waiting with perhaps no one there.
TEST_F(Commands, CarrierDropExitWithAFailedSaveEndsWithoutWaitingForAClick) {
    startAlpha("Mode=0\nCDExit=1\nCmdLineExit=0\n");
    ASSERT_TRUE(QFile::remove(filePath("linkmeter.INI")));
    ASSERT_TRUE(QDir(filePath(".")).mkpath("linkmeter.INI"));
    carrierSession(3000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->exited());
    EXPECT_TRUE(modal.informationBoxes.empty()) << "nobody asked for this exit in person: no box may wait";
}

TEST_F(Commands, SystemMenuCloseOfTheMinimizedWindowDuringASessionShowsTheSummary) {
    startAlpha("Mode=0\nCDExit=1\nSessMode=1\n", "PrimeEnable=1\nPrimeDays=0\nPrimeData=30\n");
    // Together with SessMode=1 this makes the summary pair the session with the prime time, in
    // place of today and total.
    program->options().displayMode = 0;
    finishDeferredStart();
    probe.carrier = true;
    tick();
    tick(4000);
    window->windowCommand(SysCommand::Minimize);
    QCoreApplication::processEvents();
    // The carrier is still up, so the close itself ends the session and adds its 4 s to the total
    // before saving.
    window->windowCommand(SysCommand::Close);
    ASSERT_EQ(modal.informationBoxes.size(), 1u);
    EXPECT_EQ(modal.informationBoxes[0].text, "Session:  00:00:04 -- Prime:  00:00:30");
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "604");
}

TEST_F(Commands, MinimizeOnStartHappensAfterTheClick) {
    startAlpha("MinOnStart=1\n");
    click(ids::kStart);
    // The click alone minimizes the window, with no tick needed. From then on the title carries
    // the time: 300 s and the one second ticked below.
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(program->monitor().state().sessionActive, 1);
    tick(1000);
    EXPECT_EQ(window->windowTitle(), "Today: 00:05:01");
}

TEST_F(Commands, EndOfSessionWhileTheSummaryIsOpenClosesItAndTheExitGoesOn) {
    startAlpha("Mode=0\nCDExit=1\n");
    finishDeferredStart();
    probe.carrier = true;
    tick();
    window->windowCommand(SysCommand::Minimize);
    QCoreApplication::processEvents();
    // Stands in for the user leaving the summary open. The desktop's signal arrives while the
    // close below is still inside this call, so the exit is entered a second time from within
    // itself; the box has to close and the outer exit has to finish its save.
    modal.onInformation = [this](QMessageBox& box) {
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        window->desktopSessionEnding(true);
        window->desktopSessionEnding(true);  // a second signal changes nothing
        EXPECT_FALSE(box.isVisible());
    };
    window->windowCommand(SysCommand::Close);
    EXPECT_TRUE(window->exited());
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "2");
}

TEST_F(Commands, EnterAndEscDoNothing) {
    startAlpha();
    // In a Qt dialog Enter presses the default button and Esc closes it. The keys go to the window
    // and to the list as well, since a child can pass on a key it does not use.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(window.get(), key);
        QTest::keyClick(window->control(ids::kEntryList), key);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->exited());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(ids::kStart), "Start");
}

TEST_F(Commands, CloseFromTheWindowManagerIsTheExit) {
    startAlpha();
    click(ids::kStart);
    tick(2000);
    QCloseEvent close;
    // Delivered directly to the window and handled before the call returns, so the results can be
    // checked at once.
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_TRUE(window->exited());
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "602") << "the running session is folded first";
}

TEST_F(Commands, SelectingAnEntryResetsSessionAndWarning) {
    // Alpha's total is past its limit of a minute.
    startAlpha("SessMode=1\n", "LaunchEnable=1\nWarnEnable=1\nWarnTtlData=60\n");
    EXPECT_TRUE(enabled(ids::kLaunch));
    click(ids::kStart);
    tick(5000);
    // Stopping leaves the session's 50 tenths and the warning standing, so the change of entry
    // below has something to clear.
    click(ids::kStart);
    ASSERT_EQ(program->monitor().state().sessionTime, 50);
    ASSERT_EQ(program->monitor().state().warnActive, 1);
    // Setting the index does not emit activated, which Qt sends for a user's choice only; the test
    // emits it itself. Index 2 is the slot after Alpha and Beta.
    entryList().setCurrentIndex(2);
    emit entryList().activated(2);
    EXPECT_EQ(program->entries().currentEntry(), 2);
    EXPECT_EQ(program->monitor().state().sessionTime, 0);
    EXPECT_EQ(program->monitor().state().warnActive, 0);
    EXPECT_EQ(text(ids::kLeftFigure), " 00:00:00");
    EXPECT_FALSE(enabled(ids::kLaunch)) << "the New Entry slot launches nothing";
    EXPECT_EQ(text(ids::kCallCount), "0");
}

TEST_F(Commands, HelpOpensTheContents) {
    startAlpha();
    click(ids::kHelp);
    EXPECT_EQ(help.keywords, std::vector<std::string>{""});
}

TEST_F(Commands, AboutShowsTheTitleAndClosesWithOk) {
    startAlpha();
    // Filled inside the step, while the dialog is open, and compared after it has closed.
    QString caption;
    modal.answerNextDialog([&caption](QDialog& dialog) {
        caption = dialog.windowTitle();
        static_cast<AboutDialog&>(dialog).controlAs<QAbstractButton>(ids::kOk)->click();
    });
    click(ids::kAbout);
    EXPECT_EQ(modal.dialogsRun, 1);
    EXPECT_EQ(caption, "Linkmeter V2.8.6");
    // Kept 25 pixels above the bottom of a 480-pixel screen.
    EXPECT_EQ(AboutDialog::placement({100, 400, 300, 120}, 200, 480), QRect(100, 255, 300, 200));
    // The bottom may reach 480 - 25 = 455. Here 50 + 200 = 250 fits and the top stays; above, 400
    // + 200 = 600 does not, so the top moves up to 455 - 200 = 255. The new height of 200 is used
    // in both.
    EXPECT_EQ(AboutDialog::placement({100, 50, 300, 120}, 200, 480), QRect(100, 50, 300, 200));
}

TEST_F(Commands, RestoreAppliesStayOnTop) {
    startAlpha("StayOnTop=0\n");
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changed in memory only: the window takes it up when it is restored, not before.
    program->options().stayOnTop = 1;
    window->windowCommand(SysCommand::Minimize);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isMinimized());
    window->windowCommand(SysCommand::Restore);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMinimized());
    // Qt hides a window whose flags are changed, so the restore has to show it again afterwards.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Commands, ProbeFailureIsToldOnceWhileTimingGoesOn) {
    startAlpha("Mode=0\n");
    finishDeferredStart();
    // The failure lasts through all three ticks but is told at the first one only, and the tick
    // timer must go on running.
    probe.failure = "cannot read the carrier";
    tick();
    tick();
    tick();
    ASSERT_EQ(modal.failures.size(), 1u);
    // The reason, then the settings that choose another way to read it.
    EXPECT_TRUE(modal.failures[0].startsWith("cannot read the carrier ")) << modal.failures[0].toStdString();
    for (const char* setting : {"Carrier Read From", "COM Device", "CarrierMode", "COM1Device"}) {
        EXPECT_TRUE(modal.failures[0].contains(setting)) << setting;
    }
    EXPECT_TRUE(window->tickTimerActive());
}

}  // namespace
}  // namespace lm
