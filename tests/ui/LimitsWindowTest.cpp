// SPDX-License-Identifier: GPL-3.0-or-later
// The limits' watch as the window shows it, on the injected counter and clock: early
// thresholds and the unit warning told to the desktop, the pace in the tray, and the countdown
// to the hang-up in a box, the tray's menu and a notification with a button.
#include "tests/ui/FakeTraySurface.h"
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/HangupCountdownBox.h"
#include "mainwnd/TrayIcon.h"
#include "platform/fake/FakeDesktopNotifier.h"
#include "platform/fake/FakeHangUp.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

namespace lm {
namespace {

// Plays the watch second by second and checks what reaches the user and the line. startWith writes
// the settings, builds the program and then the window over a fake desktop, a fake tray and a fake
// hang-up; ticks then moves time on while the window reacts. The outcome is read from the fakes'
// records, the tray icon and the countdown box. Limits in the settings lines are in seconds, and
// the tick counts are sums built on them, such as 10 s to a limit plus 30 s of countdown, so
// changing a limit means changing the counts with it.
class LimitsWindow : public MainWindowFixture {
protected:
    // 11 March 2026, the fixture's day: a Wednesday.
    void startWith(const std::string& general, const std::string& entry) {
        // The file has to be written before the program is built on it. Both arguments are
        // appended as they stand, so each line in them must end with its own newline or it runs
        // into the next one.
        writeSettings(settingsText(
            "Minimized=0\nLogMode=0\nEnabWarnSnd=1\nWavFile=ring.wav\n" + general, {"Alpha"}, todayLine() + entry));
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath()));
        // The window works on the program passed here, so the program is made first. The notifier,
        // the tray factory and the hang-up are handed in as well, which gives the tests all the
        // places where a limit shows.
        window = std::make_unique<MainWindow>(
            *program, MainWindowServices{probe, help, modal, *launcher, clipboard, editor, &desktop,
                                         [] { return std::make_unique<FakeTraySurface>(); }, &hangUp});
        window->start(program->start(""));
        // The window draws its first frame; the tray, posted then, comes after it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    // Steps in single ticks rather than one long one, so that the watch looks at each second on
    // the way: a threshold at 75 s is told with 00:01:15, and a countdown passes through its
    // seconds.
    void ticks(int count, std::uint32_t ms = 1000) {
        for (int i = 0; i < count; ++i) tick(ms);
    }
    // Matches the whole summary and returns copies in the order sent, an empty list when nothing
    // matches. A copy carries its action callback too, so a test can press a notification's button
    // through it.
    std::vector<DesktopNotification> sentWith(const std::string& summary) const {
        std::vector<DesktopNotification> found;
        for (const DesktopNotification& n : desktop.sent) {
            if (n.summary == summary) found.push_back(n);
        }
        return found;
    }
    // Null while no countdown runs, which the tests use as the sign that it has ended; check it
    // before reading the text.
    QAction* keepConnectedItem() const { return window->trayIcon()->keepConnectedItem(); }

    // What was sent stays in its record after a withdrawal; the tags taken back are kept in a list
    // of their own.
    FakeDesktopNotifier desktop;
    // Records each line it is asked to end, also when a failure text is set and the request fails.
    FakeHangUp hangUp;
};

// The total starts at 70 s of 100 s, so the fifth tick reaches 75 % and the sixth shows that it is
// not repeated. The percentages stand in falling order in the settings, yet 75 is told first: the
// time reached decides, not the order of the list.
TEST_F(LimitsWindow, TwoEarlyThresholdsAreToldOnceEachACycle) {
    startWith("", "WarnEnable=1\nWarnTtlData=100\nTotalTime=70\nWarnPercents=90,75\n");
    click(ids::kStart);
    ticks(6);
    ASSERT_EQ(sentWith("Alpha: early warning").size(), 1u);
    EXPECT_EQ(desktop.sent.back().body, "Total Time: 75 % of the limit 00:01:40 reached (00:01:15)");
    // From 76 s to 91 s, past the 90 % mark at 90 s. The two clicks that follow stop this session
    // and start another, whose ten ticks lead to 101 s and so past the full limit.
    ticks(15);
    click(ids::kStart);
    click(ids::kStart);
    ticks(10);
    const std::vector<DesktopNotification> early = sentWith("Alpha: early warning");
    ASSERT_EQ(early.size(), 2u) << "90 % once, and neither again in the second session";
    EXPECT_EQ(early[1].body, "Total Time: 90 % of the limit 00:01:40 reached (00:01:30)");
    ASSERT_EQ(sentWith("Alpha: warning limit reached").size(), 1u) << "the full limit is told as before";
    EXPECT_EQ(sentWith("Alpha: warning limit reached")[0].body, "Total Time limit 00:01:40 reached: 00:01:40");
}

// 60 s units, 10 s before each: at 50 s and 110 s of the session, each message in the place of
// the one before, with the warning sound.
TEST_F(LimitsWindow, TheUnitWarningComesTenSecondsBeforeEachNewUnit) {
    startWith("", "RoundupSec=60\nUnitWarnSecs=10\n");
    click(ids::kStart);
    ticks(49);
    EXPECT_TRUE(desktop.sent.empty());
    tick(1000);
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].summary, "Alpha: next billed unit in 10 s");
    EXPECT_EQ(desktop.sent[0].body, "At 00:01:00 of the session unit 2 of 60 s begins.");
    EXPECT_EQ(desktop.sent[0].tag, "unit");
    EXPECT_EQ(sound.played, std::vector<std::string>{"ring.wav"});
    // At 109 s, one second short of the second warning, there is still just the first message.
    ticks(59);
    EXPECT_EQ(desktop.sent.size(), 1u);
    tick(1000);
    ASSERT_EQ(desktop.sent.size(), 2u);
    EXPECT_EQ(desktop.sent[1].body, "At 00:02:00 of the session unit 3 of 60 s begins.");
    EXPECT_EQ(desktop.sent[1].tag, "unit");
    EXPECT_EQ(sound.played.size(), 2u);
}

// Monthly on the 1st, on 11 March: 11 days of 31 elapsed, 20 left. 1100 s project to
// 11000 + 11000 * 20 / 11 = 31000 tenths, 1109 s to 31253 and 1110 s to 31281: the 10th second
// of the session takes the projection to the limit, 3128 s.
TEST_F(LimitsWindow, ThePaceIsInTheTooltipAndItsReachingTheLimitIsToldOnce) {
    // Day number 21 after 11 March is 1 April, which makes the current cycle the 31 days of March.
    // The file holds seconds while the projection is worked out in tenths, so 1100 here is 11000
    // there.
    startWith("", "WarnEnable=1\nWarnTtlData=3128\nTotalTime=1100\nResetMode=3\nResetData=1\nResetDay=" +
                      std::to_string(dayNumber(clock.now()) + 21) + "\n");
    // No session runs yet: the pace comes from the stored total alone. 31000 tenths are 00:51:40,
    // shown as 00:51.
    tick();
    EXPECT_EQ(window->trayIcon()->toolTip(), "Alpha\nToday: 00:00\nTotal 00:51 at the current pace (limit 00:52)");
    click(ids::kStart);
    ticks(9);
    EXPECT_TRUE(sentWith("Alpha: the total limit at the current pace").empty());
    tick(1000);
    const std::vector<DesktopNotification> pace = sentWith("Alpha: the total limit at the current pace");
    ASSERT_EQ(pace.size(), 1u);
    // 20180 tenths missing at 11100 / 11 a day: 20 days after the 11th.
    EXPECT_EQ(pace[0].body,
              "The Total Time limit 00:52:08 is reached on Tuesday, 31 March 2026 at the current pace: "
              "00:52:08 by the end of the cycle.");
    EXPECT_EQ(window->trayIcon()->toolTip(), "Alpha\nToday: 00:00\nTotal 00:52 at the current pace (limit 00:52)");
    // The projection keeps growing past the limit during these seconds, and the message must still
    // not come again.
    ticks(20);
    EXPECT_EQ(sentWith("Alpha: the total limit at the current pace").size(), 1u);
}

TEST_F(LimitsWindow, TheCountdownRunsInABoxAndTheTrayAndThenTheLineIsEnded) {
    // Automatic timing on a serial line, so the hang-up has a port to end. CDExit=0 keeps the
    // window open when the carrier drops at the end of the test.
    startWith("Mode=0\nCarrierMode=0\nPort=2\nCDExit=0\n", "WarnEnable=1\nWarnSessData=10\nHangupAtLimit=2\n");
    finishDeferredStart();
    probe.carrier = true;
    // The first of these ticks only finds the carrier and begins the session, so ten ticks make 9
    // s. The eleventh reaches the limit of 10 s and opens the countdown.
    ticks(10);
    ASSERT_TRUE(program->monitor().state().sessionActive);
    EXPECT_EQ(window->hangupCountdownBox(), nullptr);
    tick(1000);
    HangupCountdownBox* box = window->hangupCountdownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->accessibleName(), "Hang-Up At The Limit");
    const auto* text = box->controlAs<QLabel>(ids::kHangupCountdownText);
    EXPECT_EQ(text->text(), "The Session Time limit 00:00:10 is reached: the connection is ended in 30 s.");
    EXPECT_EQ(text->accessibleName(), "Hang-Up Countdown");
    EXPECT_EQ(text->accessibleDescription(), text->text());
    ASSERT_NE(keepConnectedItem(), nullptr);
    EXPECT_EQ(window->trayIcon()->menu().actions().front(), keepConnectedItem()) << "the first item";
    EXPECT_EQ(keepConnectedItem()->text(), "Keep Connected (30 s)");
    const std::vector<DesktopNotification> countdown = sentWith("Alpha: hanging up at the limit");
    ASSERT_EQ(countdown.size(), 1u);
    EXPECT_EQ(countdown[0].body, "Session Time limit 00:00:10 reached: the connection is ended in 30 s.");
    EXPECT_EQ(countdown[0].actions, (std::vector<NotificationAction>{{"keep", "Keep connected"}}));

    // 30 - 12 = 18 s left, and the tray item and the box have to agree. The next 17 ticks leave 1
    // s, with the line still untouched, and one more ends it.
    ticks(12);
    EXPECT_EQ(keepConnectedItem()->text(), "Keep Connected (18 s)");
    EXPECT_EQ(text->text(), "The Session Time limit 00:00:10 is reached: the connection is ended in 18 s.");
    ticks(17);
    EXPECT_TRUE(hangUp.lines.empty());
    tick(1000);
    ASSERT_EQ(hangUp.lines.size(), 1u);
    EXPECT_EQ(hangUp.lines[0].carrierMode, 0);
    // The setting Port=2 counts from one, the index handed to the hang-up from zero.
    EXPECT_EQ(hangUp.lines[0].portIndex, 1) << "COM2";
    EXPECT_EQ(window->hangupCountdownBox(), nullptr);
    EXPECT_EQ(keepConnectedItem(), nullptr);
    EXPECT_EQ(desktop.withdrawn, std::vector<std::string>{"hangup"});

    // Ending the line does not itself stop the timing, and the limit, still exceeded in these
    // seconds, must not ask for a second hang-up.
    ticks(5);
    EXPECT_TRUE(program->monitor().state().sessionActive) << "counted until the carrier drops";
    EXPECT_EQ(hangUp.lines.size(), 1u);
    probe.carrier = false;
    tick(1000);
    EXPECT_FALSE(program->monitor().state().sessionActive);
    EXPECT_TRUE(modal.failures.empty());
}

// One row for each place that offers to keep the connection; the outcome checked is the same for
// all three.
struct KeepCase {
    const char* name;
    enum class Where { Box, Tray, Notification } where;
};

// Lets the test framework print the case by its name rather than as raw bytes.
void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }

class KeepConnected : public LimitsWindow, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepConnected, CancelsTheHangUpForTheSession) {
    startWith("", "WarnEnable=1\nWarnSessData=10\nHangupAtLimit=2\n");
    click(ids::kStart);
    // The limit falls at 10 s, so the choice is made 5 s into the countdown, with 25 s left.
    ticks(15);
    ASSERT_NE(window->hangupCountdownBox(), nullptr);
    switch (GetParam().where) {
    case KeepCase::Where::Box:
        window->hangupCountdownBox()->controlAs<QPushButton>(ids::kKeepConnected)->click();
        break;
    case KeepCase::Where::Tray: keepConnectedItem()->trigger(); break;
    // Using at makes a missing notification throw and fail the test, where an index past the end
    // would be undefined behaviour.
    case KeepCase::Where::Notification: sentWith("Alpha: hanging up at the limit").at(0).onAction("keep"); break;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window->hangupCountdownBox(), nullptr);
    EXPECT_EQ(keepConnectedItem(), nullptr);
    EXPECT_EQ(desktop.withdrawn, std::vector<std::string>{"hangup"});
    // Far more than the 25 s that were left: neither the old countdown nor a new one may end the
    // line, though the session stays past its limit.
    ticks(60);
    EXPECT_TRUE(hangUp.lines.empty());
}

// No name generator is given, so the cases are numbered: these names hold spaces, which a test
// name cannot.
INSTANTIATE_TEST_SUITE_P(Places, KeepConnected,
                         ::testing::Values(KeepCase{"the box", KeepCase::Where::Box},
                                           KeepCase{"the tray", KeepCase::Where::Tray},
                                           KeepCase{"the notification", KeepCase::Where::Notification}));

// The entry's command is the way for any source: started without a shell, with exactly its
// arguments, and nothing else is asked.
TEST_F(LimitsWindow, TheHangUpCommandRunsWithExactlyItsArguments) {
    // The quotes keep the two words together as one argument, and they are gone from what the
    // launcher receives.
    startWith("", "WarnEnable=1\nWarnTtlData=5\nHangupAtLimit=1\nHangupProgram=/usr/sbin/poff 'my provider' -a\n");
    click(ids::kStart);
    // Up to 5 s to the limit and 30 s of countdown, and one tick more to show that the command is
    // started just once.
    ticks(36);
    ASSERT_EQ(fakeLauncher.started.size(), 1u);
    EXPECT_EQ(fakeLauncher.started[0].program, "/usr/sbin/poff");
    EXPECT_EQ(fakeLauncher.started[0].arguments, (std::vector<std::string>{"my provider", "-a"}));
    EXPECT_TRUE(hangUp.lines.empty());
    EXPECT_TRUE(modal.failures.empty());
}

TEST_F(LimitsWindow, AFailedHangUpIsToldOnceWithItsReason) {
    hangUp.failure = "The link ppp0 cannot be ended: NetworkManager: no; ModemManager: no.";
    // Set up for the second half of the test; the first session has no command and goes to the
    // hang-up itself.
    fakeLauncher.results["/usr/sbin/poff"] = launch_result::kFileNotFound;
    startWith("", "WarnEnable=1\nWarnSessData=5\nHangupAtLimit=2\n");
    click(ids::kStart);
    ticks(40);
    ASSERT_EQ(modal.failures.size(), 1u);
    EXPECT_EQ(modal.failures[0].toStdString(), hangUp.failure);
    ASSERT_EQ(sentWith("Alpha: the line could not be hung up").size(), 1u);
    EXPECT_EQ(sentWith("Alpha: the line could not be hung up")[0].body, hangUp.failure);
    // The countdown ends at 35 s and five ticks follow: a failed attempt is not tried again in the
    // same session.
    EXPECT_EQ(hangUp.lines.size(), 1u);

    click(ids::kStart);
    // Changed between two sessions, so the next one takes the command's way. Its failure is told
    // anew, as it belongs to another session.
    program->entries().entry().hangupProgram = "/usr/sbin/poff";
    click(ids::kStart);
    ticks(40);
    ASSERT_EQ(modal.failures.size(), 2u);
    EXPECT_EQ(modal.failures[1], "The hang-up command /usr/sbin/poff could not be started: File Not Found.");
}

}  // namespace
}  // namespace lm
