// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QTest>

#include <cctype>
#include <tuple>
#include <vector>

namespace lm {
namespace {

// Starts the main window from a small settings file, moves it with clicks, minimising and fake
// time, and checks what it then shows: figures, captions, colours, icon state, lamps and
// accessible names. The order is settings first, then start(), because start() builds the program
// over the file as it stands. Time moves only when a test calls tick() or advances the clock, so
// the expected seconds are exact. The click cases are a table run through one parameterised body;
// the other tests stand alone on the shared fixture.
QPoint centreOf(const QWidget& widget) { return widget.geometry().center(); }

// Places a click can land on: the two boxes that react, and two spots outside them that must not.
enum class Click { Left, Right, CallsFrame, CarrierLamp };

// One table row: the lines added to the entry's section, the clicks in order, and the state
// expected after the last of them.
struct ClickCase {
    const char* name;
    // Joined straight onto the settings text, so each line in it must end with a newline.
    std::string entryLines;
    std::vector<Click> clicks;
    QString leftCaption;
    QString rightCaption;
    // 1 when the left box is selected, 0 when the right one is; the brackets and the blue colour
    // follow it.
    std::int16_t iconMode;
    // What the left box shows: 0 for today's time, 1 for the session.
    std::int16_t sessionMode;
    // What the right box shows: 1 for the total, 0 for prime time. With 0 and no prime schedule
    // the box still shows the total.
    std::int16_t displayMode;
    QString rightFigure;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClickCase; without it a failing case is printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a ::testing::Test, so only the parameter interface is added to make it
// usable with TEST_P.
class BoxClicks : public MainWindowFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    void clickAt(Click where) {
        QPoint pos;
        switch (where) {
        case Click::Left: pos = centreOf(*window->control(ids::kLeftBox)); break;
        case Click::Right: pos = centreOf(*window->control(ids::kRightBox)); break;
        case Click::CallsFrame: pos = centreOf(*window->control(ids::kCallCount)); break;
        // The lamp is looked up by its object name, so renaming that object in the window breaks
        // this case.
        case Click::CarrierLamp: pos = window->findChild<QWidget*>("carrierLamp")->geometry().center(); break;
        }
        // The event goes to the window itself, not to the control under the point, so the window
        // has to work out which box was hit. The position is in window coordinates, which fits the
        // controls' geometry() as long as they are direct children of the window.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, pos);
    }
};

// A click on the unselected box only selects it; a click on the selected one switches its figure.
// Three right clicks with a prime schedule take iconMode from 1 to 0 and leave displayMode at 1,
// then turn displayMode to 0, then back to 1.
TEST_P(BoxClicks, SelectOrSwitchTheFigure) {
    // Starts with the defaults: the left box selected (iconMode 1), today's time, total time.
    writeSettings(settingsText("Minimized=0\n", {"Alpha"}, "TotalTime=7200\nPrimeData=60\n" + GetParam().entryLines));
    start();
    for (Click click : GetParam().clicks) clickAt(click);
    const ClickCase& expected = GetParam();
    EXPECT_EQ(window->controlAs<QGroupBox>(ids::kLeftBox)->title(), expected.leftCaption);
    EXPECT_EQ(window->controlAs<QGroupBox>(ids::kRightBox)->title(), expected.rightCaption);
    EXPECT_EQ(program->options().iconMode, expected.iconMode);
    EXPECT_EQ(program->options().sessionMode, expected.sessionMode);
    EXPECT_EQ(program->options().displayMode, expected.displayMode);
    // The 7200 seconds of TotalTime read 02:00:00 and the 60 of PrimeData read 00:01:00, so the
    // figure alone tells which counter is shown.
    EXPECT_EQ(text(ids::kRightFigure), expected.rightFigure);
    // A screen reader hears each box and its figure by the caption shown, without the brackets.
    for (const auto& [box, figure, caption] : {std::tuple{ids::kLeftBox, ids::kLeftFigure, expected.leftCaption},
                                               std::tuple{ids::kRightBox, ids::kRightFigure, expected.rightCaption}}) {
        // Works on a copy, because remove() changes the string in place: "[Today Time]" becomes
        // "Today Time".
        const QString name = QString(caption).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        for (int id : {box, figure}) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(window->control(id))->text(QAccessible::Name), name) << id;
        }
    }
    const bool leftSelected = expected.iconMode == 1;
    EXPECT_EQ(window->controlColour(ids::kLeftBox), leftSelected ? ControlColour::Blue : ControlColour::Black);
    EXPECT_EQ(window->controlColour(ids::kRightBox), leftSelected ? ControlColour::Black : ControlColour::Blue);
}

// The two rows with a second right click end in the same three modes and differ only in
// PrimeEnable, so they show that the caption depends on the schedule as well as on displayMode.
INSTANTIATE_TEST_SUITE_P(
    Clicks, BoxClicks,
    ::testing::Values(ClickCase{"none", "", {}, "[Today Time]", "Total Time", 1, 0, 1, " 02:00:00"},
                      ClickCase{"first right click moves the brackets",
                                "",
                                {Click::Right},
                                "Today Time",
                                "[Total Time]",
                                0,
                                0,
                                1,
                                " 02:00:00"},
                      ClickCase{"second right click without prime schedule",
                                "",
                                {Click::Right, Click::Right},
                                "Today Time",
                                "[Total Time]",
                                0,
                                0,
                                0,
                                " 02:00:00"},
                      ClickCase{"second right click with prime schedule",
                                "PrimeEnable=1\nPrimeDays=0\n",
                                {Click::Right, Click::Right},
                                "Today Time",
                                "[Prime Time]",
                                0,
                                0,
                                0,
                                " 00:01:00"},
                      ClickCase{"third right click back to total",
                                "PrimeEnable=1\nPrimeDays=0\n",
                                {Click::Right, Click::Right, Click::Right},
                                "Today Time",
                                "[Total Time]",
                                0,
                                0,
                                1,
                                " 02:00:00"},
                      ClickCase{"second left click switches to session",
                                "",
                                {Click::Left},
                                "[Session Time]",
                                "Total Time",
                                1,
                                1,
                                1,
                                " 02:00:00"},
                      ClickCase{"left after right only selects",
                                "",
                                {Click::Right, Click::Left},
                                "[Today Time]",
                                "Total Time",
                                1,
                                0,
                                1,
                                " 02:00:00"},
                      ClickCase{"outside the boxes changes nothing",
                                "",
                                {Click::CallsFrame, Click::CarrierLamp},
                                "[Today Time]",
                                "Total Time",
                                1,
                                0,
                                1,
                                " 02:00:00"}),
    [](const ::testing::TestParamInfo<ClickCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ from each other even after the replacement. "second left click
        // switches to session" becomes "second_left_click_switches_to_session".
        std::string name = param.param.name;
        for (char& c : name) {
            // The cast keeps the argument in the range isalnum() is defined for, also where char
            // is signed.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST_F(MainWindowFixture, NegativeTotalShowsItsMagnitudeInBoxAndCaption) {
    // IconMode=0 selects the right box, which makes the minimised caption carry the total.
    writeSettings(settingsText("Minimized=0\nIconMode=0\n", {"Alpha"}, "TotalTime=-3600\n"));
    start();
    EXPECT_EQ(text(ids::kRightFigure), " 01:00:00");
    window->showMinimized();
    // Lets the change of window state reach the window before its title is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Total: 01:00:00");
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Linkmeter V2.8.6");
}

TEST_F(MainWindowFixture, MinimizedCaptionFollowsTheRunningSession) {
    // SessMode=1 puts the session into the left box, which is selected by default, so the caption
    // follows the session.
    writeSettings(settingsText("Minimized=0\nSessMode=1\n", {"Alpha"}));
    start();
    click(ids::kStart);
    window->showMinimized();
    QCoreApplication::processEvents();
    tick(2000);
    EXPECT_EQ(window->windowTitle(), "Session: 00:00:02");
    // Adds to the 2 seconds already counted: the caption must reach 5, not restart at 3.
    tick(3000);
    EXPECT_EQ(window->windowTitle(), "Session: 00:00:05");
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Linkmeter V2.8.6");
    EXPECT_EQ(text(ids::kLeftFigure), " 00:00:05");
}

// One tick that comes 3 seconds after the last must count 3 seconds, so time is taken from the
// counter and not from the number of ticks: the session goes from 0 to 3 and the total from 10 to
// 13.
TEST_F(MainWindowFixture, LateTickCountsTheWholeDelay) {
    writeSettings(settingsText("Minimized=0\nSessMode=1\n", {"Alpha"}, "TotalTime=10\n"));
    start();
    click(ids::kStart);
    EXPECT_EQ(text(ids::kStart), "Stop");
    // The call is counted when the session starts, before any tick has passed.
    EXPECT_EQ(text(ids::kCallCount), "1");
    tick(3000);
    EXPECT_EQ(text(ids::kLeftFigure), " 00:00:03");
    EXPECT_EQ(text(ids::kRightFigure), " 00:00:13");
}

TEST_F(MainWindowFixture, ReachedWarningColoursBothFigures) {
    // The total starts one below its limit of 101, so the 2 second tick carries it to 102 and past
    // the limit.
    writeSettings(settingsText("Minimized=0\n", {"Alpha"}, "TotalTime=100\nWarnEnable=1\nWarnTtlData=101\n"));
    start();
    EXPECT_EQ(window->controlColour(ids::kRightFigure), ControlColour::Standard);
    click(ids::kStart);
    tick(2000);
    EXPECT_EQ(window->controlColour(ids::kRightFigure), ControlColour::Red);
    EXPECT_EQ(window->controlColour(ids::kLeftFigure), ControlColour::Red);
    window->showMinimized();
    QCoreApplication::processEvents();
    tick();
    // Icon state 3 stands for a reached warning; the test below meets 2 inside prime time and 1
    // outside it.
    EXPECT_EQ(window->iconState(), 3);
}

TEST_F(MainWindowFixture, MinimizedIconFollowsPrimeScheduleAndWarning) {
    // Prime time every day from 09:00 to 12:00; the fake clock stands at 10:00.
    writeSettings(settingsText("Minimized=0\n", {"Alpha"},
                               "PrimeEnable=1\nPrimeDays=127\nPrimeWEDStart=32400\nPrimeWEDEnd=43200\n"
                               "WarnEnable=1\nWarnSessData=5\n"));
    start();
    // The fixture's date is a Wednesday, so the PrimeWED lines apply: 32400 and 43200 seconds
    // after midnight are 09:00 and 12:00.
    EXPECT_EQ(window->primeLampId(), ids::kLampOn);
    window->showMinimized();
    QCoreApplication::processEvents();
    tick();
    EXPECT_EQ(window->iconState(), 2);
    // Moves only the clock, from 10:00 to 13:00, past the end of prime time; the millisecond
    // counter stays, and no session is running yet.
    clock.advanceSeconds(3 * 3600);
    tick();
    EXPECT_EQ(window->iconState(), 1);
    click(ids::kStart);
    // A tick tests warnings with the time read by the tick before, after its icon step.
    tick(6000);
    // The 6 seconds of the tick before exceed the session limit of 5, but the icon is only checked
    // after two more ticks.
    tick();
    tick();
    EXPECT_EQ(window->iconState(), 3);
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->primeLampId(), ids::kLampOff);
}

TEST_F(MainWindowFixture, ControlsCarryAccessibleNamesAndLampStates) {
    writeSettings(settingsText("Minimized=0\nMode=0\n", {"Alpha"}));
    start();
    EXPECT_EQ(window->control(ids::kLeftFigure)->accessibleName(), "Today Time");
    EXPECT_EQ(window->control(ids::kRightFigure)->accessibleName(), "Total Time");
    EXPECT_EQ(window->control(ids::kCallCount)->accessibleName(), "Total Calls");
    auto* carrierLamp = window->findChild<QWidget*>("carrierLamp");
    auto* primeLamp = window->findChild<QWidget*>("primeLamp");
    EXPECT_EQ(carrierLamp->accessibleName(), "Carrier Detect");
    EXPECT_EQ(carrierLamp->accessibleDescription(), "off");
    EXPECT_EQ(primeLamp->accessibleName(), "Prime Time");
    // Without a prime schedule the lamp says "not used", which is not the same as "off".
    EXPECT_EQ(primeLamp->accessibleDescription(), "not used");
    // The lamps stand beside their labels, at the left edge of the right box.
    EXPECT_EQ(carrierLamp->geometry().left(), window->control(ids::kRightBox)->geometry().left());
    const QRect label = window->control(ids::kCarrierLabel)->geometry();
    // Centres the 10 pixel lamp on its label: beside a label 16 pixels high it starts 3 pixels
    // below the label's top.
    EXPECT_EQ(carrierLamp->geometry().top(), label.top() + (label.height() - 10) / 2);
    EXPECT_EQ(carrierLamp->size(), QSize(10, 10));
    probe.carrier = true;
    finishDeferredStart();
    tick();
    EXPECT_EQ(carrierLamp->accessibleDescription(), "on");
}

}  // namespace
}  // namespace lm
