// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/ConfigurationSheet.h"
#include "mainwnd/ResetDialog.h"
#include "platform/fake/FakeDesktopNotifier.h"

#include <QCheckBox>
#include <QDir>

#include <string>
#include <vector>

namespace lm {
namespace {

// Checks which notifications the main window sends to the desktop: warnings at a time limit, the
// summary at a session's end, and failures to read the carrier or write a file. Each test calls
// startWith(), which builds a program and window around a recording notifier, then drives sessions
// with clicks and ticks of simulated time and compares what was sent, in order. The window's own
// notices and the warning sound are recorded separately, because they follow other rules of
// repetition than the notifications.
constexpr const char* kWarningSound = "ring.wav";

// A main window that tells a fake desktop what it would tell the real one.
class Notifications : public MainWindowFixture {
protected:
    // Does the work of the fixture's start() by hand, so that the window gets &desktop as its
    // notifier. The settings are written first because the program reads them, and the program is
    // made before the window, which is built from it.
    void startWith(const std::string& general, const std::string& entry) {
        writeSettings(settingsText(
            "Minimized=0\nLogMode=0\nEnabWarnSnd=1\nWavFile=" + std::string(kWarningSound) + "\n" + general, {"Alpha"},
            todayLine() + entry));
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional}, SettingsFile::forExecutable(executablePath()));
        window = std::make_unique<MainWindow>(
            *program, MainWindowServices{probe, help, modal, *launcher, clipboard, editor, &desktop, {}});
        // The program starts first and its result is handed to the window, here with an empty
        // command line.
        window->start(program->start(""));
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) tick();
    }
    // The titles in the order sent, so that one comparison checks number, kind and order.
    std::vector<std::string> summaries() const {
        std::vector<std::string> all;
        for (const DesktopNotification& n : desktop.sent) all.push_back(n.summary);
        return all;
    }

    FakeDesktopNotifier desktop;
};

struct WarningCase {
    const char* name;
    std::string entry;
    int ticksBefore;   // 980 ms ticks of a manual session with the limit not yet reached; -1: told at Start
    std::string body;  // of the one notification at the next tick; empty: none at all
};

class WarningNotifications : public Notifications, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningNotifications, OneNotificationNamesTheEntryTheLimitAndTheFigure) {
    const WarningCase& c = GetParam();
    startWith("", "WarnEnable=1\n" + c.entry);
    click(ids::kStart);
    // With -1 the total is past its limit before the session begins (600 s against 300 s), so the
    // click on Start must already have sent the notification.
    if (c.ticksBefore >= 0) {
        ticks(c.ticksBefore);
        EXPECT_TRUE(desktop.sent.empty());
        // The tick that crosses the limit. With a limit of 5 s, five ticks give 4.9 s and are
        // silent; the sixth gives 5.88 s, shown as 00:00:06.
        ticks(1);
    }
    // The cases that expect silence: no limit set, and a prime limit of 3 s with 100 s already
    // used while the clock stands outside prime time. They tick on, so that a late notification
    // would show too.
    if (c.body.empty()) {
        ticks(3);
        EXPECT_TRUE(desktop.sent.empty());
        return;
    }
    // Two limits crossed on one tick still make one notification, with a line in its body for
    // each.
    ASSERT_EQ(desktop.sent.size(), 1u);
    const DesktopNotification& sent = desktop.sent[0];
    EXPECT_EQ(sent.summary, "Alpha: warning limit reached");
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(sent.urgency, NotificationUrgency::Critical);
    // The image is a function that makes the picture on demand, so it is checked for being set
    // before it is called.
    ASSERT_TRUE(sent.image);
    const NotificationImage image = sent.image();
    EXPECT_EQ(image.width, 48);
    // Four bytes a pixel without padding: 48 x 48 x 4 = 9216.
    EXPECT_EQ(image.rgba.size(), 48u * 48u * 4u);
    EXPECT_EQ(sound.played, std::vector<std::string>{kWarningSound}) << "the warning sound plays as before";
    ticks(3);
    EXPECT_EQ(desktop.sent.size(), 1u) << "a limit is told once a session";
}

// A session tick is 980 ms: after n ticks the session holds 98 n tenths, shown rounded to seconds.
// Prime time on Wednesdays from 09:00 to 12:00; the fake clock stands at Wednesday 10:00.
INSTANTIATE_TEST_SUITE_P(
    Limits, WarningNotifications,
    ::testing::Values(
        WarningCase{"Session", "WarnSessData=5\n", 5, "Session Time limit 00:00:05 reached: 00:00:06"},
        WarningCase{"TotalAlreadyPastWhenTheSessionStarts", "TotalTime=600\nWarnTtlData=300\n", -1,
                    "Total Time limit 00:05:00 reached: 00:10:00"},
        WarningCase{"SessionAndTodayTogether", "WarnSessData=5\nWarnTodayData=5\n", 5,
                    "Session Time limit 00:00:05 reached: 00:00:06\nToday Time limit 00:00:05 reached: 00:00:06"},
        WarningCase{"InsidePrimeTime",
                    "PrimeEnable=1\nPrimeDays=127\nPrimeWEDStart=32400\nPrimeWEDEnd=43200\nWarnPrimeData=3\n", 3,
                    "Prime Time limit 00:00:03 reached: 00:00:04"},
        WarningCase{"PrimeLimitOutsidePrimeTimeIsNoWarning",
                    "PrimeEnable=1\nPrimeDays=127\nPrimeWEDStart=0\nPrimeWEDEnd=3600\nPrimeData=100\n"
                    "WarnPrimeData=3\n",
                    3, ""},
        WarningCase{"NoLimitSet", "TotalTime=600\n", 3, ""}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.name); });

TEST_F(Notifications, AWarningIsToldAgainInTheNextSessionAndAfterAReset) {
    startWith("", "WarnEnable=1\nWarnSessData=2\n");
    click(ids::kStart);
    ticks(4);
    // The Start button also stops. This click ends the first session, which puts its summary
    // between the two warnings, and the next click starts a session that counts from zero.
    click(ids::kStart);
    click(ids::kStart);
    ticks(4);
    EXPECT_EQ(summaries(), (std::vector<std::string>{
                               "Alpha: warning limit reached", "Alpha Connect Time", "Alpha: warning limit reached"}));
}

TEST_F(Notifications, AWarningIsToldAgainInTheSameSessionOnceAResetTookItBelowItsLimit) {
    startWith("", "WarnEnable=1\nWarnSessData=2\n");
    click(ids::kStart);
    ticks(3);
    ASSERT_EQ(desktop.sent.size(), 1u);
    // The answer is queued before the click, because the dialog runs inside the click and must
    // find it there.
    modal.answerNextDialog([](QDialog& dialog) {
        static_cast<ResetDialog&>(dialog).controlAs<QCheckBox>(ids::kResetSession)->setChecked(true);
        static_cast<ResetDialog&>(dialog).controlAs<QAbstractButton>(ids::kOk)->click();
    });
    click(ids::kResets);
    ASSERT_EQ(modal.dialogsRun, 1);
    EXPECT_EQ(program->monitor().state().sessionActive, 1) << "the reset leaves the session running";
    // Two ticks after the reset give 1.96 s, below the limit of 2 s; the third gives 2.94 s, shown
    // as 00:00:03, and warns again.
    ticks(2);
    EXPECT_EQ(desktop.sent.size(), 1u) << "1.96 s of the session again, below the limit";
    ticks(1);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"Alpha: warning limit reached", "Alpha: warning limit reached"}));
    EXPECT_EQ(desktop.sent.back().body, "Session Time limit 00:00:02 reached: 00:00:03");
}

struct EndCase {
    const char* name;
    std::string general;
    enum class How { StopButton, CarrierDrop, ExitButton } how;
};

class SessionEndNotifications : public Notifications, public ::testing::WithParamInterface<EndCase> {};

// Three ways to end a session must give the same text. The stored 300 s of today and 600 s in
// total each grow by the session's 3 s, to 00:05:03 and 00:10:03.
TEST_P(SessionEndNotifications, TheEndSendsTheSummaryBoxText) {
    const EndCase& c = GetParam();
    startWith(c.general, "TotalTime=600\nTodayTime=300\n");
    if (c.how == EndCase::How::CarrierDrop) {
        finishDeferredStart();
        probe.carrier = true;
        // In automatic mode this tick finds the carrier and starts the session; the next one
        // supplies its 3 s.
        tick();
        tick(3000);
        probe.carrier = false;
        tick();
    } else {
        click(ids::kStart);
        tick(3000);
        click(c.how == EndCase::How::StopButton ? ids::kStart : ids::kExit);
    }
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].summary, "Alpha Connect Time");
    EXPECT_EQ(desktop.sent[0].body, "Today:  00:05:03 -- Total:  00:10:03");
    EXPECT_EQ(desktop.sent[0].urgency, NotificationUrgency::Normal);
    // After Exit the window is done, so ticking on makes sense only for the other two ways.
    if (c.how != EndCase::How::ExitButton) {
        ticks(2);
        EXPECT_EQ(desktop.sent.size(), 1u) << "one session, one end";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEndNotifications,
                         ::testing::Values(EndCase{"StopButton", "", EndCase::How::StopButton},
                                           EndCase{"CarrierDrop", "Mode=0\nCDExit=0\n", EndCase::How::CarrierDrop},
                                           EndCase{"ExitDuringASession", "", EndCase::How::ExitButton}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

// One run passes through a warning, a read failure and a session's end, each of which would send a
// notification with Notify on. The window's notice and the sound do not depend on that setting.
TEST_F(Notifications, NotifyOffSendsNothingWhileTheBoxAndTheSoundStay) {
    startWith("Notify=0\nMode=0\n", "WarnEnable=1\nWarnSessData=1\n");
    finishDeferredStart();
    probe.carrier = true;
    ticks(4);
    probe.failure = "cannot read the carrier";
    probe.carrier = false;
    ticks(2);
    EXPECT_EQ(program->monitor().state().sessionActive, 0) << "the session has ended";
    EXPECT_TRUE(desktop.sent.empty());
    EXPECT_EQ(modal.failures.size(), 1u);
    EXPECT_FALSE(sound.played.empty());
}

TEST_F(Notifications, TheCarrierThatCannotBeReadIsToldOnce) {
    startWith("Mode=0\n", "");
    finishDeferredStart();
    probe.failure = "cannot read the carrier";
    ticks(3);
    probe.failure.clear();
    // One good read between the failures makes the window tell the next failure again. The desktop
    // is told once for the whole run.
    tick();
    probe.failure = "cannot read the carrier";
    ticks(2);
    EXPECT_EQ(modal.failures.size(), 2u) << "the window's notice is told again after it worked";
    ASSERT_EQ(desktop.sent.size(), 1u);
    EXPECT_EQ(desktop.sent[0].summary, "The carrier cannot be read");
    // rfind() with position 0 tests for a prefix: the notification may go on after the probe's
    // message.
    EXPECT_EQ(desktop.sent[0].body.rfind("cannot read the carrier", 0), 0u) << "the window's notice, the same text";
}

TEST_F(Notifications, AFileThatCannotBeWrittenIsToldOnce) {
    startWith("", "");
    // A directory where a file should be: neither the log nor the settings can be written.
    ASSERT_TRUE(QDir(filePath(".")).mkpath("XOQ20.LOG"));
    // The first session meets the log that cannot be written, and the failure is told ahead of
    // that session's summary. The second session meets it again and adds only its own summary.
    click(ids::kStart);
    tick(2000);
    click(ids::kStart);
    click(ids::kStart);
    tick(1000);
    click(ids::kStart);
    // The file has to go first, since no directory can be made under a name that is taken. From
    // here on saving the settings fails too, which must neither send a second notification nor
    // keep the window from closing.
    ASSERT_TRUE(QFile::remove(filePath("linkmeter.INI")));
    ASSERT_TRUE(QDir(filePath(".")).mkpath("linkmeter.INI"));
    click(ids::kExit);
    ASSERT_TRUE(window->exited());
    EXPECT_EQ(summaries(),
              (std::vector<std::string>{"A file could not be written", "Alpha Connect Time", "Alpha Connect Time"}));
    EXPECT_FALSE(desktop.sent[0].body.empty());
}

TEST_F(Notifications, ASettingsSaveAfterConfigureThatFailsIsToldOnce) {
    startWith("", "");
    // Done after startWith(), which needs the real file to start from.
    ASSERT_TRUE(QFile::remove(filePath("linkmeter.INI")));
    ASSERT_TRUE(QDir(filePath(".")).mkpath("linkmeter.INI"));
    for (int i = 0; i < 2; ++i) {
        modal.answerNextDialog([](QDialog& dialog) {
            auto* sheet = dynamic_cast<ConfigurationSheet*>(&dialog);
            // An ASSERT in here leaves only this function, not the test, so the counts after the
            // loop are needed to show that both dialogs were accepted.
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(sheet->acceptIfPageValid());
        });
        click(ids::kConfigure);
    }
    EXPECT_EQ(modal.dialogsRun, 2);
    EXPECT_EQ(modal.failures.size(), 2u) << "the window's notice, at each failed save";
    EXPECT_EQ(summaries(), std::vector<std::string>{"A file could not be written"});
}

}  // namespace
}  // namespace lm
