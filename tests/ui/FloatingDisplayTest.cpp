// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/FloatingDisplay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>
#include <ostream>

namespace lm {

// Checks the small display that stands in for the minimised main window and shows one running
// figure. The FloatPlacement tests give its static geometry functions plain numbers; the others
// drive a whole main window, where startWith writes the settings and starts the program, a
// minimise opens the display, and clicks toggle its caption bar or close it. The results are read
// from the display's frame, the program's options and the saved settings. A test has to minimise
// before it calls display() or figure(), which throw while no display is open.
void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}

namespace {

// A 100 x 30 figure in 2-pixel frames under a 20-pixel caption bar: 104 x 54 with the bar.
constexpr FloatingDisplay::Metrics kMetrics{100, 30, 2, 20};
// The middle line that parts the upper half from the lower is at 480 / 2 = 240.
constexpr QSize kScreen{640, 480};

TEST(FloatPlacement, OpensAtItsPositionPulledInsideTheRightAndBottomEdges) {
    // iconPos is the top left corner of the window with its caption bar, whether or not the bar is
    // shown. At 141,300 the captioned window would end at 300 + 54 = 354; without the bar it is 34
    // high and keeps that bottom, so its top is 354 - 34 = 320.
    struct Case {
        QPoint iconPos;
        bool caption;
        WindowRect expected;
    } const cases[] = {
        {{141, 159}, true, {141, 159, 245, 213}},
        {{141, 159}, false, {141, 159, 245, 193}},   // upper half: shorter at the bottom
        {{141, 300}, false, {141, 320, 245, 354}},   // lower half: the bottom edge of the captioned window
        {{5000, 5000}, true, {535, 425, 639, 479}},  // 640 - 104 - 1, 480 - 54 - 1
        {{5000, 5000}, false, {535, 445, 639, 479}},
        {{-50, -60}, true, {-50, -60, 54, -6}},  // beyond the left or top edge it stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatingDisplay::placement(c.iconPos, kMetrics, c.caption, kScreen), c.expected)
            << c.iconPos.x() << ',' << c.iconPos.y() << (c.caption ? " with caption" : " without");
    }
}

// Toggling changes the height by the 20 pixels of the bar and moves one edge only. In the upper
// half the bottom goes from 213 to 193 and back; in the lower half the top goes from 300 to 320
// and back, so two clicks restore the window.
TEST(FloatPlacement, CaptionBarKeepsTheTopEdgeAboveTheMiddleAndTheBottomEdgeBelow) {
    struct Case {
        WindowRect before;
        bool caption;  // shown before the click
        WindowRect after;
    } const cases[] = {
        {{141, 159, 245, 213}, true, {141, 159, 245, 193}}, {{141, 159, 245, 193}, false, {141, 159, 245, 213}},
        {{141, 300, 245, 354}, true, {141, 320, 245, 354}}, {{141, 320, 245, 354}, false, {141, 300, 245, 354}},
        {{141, 240, 245, 294}, true, {141, 260, 245, 294}},  // the middle line counts as the lower half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatingDisplay::withCaptionToggled(c.before, c.caption, 20, kScreen.height()), c.after)
            << c.before.top;
    }
    // Saved as the window would stand with its caption bar.
    EXPECT_EQ(FloatingDisplay::savedPosition({141, 320, 245, 354}, false, 20, 480), QPoint(141, 300));
    // Both shapes share the top edge in the upper half, so 159 is saved unchanged, while the
    // lower-half window above had to give back the bar's 20 pixels, from 320 to 300.
    EXPECT_EQ(FloatingDisplay::savedPosition({141, 159, 245, 193}, false, 20, 480), QPoint(141, 159));
    EXPECT_EQ(FloatingDisplay::savedPosition({141, 300, 245, 354}, true, 20, 480), QPoint(141, 300));
}

class OpenFloatingDisplay : public MainWindowFixture {
protected:
    // The general lines follow FloatIcon=1, entry adds lines to the connection Alpha, and more is
    // appended after the whole text, so it can open a section of its own. TodayTime=301 is the
    // 00:05:01 the tests expect. Each piece has to end its own last line, since they are simply
    // joined.
    void startWith(const std::string& general, const std::string& entry = "", const std::string& more = "",
                   const std::string& commandLine = "") {
        writeSettings(settingsText("FloatIcon=1\n" + general, {"Alpha"}, "TodayTime=301\n" + todayLine() + entry) +
                      more);
        start(commandLine);
        QCoreApplication::processEvents();
    }
    void minimize() {
        window->windowCommand(SysCommand::Minimize);
        QCoreApplication::processEvents();
    }
    // Asks the window anew on each call, because a left click closes the display and the next
    // minimise opens another. Throwing fails the test with a message where a null pointer would
    // crash the whole run.
    FloatingDisplay& display() const {
        FloatingDisplay* open = window->floatingDisplay();
        if (!open) throw std::runtime_error("the floating display is not open");
        return *open;
    }
    QString figure() const { return display().controlAs<QLabel>(ids::kFloatFigure)->text(); }
    // After a left click the display is closed by the time this returns, so a reference taken
    // earlier must not be used again.
    void clickDisplay(Qt::MouseButton button) {
        QTest::mouseClick(&display(), button, {}, display().rect().center());
        QCoreApplication::processEvents();
    }
    // The main window tests run on whatever screen the platform offers, so positions in the lower
    // half are worked out from its height, not from kScreen.
    static int screenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }
};

TEST_F(OpenFloatingDisplay, OpensInPlaceOfTheMinimisedWindowAtItsPosition) {
    startWith("Minimized=0\nIconPos=141,159\n");
    EXPECT_EQ(window->floatingDisplay(), nullptr);
    minimize();
    FloatingDisplay& open = display();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(open.isVisible());
    EXPECT_EQ(open.frameGeometry().topLeft(), QPoint(141, 159));
    EXPECT_EQ(open.windowTitle(), "Today");
    EXPECT_EQ(figure(), " 00:05:01");
    EXPECT_TRUE(open.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The figure is named by what it shows, and carries its value.
    EXPECT_EQ(open.control(ids::kFloatFigure)->accessibleName(), "Today");
    EXPECT_EQ(open.control(ids::kFloatFigure)->accessibleDescription(), " 00:05:01");

    // A second minimise, Enter or Esc changes nothing.
    minimize();
    QTest::keyClick(&open, Qt::Key_Escape);
    QTest::keyClick(&open, Qt::Key_Return);
    // Compared with the display from the first minimise: the second one must neither replace nor
    // close it.
    EXPECT_EQ(window->floatingDisplay(), &open);
    EXPECT_TRUE(open.isVisible());
}

TEST_F(OpenFloatingDisplay, FollowsTheRunningSessionAndTurnsRedAtAWarning) {
    // The display shows the session, which starts from zero, while the warning watches the total,
    // which starts at 100 s. After the first tick the figure is 1 s and the total 101 s, still
    // under the limit of 102.
    startWith("Minimized=0\nSessMode=1\n", "TotalTime=100\nWarnEnable=1\nWarnTtlData=102\n");
    click(ids::kStart);
    minimize();
    EXPECT_EQ(display().windowTitle(), "Session");
    tick(1000);
    EXPECT_EQ(figure(), " 00:00:01");
    EXPECT_EQ(display().controlColour(ids::kFloatFigure), ControlColour::Standard);
    EXPECT_EQ(display().control(ids::kFloatFigure)->accessibleDescription(), " 00:00:01");
    // The total reaches 102 s, the limit, during this tick; the warning test of the next one finds it.
    tick(1000);
    EXPECT_EQ(figure(), " 00:00:02");
    EXPECT_EQ(display().controlColour(ids::kFloatFigure), ControlColour::Standard);
    tick(1000);
    EXPECT_EQ(display().controlColour(ids::kFloatFigure), ControlColour::Red);
}

struct OpeningCase {
    const char* name;
    const char* general;
    const char* commandLine;
    // Empty when the start itself minimises the window. The test checks for that first, as calling
    // an empty std::function throws.
    std::function<void(MainWindow&)> minimise;
};
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

// OpenFloatingDisplay already brings the test base class, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class FloatingDisplayOpening : public OpenFloatingDisplay, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(FloatingDisplayOpening, OpensFromEveryMinimise) {
    startWith(GetParam().general, "", "", GetParam().commandLine);
    if (GetParam().minimise) GetParam().minimise(*window);
    QCoreApplication::processEvents();
    ASSERT_NE(window->floatingDisplay(), nullptr);
    EXPECT_TRUE(display().isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(display().windowTitle(), "Today");
    // No case calls tick(), so the figure is still the stored 301 s even where Start has been
    // clicked.
    EXPECT_EQ(figure(), " 00:05:01");
}

INSTANTIATE_TEST_SUITE_P(
    Minimise, FloatingDisplayOpening,
    ::testing::Values(OpeningCase{"SystemMenu", "Minimized=0\n", "",
                                  [](MainWindow& w) { w.windowCommand(SysCommand::Minimize); }},
                      OpeningCase{"WindowManager", "Minimized=0\n", "", [](MainWindow& w) { w.showMinimized(); }},
                      OpeningCase{"MinimisedStart", "Minimized=1\n", "1", {}},
                      OpeningCase{"MinimizeOnStart", "Minimized=0\nMinOnStart=1\n", "",
                                  [](MainWindow& w) { w.controlAs<QAbstractButton>(ids::kStart)->click(); }}),
    [](const ::testing::TestParamInfo<OpeningCase>& param) { return std::string(param.param.name); });

TEST_F(OpenFloatingDisplay, RightClickInTheUpperHalfKeepsTheTopEdge) {
    startWith("Minimized=0\nIconPos=141,159\n");
    minimize();
    const QRect before = display().frameGeometry();
    clickDisplay(Qt::RightButton);
    const QRect without = display().frameGeometry();
    EXPECT_EQ(without.top(), 159);
    EXPECT_EQ(without.height(), before.height() - display().captionHeight());
    EXPECT_EQ(program->options().floatCaptionBar, 0);
    clickDisplay(Qt::RightButton);
    EXPECT_EQ(display().frameGeometry(), before);
    EXPECT_EQ(program->options().floatCaptionBar, 1);
    // A third click leaves the bar hidden, so the 0 read after the exit is the state the clicks
    // made and not the shown bar the test began with.
    clickDisplay(Qt::RightButton);
    window->exitProgram();
    EXPECT_EQ(iniValue("GENERAL", "FDTitle"), "0") << "saved with the other settings";
}

TEST_F(OpenFloatingDisplay, RightClickInTheLowerHalfKeepsTheBottomEdge) {
    const int y = screenHeight() * 3 / 4;
    startWith("Minimized=0\nIconPos=141," + std::to_string(y) + "\n");
    minimize();
    const QRect before = display().frameGeometry();
    // If the display were pulled up from the screen's bottom edge it would not open at y, and the
    // comparisons below would measure from the wrong place.
    ASSERT_EQ(before.top(), y);
    clickDisplay(Qt::RightButton);
    const QRect without = display().frameGeometry();
    EXPECT_EQ(without.top(), y + display().captionHeight());
    // QRect::bottom() is top + height - 1. Both sides carry the same offset, so equal values still
    // mean that the edge stayed.
    EXPECT_EQ(without.bottom(), before.bottom());
    clickDisplay(Qt::RightButton);
    EXPECT_EQ(display().frameGeometry(), before);
}

TEST_F(OpenFloatingDisplay, LeftClickClosesItSavesItsPositionAndBringsTheWindowBackWithFreshFigures) {
    // On a screen 1000 pixels high with a 20-pixel bar, y is 750: the display without its bar
    // stands at 770, and 750 is what gets saved.
    const int y = screenHeight() * 3 / 4;
    startWith("Minimized=0\nFdTitle=0\nIconPos=141," + std::to_string(y) + "\n");
    click(ids::kStart);
    minimize();
    // Without its caption bar in the lower half it stands where the captioned window's bottom was.
    EXPECT_EQ(display().frameGeometry().top(), y + display().captionHeight());
    tick(5000);
    clickDisplay(Qt::LeftButton);
    EXPECT_EQ(window->floatingDisplay(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    // The position saved is the one the window would have with its caption bar.
    EXPECT_EQ(iniValue("GENERAL", "IconPos"), "141," + std::to_string(y));
    // The stored 301 s and the 5 s that ran while the window was hidden make 306 s, so the figure
    // has to be refreshed on the way back.
    EXPECT_EQ(text(ids::kLeftFigure), " 00:05:06");
    EXPECT_EQ(window->windowTitle(), "Linkmeter V2.8.6");
    // Minimising again opens a new display at the position just saved.
    minimize();
    // Were the top edge without the bar saved as it stands, each close and reopen in the lower
    // half would push the display down by another bar height.
    EXPECT_EQ(display().frameGeometry().top(), y + display().captionHeight());
}

// X11 reports 0,0 for a moment while a window manager frames a window, as Qt does under
// Wayland for good: a place the user did not move the display to is not saved.
TEST_F(OpenFloatingDisplay, APlaceTheUserDidNotMoveItToIsNotSaved) {
    startWith("Minimized=0\nIconPos=141,159\n");
    minimize();
    // Moved by the program, with no drag of the caption bar, so closing must leave the stored
    // 141,159 alone.
    display().move(0, 0);
    clickDisplay(Qt::LeftButton);
    ASSERT_EQ(window->floatingDisplay(), nullptr);
    EXPECT_EQ(iniValue("GENERAL", "IconPos"), "141,159");
}

TEST_F(OpenFloatingDisplay, ItsCaptionBarMovesItWithoutClosingItAndTheNewPlaceIsSaved) {
    startWith("Minimized=0\nIconPos=141,159\n");
    minimize();
    auto* bar = display().findChild<QWidget*>("captionBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->accessibleName(), "Today");
    QTest::mouseClick(bar, Qt::RightButton, {}, {10, 5});
    QTest::mouseClick(bar, Qt::LeftButton, {}, {10, 5});
    ASSERT_NE(window->floatingDisplay(), nullptr) << "clicks on the caption bar neither close nor hide it";
    // The right click on the bar must not reach the display as well, where it would hide the bar
    // and set this option to 0.
    EXPECT_EQ(program->options().floatCaptionBar, 1);
    // The drag runs from 10,5 to 40,25, a shift of 30,20, which takes the display from 141,159 to
    // 171,179.
    QTest::mousePress(bar, Qt::LeftButton, {}, {10, 5});
    QTest::mouseMove(bar, {40, 25});
    QTest::mouseRelease(bar, Qt::LeftButton, {}, {40, 25});
    EXPECT_EQ(display().frameGeometry().topLeft(), QPoint(171, 179));
    clickDisplay(Qt::LeftButton);
    EXPECT_EQ(iniValue("GENERAL", "IconPos"), "171,179");
}

TEST_F(OpenFloatingDisplay, ItsCaptionBarNamesTheFigureWholeInTheDialogsFont) {
    startWith("Minimized=0\n");
    minimize();
    const auto* bar = display().findChild<QWidget*>("captionBar");
    ASSERT_NE(bar, nullptr);
    // The 8 points the templates' dialogs are drawn in, not the template's 72 of the figure.
    EXPECT_EQ(bar->font().pointSize(), 8);
    // Measured in the bar's own font, so the check holds whichever face the system supplies for
    // it.
    const QFontMetrics metrics(bar->font());
    EXPECT_LE(metrics.height(), bar->height());
    EXPECT_LE(metrics.horizontalAdvance(display().windowTitle()), bar->width());
}

TEST_F(OpenFloatingDisplay, UsesItsOwnFontAndStaysOnTopOnlyWhenAsked) {
    // The font section goes in as the third argument because it stands outside the general lines.
    // FDheight=-30 comes out as 30 pixels and FDweight=400 as QFont::Normal.
    startWith("Minimized=0\nFdOnTop=0\n", "", "[FONTS]\nFDheight=-30\nFDitalic=1\nFDweight=400\n");
    minimize();
    const QFont font = display().control(ids::kFloatFigure)->font();
    EXPECT_EQ(font.pixelSize(), 30);
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(display().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Wide enough for the widest figure in that font.
    EXPECT_GE(display().control(ids::kFloatFigure)->width(), QFontMetrics(font).horizontalAdvance("000:00:00"));
}

TEST_F(OpenFloatingDisplay, ExitWhileItIsOpenDestroysItAndSavesItsPosition) {
    startWith("Minimized=0\nIconPos=141,159\n");
    minimize();
    window->exitProgram();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->exited());
    EXPECT_EQ(window->floatingDisplay(), nullptr);
    // A null floatingDisplay() shows only that the window has let go of it; the search through the
    // top-level widgets shows that none is left alive, hidden or not.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<FloatingDisplay*>(w), nullptr);
    EXPECT_EQ(iniValue("GENERAL", "IconPos"), "141,159");
    // A left click closes the display and shows the main window again; the exit closes it too, but
    // must not take that second step.
    EXPECT_FALSE(window->isVisible()) << "the closing display does not bring the window back";
}

}  // namespace
}  // namespace lm
