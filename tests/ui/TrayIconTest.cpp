// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/ConnectionSheet.h"
#include "mainwnd/TrayIcon.h"
#include "platform/fake/FakeDesktopNotifier.h"
#include "res/art/Artwork.h"
#include "tests/ui/FakeTraySurface.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <string>

namespace lm {
namespace {

// Runs the main window against a fake tray surface and checks what the tray icon, its menu and its
// tooltip do. Each test begins with startWith, which writes the settings, builds the program and
// window and shows them; the other helpers need the icon that this makes. Tests act through menu
// captions, left clicks or the window's own buttons, move time with tick, and then read the
// window, the program's state or the surface. Automatic mode also needs finishDeferredStart,
// because startWith stops short of arming.
class Tray : public MainWindowFixture {
protected:
    // Without a tray the desktop can have none; shown tells whether the desktop shows the icon
    // at once.
    void startWith(const std::string& general, const std::string& entry = "", bool trayAvailable = true,
                   bool shown = true) {
        // The general text follows the two fixed keys and the entry text follows the figures, so a
        // test adds just the keys it cares about. The file gives times in seconds: 600 is ten
        // minutes in total, 300 is five minutes today.
        writeSettings(settingsText(
            "Minimized=0\nLogMode=0\n" + general, {"Alpha"}, "TotalTime=600\nTodayTime=300\n" + todayLine() + entry));
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath()));
        // Cleared so that a start without a tray, or one whose factory is not called, does not
        // leave the pointer of an earlier start behind.
        surface = nullptr;
        std::function<std::unique_ptr<TraySurface>()> makeTray;
        // Without a tray the factory stays an empty function, which is how the window learns that
        // the desktop has none.
        if (trayAvailable) {
            makeTray = [this, shown] {
                auto made = std::make_unique<FakeTraySurface>();
                made->shownByDesktop = shown;
                // The caller gets ownership of the surface; the test keeps a plain pointer, good
                // only while that owner lives.
                surface = made.get();
                return made;
            };
        }
        window = std::make_unique<MainWindow>(
            *program, MainWindowServices{probe, help, modal, *launcher, clipboard, editor, &desktop, makeTray});
        window->start(program->start(""));
        // The window draws its first frame; the tray, posted then, comes after it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    // Throws instead of returning null, so a test that expected an icon fails with a message
    // rather than a crash.
    TrayIcon& tray() const {
        TrayIcon* icon = window->trayIcon();
        if (!icon) throw std::runtime_error("no tray icon");
        return *icon;
    }
    // Finds an item by its exact caption, or returns null. Captions change with the state, so look
    // the item up again after each command rather than keeping a pointer.
    QAction* item(const QString& caption) const {
        for (QAction* action : tray().menu().actions()) {
            if (action->text() == caption) return action;
        }
        return nullptr;
    }
    // The assertion leaves only this helper: with a missing caption the test is marked failed but
    // carries on with its next line. Events are run afterwards so that queued effects are in place
    // before the checks.
    void trigger(const QString& caption) {
        QAction* action = item(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    void leftClick() {
        surface->click();
        QCoreApplication::processEvents();
    }
    // Both images are brought to one pixel format first, because QImage counts images of different
    // formats as unequal.
    bool iconIs(int iconId) const {
        return tray().icon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32) ==
               programIconImage(iconId, 32).convertToFormat(QImage::Format_ARGB32);
    }

    FakeDesktopNotifier desktop;
    FakeTraySurface* surface = nullptr;
};

TEST_F(Tray, NoIconWithTheSettingOffOrWithoutATray) {
    startWith("TrayIcon=0\n");
    EXPECT_EQ(window->trayIcon(), nullptr);
    // The window goes before the program it was built on; startWith replaces the program first,
    // which would pull it from under a window still standing.
    window.reset();
    program.reset();
    startWith("", "", false);
    EXPECT_EQ(window->trayIcon(), nullptr);
}

TEST_F(Tray, TheMenuOffersTheWindowsCommandsAndFollowsTheStartButton) {
    startWith("");
    ASSERT_TRUE(tray().isVisible());
    QStringList captions;
    for (QAction* action : tray().menu().actions()) {
        if (!action->isSeparator()) captions << action->text();
    }
    EXPECT_EQ(captions, (QStringList{"Start", "Reset Timers", "Configure", "Help", "Usage\u2026", "Exit"}));

    trigger("Start");
    EXPECT_EQ(program->monitor().state().sessionActive, 1);
    EXPECT_EQ(text(ids::kStart), "Stop");
    ASSERT_NE(item("Stop"), nullptr) << "the caption follows the Start button";
    EXPECT_FALSE(item("Configure")->isEnabled()) << "locked during a session, like its button";
    tick(2000);
    trigger("Stop");
    EXPECT_EQ(program->monitor().state().sessionActive, 0);
    // In memory the total is in tenths of a second: 600 s is 6000, and the 2000 ms tick adds 20.
    EXPECT_EQ(program->entries().entry().totalTime, 6020);
    EXPECT_NE(item("Start"), nullptr);
    EXPECT_TRUE(item("Configure")->isEnabled());
}

TEST_F(Tray, AutomaticModeDisarmsAndArmsAgain) {
    startWith("Mode=0\n");
    finishDeferredStart();
    ASSERT_EQ(program->monitor().state().monitoring, 1) << "armed once the window is up";
    trigger("Stop");
    EXPECT_EQ(program->monitor().state().monitoring, 0);
    // The same item reads Auto here rather than Start, since in this mode it arms the monitor
    // instead of starting a session.
    trigger("Auto");
    EXPECT_EQ(program->monitor().state().monitoring, 1);
    EXPECT_NE(item("Stop"), nullptr);
}

TEST_F(Tray, ResetsHelpAndExitAreTheButtonsCommands) {
    startWith("");
    modal.answerNextDialog([](QDialog& dialog) { dialog.reject(); });
    trigger("Reset Timers");
    EXPECT_EQ(modal.dialogsRun, 1);
    trigger("Help");
    EXPECT_EQ(help.keywords, std::vector<std::string>{""});
    trigger("Exit");
    EXPECT_TRUE(window->exited());
    // The exited window object still exists, so its icon can still be asked.
    EXPECT_FALSE(tray().isVisible()) << "the icon goes with the window";
}

TEST_F(Tray, TheIconShowsTheStateAndTheTooltipTheEntryAndItsFigure) {
    startWith("Mode=0\n", "WarnEnable=1\nWarnSessData=3\n");
    EXPECT_EQ(tray().state(), TrayState::Idle);
    EXPECT_TRUE(iconIs(ids::kAppIcon));
    EXPECT_EQ(tray().toolTip(), "Alpha\nToday: 00:05");

    finishDeferredStart();
    EXPECT_EQ(tray().state(), TrayState::Armed);
    EXPECT_TRUE(iconIs(ids::kIconOffPrime));

    probe.carrier = true;
    // This tick notices the carrier and adds no time. The next one brings the session to 2 s, one
    // short of the warning limit of 3 s.
    tick();
    tick(2000);
    EXPECT_EQ(tray().state(), TrayState::Timing);
    EXPECT_TRUE(iconIs(ids::kIconInPrime));
    EXPECT_EQ(tray().toolTip(), "Alpha\nToday: 00:05");

    tick(1000);
    EXPECT_EQ(tray().state(), TrayState::Warning);
    EXPECT_TRUE(iconIs(ids::kIconWarning));
    // The minute figure: what the desktop is sent changes once a minute, not at every tick.
    EXPECT_EQ(tray().toolTip(), "Alpha\nToday: 00:05");
    // Today stood at 300 s and the session at 3 s; 56 more make 359 s, still minute 5. The next
    // second makes 360 s and turns the figure to 00:06.
    tick(56000);
    EXPECT_EQ(tray().toolTip(), "Alpha\nToday: 00:05");
    tick(1000);
    EXPECT_EQ(tray().toolTip(), "Alpha\nToday: 00:06");
}

TEST_F(Tray, TheTooltipShowsTheFigureTheMinimisedWindowWouldShow) {
    startWith("IconMode=0\n");
    EXPECT_EQ(tray().toolTip(), "Alpha\nTotal: 00:10");
}

TEST_F(Tray, TheTooltipFollowsATitleChangedInTheEditSheet) {
    startWith("Mode=1\n");
    // Queued before the click, because the dialog runs inside it and takes its step as it opens.
    modal.answerNextDialog([](QDialog& dialog) {
        auto& sheet = static_cast<ConnectionSheet&>(dialog);
        sheet.page(0).controlAs<QLineEdit>(ids::kEntryTitle)->setText(QStringLiteral("Alpha Night"));
        sheet.button(ids::kOk)->click();
    });
    click(ids::kEdit);
    ASSERT_EQ(modal.dialogsRun, 1);
    tick();
    EXPECT_EQ(tray().toolTip(), "Alpha Night\nToday: 00:05");
}

TEST_F(Tray, ALeftClickHidesTheWindowInTheTrayAndBringsItBack) {
    startWith("");
    ASSERT_TRUE(window->isVisible());
    leftClick();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->isMinimized()) << "hidden in the tray is minimised for the rest of the program";
    // The title carries seconds, unlike the tooltip, which stops at minutes.
    EXPECT_EQ(window->windowTitle(), "Today: 00:05:00");
    leftClick();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->windowTitle(), "Linkmeter V2.8.6");
}

// What the desktop is sent: the icon when the state changes, the tooltip when its text does.
TEST_F(Tray, TheDesktopIsSentOnlyWhatChanged) {
    startWith("Mode=1\n");
    // Starting has already sent an icon and a tooltip, so the checks compare with what was sent up
    // to here.
    const int icons = surface->iconsSent;
    const std::vector<QString> toolTips = surface->toolTips;
    ASSERT_EQ(toolTips.back(), "Alpha\nToday: 00:05");
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(surface->iconsSent, icons);
    EXPECT_EQ(surface->toolTips, toolTips);
    click(ids::kStart);
    // Twenty ticks of a second take today from 300 s to 320 s, short of the next minute at 360 s.
    for (int i = 0; i < 20; ++i) tick();
    click(ids::kStart);
    EXPECT_EQ(surface->iconsSent, icons + 2) << "timing, then idle again";
    EXPECT_EQ(surface->toolTips, toolTips) << "20 s within the same minute";
}

// The desktop may take the icon late, or never: until it does, minimising leaves the window
// where it can be found again, and a window minimised meanwhile goes to the tray once it does.
TEST_F(Tray, TheWindowGoesToTheTrayOnlyOnceTheDesktopShowsTheIcon) {
    startWith("TrayIcon=2\n", "", true, false);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->visible) << "asked to show";
    EXPECT_FALSE(tray().isVisible());
    window->windowCommand(SysCommand::Minimize);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    surface->showByDesktop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tray().isVisible());
    EXPECT_FALSE(window->isVisible()) << "in the tray now";
    leftClick();
    EXPECT_TRUE(window->isVisible());
}

// One settings text with what minimising should then give: whether the window still counts as
// visible, and whether a floating display exists.
struct MinimizeCase {
    const char* name;
    std::string general;
    bool windowShown;  // as an icon
    bool floating;
};

class TrayMinimize : public Tray, public ::testing::WithParamInterface<MinimizeCase> {};

TEST_P(TrayMinimize, MinimisingGoesToTheTrayOnlyWhenAskedFor) {
    const MinimizeCase& c = GetParam();
    startWith(c.general);
    window->windowCommand(SysCommand::Minimize);
    // Two rounds, so that work queued while the first one runs is also done before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->isVisible(), c.windowShown);
    EXPECT_EQ(window->floatingDisplay() != nullptr, c.floating);
    if (!c.floating) {
        EXPECT_TRUE(window->isMinimized());
    }
    // The left click brings the window back from wherever the minimise put it.
    leftClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->floatingDisplay(), nullptr);
}

// TrayIcon=1 shows the icon but minimises the ordinary way; TrayIcon=2 hides the window; with
// FloatIcon=1 as well, the window hides and the floating display appears. The case name becomes
// part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Settings, TrayMinimize,
    ::testing::Values(MinimizeCase{"IconOnly", "TrayIcon=1\n", true, false},
                      MinimizeCase{"ToTheTray", "TrayIcon=2\n", false, false},
                      MinimizeCase{"FloatingDisplayKeepsItsOwnOption", "TrayIcon=2\nFloatIcon=1\n", false, true}),
    [](const ::testing::TestParamInfo<MinimizeCase>& param) { return std::string(param.param.name); });

TEST_F(Tray, ACarrierDropExitFromTheTrayShowsTheSummary) {
    startWith("TrayIcon=2\nMode=0\nCDExit=1\nShowSummary=1\nCmdLineExit=0\n");
    finishDeferredStart();
    window->windowCommand(SysCommand::Minimize);
    QCoreApplication::processEvents();
    ASSERT_FALSE(window->isVisible());
    probe.carrier = true;
    tick();
    tick(4000);
    probe.carrier = false;
    tick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->exited());
    ASSERT_EQ(modal.informationBoxes.size(), 1u);
    // Four seconds were timed, so 300 s becomes 304 s and 600 s becomes 604 s; the ticks that
    // notice the carrier coming and going add nothing.
    EXPECT_EQ(modal.informationBoxes[0].text, "Today:  00:05:04 -- Total:  00:10:04");
}

}  // namespace
}  // namespace lm
