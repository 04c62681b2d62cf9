// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/usage/FakeUsageSource.h"
#include "tests/usage/UsageFixture.h"
#include "usage/plugin/ChartsUsageChart.h"
#include "usage/window/UsageChartFrame.h"
#include "usage/window/UsageWindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace lm {
namespace {

using test::kMinute;
using test::winterMs;

// Works the usage window as its user does and compares what it shows, speaks, exports and stores
// with figures worked out by hand from the sessions of UsageHistory. A test sets the clock and any
// running session in the fake source, calls open(), finds controls by object name and works them
// by click or choose(). Results are read from labels, the table, the chart, the accessibility
// tree, the clipboard or written files, which are read as raw bytes so that line ends count too.
// In place of a file dialog the window gets nextFile, which must be set before a save button is
// clicked.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class UsageWindowTest : public test::UsageHistory {
protected:
    // The source is filled before a test calls open(). Its clock stands at noon on 20 January
    // 2024, so the window starts in the month that holds five of the seven sessions.
    UsageWindowTest() {
        source.history = path;
        source.state = dir.file("linkmeter-usage.ini");
        source.entryList = entries();
        source.now = winterMs(2024, 1, 20, 12);
    }

    // The chooser reads nextFile at the moment of the click, so a test can change it after opening
    // the window. An empty optional is a cancelled dialog. The chooser captures the fixture, which
    // outlives the windows that the tests hold as locals.
    std::unique_ptr<UsageWindow> open() {
        auto window = std::make_unique<UsageWindow>(source, std::make_unique<ChartsUsageChart>());
        window->setSaveFileChooser([this](const QString&, const QStringList&, const QString&) { return nextFile; });
        return window;
    }

    template <typename T>
    static T* child(QWidget& window, const char* name) {
        // The search covers the whole tree below the window and also fails when the name belongs
        // to a widget of another type. The failure is then recorded with the name, and null is
        // returned.
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The summary's figure of that accessible name.
    static QString figure(QWidget& window, const QString& name) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->accessibleName() == name) return label->text();
        }
        ADD_FAILURE() << "no figure " << name.toStdString();
        return {};
    }

    // Qt emits activated() only when a user picks an item, not for setCurrentIndex(), so it is
    // emitted here by hand. In the entry chooser 0 is all entries; in the period chooser 0 is the
    // day, 2 the month, 3 the year and 4 the cycle.
    static void choose(QWidget& window, const char* chooser, int index) {
        QComboBox* combo = child<QComboBox>(window, chooser);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The static_cast relies on open(), which always passes a ChartsUsageChart. The stacked bars
    // have to be the chart's first series.
    static QBarSet* barSet(UsageWindow& window, int set) {
        auto* view = static_cast<QChartView*>(window.chartFrame().chart().widget());
        auto* bars = qobject_cast<QStackedBarSeries*>(view->chart()->series().at(0));
        return bars->barSets().at(set);
    }

    test::FakeUsageSource source;
    std::optional<QString> nextFile;
};

TEST_F(UsageWindowTest, OpensOnTheMonthOfNowAndStepsBackAndForth) {
    auto window = open();
    EXPECT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("January 2024"));
    // January's 217 minutes are 3:37 and the 220 billed ones 3:40. The average of 43.4 minutes is
    // rounded to 0:43.
    EXPECT_EQ(figure(*window, QStringLiteral("Total")), QStringLiteral("3:37"));
    EXPECT_EQ(figure(*window, QStringLiteral("Calls")), QStringLiteral("5"));
    EXPECT_EQ(figure(*window, QStringLiteral("Billed")), QStringLiteral("3:40"));
    EXPECT_EQ(figure(*window, QStringLiteral("Average")), QStringLiteral("0:43"));
    EXPECT_EQ(figure(*window, QStringLiteral("Longest")), QStringLiteral("1:12"));

    child<QPushButton>(*window, "previousButton")->click();
    EXPECT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("December 2023"));
    // Only s7 starts in December. It runs ten minutes into January, but all of its 20 minutes are
    // counted here.
    EXPECT_EQ(figure(*window, QStringLiteral("Total")), QStringLiteral("0:20"));
    child<QPushButton>(*window, "nextButton")->click();
    child<QPushButton>(*window, "nextButton")->click();
    EXPECT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("February 2024"));
    EXPECT_EQ(figure(*window, QStringLiteral("Prime")), QStringLiteral("1:30"));
    child<QPushButton>(*window, "todayButton")->click();
    EXPECT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("January 2024"));
}

TEST_F(UsageWindowTest, TheRunningCycleShowsItsProjectionAndTheRunningSession) {
    // Clock and session are set before open(), because the window takes its first period from the
    // source's present time.
    source.now = winterMs(2024, 2, 12, 8);
    source.running = RunningSession{0, source.now - 30 * 60000, 30 * kMinute, 10 * kMinute};
    auto window = open();
    // Office is item 1 here but entry 0 in the RunningSession above, since the chooser's first
    // item stands for all entries.
    choose(*window, "entryChooser", 1);
    choose(*window, "periodChooser", 4);
    EXPECT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("15 January \u2013 14 February 2024"));
    // The cycle's 130 recorded minutes and the 30 running ones make 160, or 2:40.
    EXPECT_EQ(figure(*window, QStringLiteral("Total")), QStringLiteral("2:40"));
    // 102620 tenths (UsageReportTest): 2 h 51 min 2 s.
    EXPECT_EQ(figure(*window, QStringLiteral("Projected Total")), QStringLiteral("2:51"));
    EXPECT_TRUE(child<QGroupBox>(*window, "summary")
                    ->accessibleDescription()
                    .contains(QStringLiteral("projected total at the current pace 2:51")));
    QTableView* table = child<QTableView>(*window, "sessionsTable");
    // s5 and s6 come from the history and the running session is added as the last row.
    // UsageView::sessions leaves it out, so the table has one row more than the report.
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->index(2, 6).data().toString(), QStringLiteral("Running"));

    // A minute on: the window reads the running session again.
    source.now += 60000;
    source.running->sessionTenths += kMinute;
    window->refresh();
    EXPECT_EQ(figure(*window, QStringLiteral("Total")), QStringLiteral("2:41"));
}

TEST_F(UsageWindowTest, AScreenReaderReadsEachBarAndBarSet) {
    auto window = open();
    choose(*window, "entryChooser", 1);
    choose(*window, "periodChooser", 0);
    // Changing from the month to the day lands on the present day, the 20th; two steps back give
    // the 18th.
    child<QPushButton>(*window, "previousButton")->click();
    child<QPushButton>(*window, "previousButton")->click();
    ASSERT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("18 January 2024"));
    // Office's day of 3 January, reached by the chart: the month, then a click on its bar.
    choose(*window, "periodChooser", 2);
    // The argument is the bar's index, so 2 is the third day of the month. A click on a bar opens
    // that day in the day view.
    emit barSet(*window, 1)->clicked(2);
    ASSERT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("3 January 2024"));

    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&window->chartFrame());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("Usage Chart"));
    // Two bar sets, Office's daily limit, and 24 hours.
    ASSERT_EQ(chart->childCount(), 27);
    EXPECT_EQ(chart->child(0)->text(QAccessible::Name), QStringLiteral("Prime Time"));
    EXPECT_EQ(chart->child(0)->text(QAccessible::Description), QStringLiteral("Prime time: 20 min in all"));
    // 102 minutes for Office that day less 20 prime leave 82, spoken as 1 h 22 min.
    EXPECT_EQ(chart->child(1)->text(QAccessible::Description), QStringLiteral("Non-prime time: 1 h 22 min in all"));
    EXPECT_EQ(chart->child(2)->text(QAccessible::Description), QStringLiteral("Warning limit: 1 h"));
    // The bars come after the two bar sets and the limit, so the bar of 09:00 is child 3 + 9 = 12.
    QAccessibleInterface* nine = chart->child(3 + 9);
    EXPECT_EQ(nine->role(), QAccessible::ListItem);
    EXPECT_EQ(nine->text(QAccessible::Name), QStringLiteral("09:00"));
    EXPECT_EQ(nine->text(QAccessible::Description), QStringLiteral("09:00: 1 h 12 min, 20 min prime"));
    EXPECT_EQ(chart->indexOfChild(nine), 12);

    // The month of every entry: a bar of a day reads as the day.
    choose(*window, "entryChooser", 0);
    choose(*window, "periodChooser", 2);
    EXPECT_FALSE(nine->isValid()) << "a part of the chart shown before is gone";
    // All entries together have no limit, so its child is gone and the bars start at 2. The
    // chart's own interface stays in use across the change, while those of its former parts turn
    // invalid.
    ASSERT_EQ(chart->childCount(), 2 + 31);
    EXPECT_EQ(
        chart->child(2 + 2)->text(QAccessible::Description), QStringLiteral("3 January: 1 h 57 min, 35 min prime"));
}

TEST_F(UsageWindowTest, TheDayTheClocksGoBackHasTwentyFiveHoursOnItsAxis) {
    source.now = test::utcMs(2023, 10, 29, 12);
    auto window = open();
    choose(*window, "periodChooser", 0);
    auto* view = static_cast<QChartView*>(window->chartFrame().chart().widget());
    auto* hours = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).at(0));
    ASSERT_NE(hours, nullptr);
    ASSERT_EQ(hours->count(), 25);
    EXPECT_EQ(hours->at(2), QStringLiteral("2"));
    // The hour from 02:00 comes twice that night. QBarCategoryAxis does not take a category it
    // already has, so the second one needs a mark of its own; without it the axis would have 24
    // categories for 25 bars.
    EXPECT_EQ(hours->at(3), QStringLiteral("2\u2032"));
    EXPECT_EQ(hours->at(4), QStringLiteral("3"));
}

TEST_F(UsageWindowTest, HoveringABarShowsItsFigures) {
    auto window = open();
    window->show();
    // The signal comes from one of the two sets, but the tip describes the whole bar: 117 minutes
    // with 35 prime, not just the part under the pointer.
    emit barSet(*window, 0)->hovered(true, 2);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("3 January: 1 h 57 min, 35 min prime, 3 calls"));
}

TEST_F(UsageWindowTest, ExportsTheSessionsAndTheSummaryInTheCommandsFormats) {
    auto window = open();
    choose(*window, "entryChooser", 1);
    choose(*window, "periodChooser", 0);
    child<QPushButton>(*window, "previousButton")->click();
    // 19 January: no session; the day of 15 January has one.
    for (int i = 0; i < 4; ++i) child<QPushButton>(*window, "previousButton")->click();
    ASSERT_EQ(child<QLabel>(*window, "heading")->text(), QStringLiteral("15 January 2024"));

    nextFile = QString::fromStdString(dir.file("sessions.csv"));
    child<QPushButton>(*window, "exportSessionsButton")->click();
    // s4 ran until 00:30 on this day but started on the 14th, so s5 is the only row. The entry id
    // is written as 16 hexadecimal digits, durations as seconds with one decimal, and rows end in
    // CR LF.
    EXPECT_EQ(
        fileText(dir.file("sessions.csv")),
        "session_id,entry_id,title,start,end,session_seconds,prime_seconds,billed_seconds,call_number,ending,mode,"
        "carrier,interface\r\n"
        "s5,0a00000000000001,Office,2024-01-15T00:20:00.000+01:00,2024-01-15T01:00:00.000+01:00,2400.0,600.0,"
        "2400.0,1,carrier-drop,automatic,modem-lines,\r\n");

    choose(*window, "entryChooser", 0);
    // With all entries chosen, the summary row leaves entry_id and title empty. Its non-prime time
    // is the difference: 217 - 45 = 172 min, which are 10320 s.
    choose(*window, "periodChooser", 2);
    nextFile = QString::fromStdString(dir.file("summary.csv"));
    child<QPushButton>(*window, "exportSummaryButton")->click();
    // 217 min, 45 prime, 220 billed, 5 calls, 72 the longest, 43 min 24 s on average.
    EXPECT_EQ(fileText(dir.file("summary.csv")),
              "period,start,end,entry_id,title,total_seconds,prime_seconds,non_prime_seconds,billed_seconds,calls,"
              "longest_seconds,average_seconds\r\n"
              "2024-01,2024-01-01T00:00:00+01:00,2024-02-01T00:00:00+01:00,,,13020.0,2700.0,10320.0,13200.0,5,4320.0,"
              "2604.0\r\n");

    // The ending of the file name picks the format: the same button wrote CSV before and writes
    // JSON now.
    nextFile = QString::fromStdString(dir.file("summary.json"));
    child<QPushButton>(*window, "exportSummaryButton")->click();
    const std::string json = fileText(dir.file("summary.json"));
    EXPECT_NE(json.find("\"report\":\"month\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"total_seconds\":13020.0"), std::string::npos) << json;

    nextFile.reset();
    child<QPushButton>(*window, "exportSessionsButton")->click();
    // The window is not shown in this test, so isVisible() would be false whatever the notice did.
    // isVisibleTo() tells whether it would appear along with the window.
    EXPECT_FALSE(child<QLabel>(*window, "notice")->isVisibleTo(window.get())) << "a cancelled choice writes nothing";
    // The folder does not exist, so the file cannot be created and the notice has to say so.
    nextFile = QString::fromStdString(dir.file("missing-folder/sessions.csv"));
    child<QPushButton>(*window, "exportSessionsButton")->click();
    EXPECT_TRUE(child<QLabel>(*window, "notice")->text().startsWith(QStringLiteral("Cannot write")));
}

TEST_F(UsageWindowTest, SavesTheChartAsPngAndSvg) {
    auto window = open();
    window->resize(700, 600);
    window->show();
    nextFile = QString::fromStdString(dir.file("chart.png"));
    child<QPushButton>(*window, "saveChartButton")->click();
    const QImage image(QString::fromStdString(dir.file("chart.png")));
    // The picture is saved in device pixels: on a screen with a ratio of 2 it is twice as wide and
    // high as the widget.
    EXPECT_EQ(image.size(), window->chartFrame().size() * window->devicePixelRatioF());
    nextFile = QString::fromStdString(dir.file("chart.svg"));
    child<QPushButton>(*window, "saveChartButton")->click();
    const std::string svg = fileText(dir.file("chart.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The SVG carries the period's heading as its title, so the saved picture still tells which
    // month it shows.
    EXPECT_NE(svg.find("<title>January 2024</title>"), std::string::npos);
}

TEST_F(UsageWindowTest, TheTableSortsFiltersByEntryAndCopiesRowsAsTabSeparatedText) {
    auto window = open();
    QTableView* table = child<QTableView>(*window, "sessionsTable");
    QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Duration"));
    // January's durations are 72, 60, 40, 30 and 15 minutes, so s1 comes first and Home's s3 last.
    table->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("1:12:00"));
    EXPECT_EQ(model->index(4, 2).data().toString(), QStringLiteral("0:15:00"));
    table->sortByColumn(5, Qt::AscendingOrder);
    EXPECT_EQ(model->index(0, 5).data().toString(), QStringLiteral("Home"));

    QComboBox* filter = child<QComboBox>(*window, "sessionFilter");
    ASSERT_EQ(filter->count(), 3);
    choose(*window, "sessionFilter", filter->findText(QStringLiteral("Office")));
    // Office has s1, s2, s4 and s5 in January. The filter works inside the same model, so the
    // pointer taken above stays good and only the row count changes.
    EXPECT_EQ(model->rowCount(), 4);
    choose(*window, "sessionFilter", filter->findText(QStringLiteral("Home")));
    ASSERT_EQ(model->rowCount(), 1);
    table->selectAll();
    window->copySelectedRows();
    // Each row ends in a line feed, its cells are parted by tabs, and no header line is copied.
    // The three durations are the session's total, prime and billed time, all 15 minutes for s3.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("2024-01-03 14:50:00\t2024-01-03 15:05:00\t0:15:00\t0:15:00\t0:15:00\tHome\tCarrier drop\n"));
}

TEST_F(UsageWindowTest, RemembersItsSizeEntryAndPeriod) {
    {
        // The block ends the first window's life before the file is read and a second window
        // opens, so what the second one shows can only come from the stored state.
        auto window = open();
        choose(*window, "entryChooser", 1);
        choose(*window, "periodChooser", 3);
        window->resize(640, 520);
        window->close();
    }
    const std::string stored = fileText(source.state);
    EXPECT_NE(stored.find("[USAGE]"), std::string::npos) << stored;
    // Period and entry are stored by name and title rather than by their index in the chooser.
    EXPECT_NE(stored.find("Period=year"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Entry=Office"), std::string::npos) << stored;
    auto again = open();
    EXPECT_EQ(again->size(), QSize(640, 520));
    EXPECT_EQ(child<QComboBox>(*again, "entryChooser")->currentText(), QStringLiteral("Office"));
    // The kind of period is restored and shown for the present time, here the year of 20 January
    // 2024.
    EXPECT_EQ(child<QLabel>(*again, "heading")->text(), QStringLiteral("2024"));
}

TEST_F(UsageWindowTest, TheChartTakesTheWindowsPalette) {
    auto window = open();
    auto* view = static_cast<QChartView*>(window->chartFrame().chart().widget());
    QPalette dark = window->palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Qt tells a widget of its new palette within setPalette(), so the chart can be checked at
    // once, without running an event loop. Base colours the chart's background and WindowText its
    // legend.
    window->setPalette(dark);
    EXPECT_EQ(view->chart()->backgroundBrush().color(), QColor(30, 30, 30));
    EXPECT_EQ(view->chart()->legend()->labelColor(), QColor(230, 230, 230));
}

// What a screen reader walks: every control that takes the focus has a name.
void expectNamed(QAccessibleInterface* node, int& controls) {
    // Client is the role Qt gives a plain container widget. Such a widget may be able to take the
    // focus without being a control, so it needs no name.
    if (node->state().focusable && node->role() != QAccessible::Client) {
        ++controls;
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << "a control of role " << node->role();
    }
    // A chooser's list is its own, named by it.
    if (node->role() == QAccessible::ComboBox) return;
    for (int i = 0; i < node->childCount(); ++i) {
        // child() may give null for a part that has no interface, and such a part is passed over.
        if (QAccessibleInterface* child = node->child(i)) expectNamed(child, controls);
    }
}

TEST_F(UsageWindowTest, EveryControlHasAName) {
    auto window = open();
    window->show();
    // The count guards the walk itself: one that reached no control would find no missing name and
    // pass.
    int controls = 0;
    expectNamed(QAccessible::queryAccessibleInterface(window.get()), controls);
    // Entry, Period, Previous, Today, Next, Sessions Of, Copy, the table, three exports, Close.
    EXPECT_GE(controls, 12);
}

}  // namespace
}  // namespace lm
