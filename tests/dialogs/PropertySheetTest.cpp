// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/PropertySheet.h"

#include "dialogs/PageBinding.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/ScriptedModalUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace lm {
namespace {

// Checks how a tabbed dialog moves between its pages and closes. Leaving by a change of tab, a
// mouse click, showPage or OK first runs the current page's leave step, and a refusal keeps both
// the page and the open sheet; Cancel skips that step. The fixture's callbacks count into arrays
// that the tests compare whole, so a step run on the wrong page shows up too. The last test
// replaces the counters with a real binding between fields and a struct and runs the sheet as a
// modal dialog.
constexpr std::array kConfigPages{ids::kConfigGeneralPage, ids::kConfigStartPage, ids::kConfigDisplayPage,
                                  ids::kConfigLogPage, ids::kConfigSoundPage};

// A sheet of the five configuration pages that counts each page's steps; a page's leave step
// fails while its entry in refuse is set.
class SheetTest : public ::testing::Test {
protected:
    // TEST_F builds its fixture without arguments, so the default gives a sheet without Delete and
    // a derived fixture passes true. The callbacks keep their own copy of i, since the loop is
    // over when they run.
    explicit SheetTest(bool withDelete = false) : sheet("General Configuration", withDelete) {
        for (int i = 0; i < 5; ++i) {
            sheet.addPage(kConfigPages[i], {[this, i] { ++firstDisplays[i]; },
                                            [this, i] {
                                                // Counted before the answer is given, so a refused
                                                // leave counts as well: one refused try and one
                                                // accepted try make 2.
                                                ++leaves[i];
                                                return !refuse[i];
                                            }});
        }
    }

    PropertySheet sheet;
    std::array<int, 5> firstDisplays{};
    std::array<int, 5> leaves{};
    std::array<bool, 5> refuse{};
};

TEST_F(SheetTest, ShowsItsPagesInTabsWithOkCancelAndHelpButNoDelete) {
    EXPECT_EQ(sheet.windowTitle(), "General Configuration");
    ASSERT_EQ(sheet.tabs().count(), 5);
    const std::array titles{"General", "Start", "Display", "Log", "Sound"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sheet.tabs().tabText(i), titles[i]);
    EXPECT_EQ(sheet.button(ids::kOk)->text(), "&OK");
    EXPECT_TRUE(sheet.button(ids::kOk)->isDefault());
    EXPECT_EQ(sheet.button(ids::kCancel)->text(), "&Cancel");
    EXPECT_EQ(sheet.button(ids::kSheetHelp)->text(), "&Help");
    EXPECT_TRUE(sheet.button(ids::kSheetHelp)->isEnabled());
    EXPECT_EQ(sheet.button(ids::kSheetDelete), nullptr);
    EXPECT_EQ(sheet.findChild<QPushButton*>("57669"), sheet.button(ids::kSheetHelp));
    // A control id is found on its own page.
    EXPECT_NE(sheet.page(2).control(ids::kFloatOnTop), sheet.page(3).control(ids::kLogCallCount));
}

TEST_F(SheetTest, OpensOnTheChosenPageAndRunsOnlyItsFirstDisplay) {
    QSignalSpy shown(&sheet, &PropertySheet::pageShown);
    sheet.openOn(3);
    // openOn only notes the page. Until show there is no current page, and no first display has
    // run.
    EXPECT_EQ(sheet.currentPage(), -1);
    sheet.show();
    EXPECT_EQ(sheet.currentPage(), 3);
    EXPECT_EQ(sheet.tabs().currentIndex(), 3);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 3);
    EXPECT_EQ(firstDisplays, (std::array<int, 5>{0, 0, 0, 1, 0}));
    EXPECT_TRUE(sheet.pageWasShown(3));
    EXPECT_FALSE(sheet.pageWasShown(0));
}

TEST_F(SheetTest, APageIndexOutsideThePagesOpensTheFirst) {
    // With five pages, 5 is the first index past the end and -1 lies below the start. Each index
    // needs a fresh sheet, because the opening page is settled when the sheet is first shown.
    for (int index : {5, -1}) {
        PropertySheet other("Connection Configuration", true);
        for (int id : kConfigPages) other.addPage(id);
        other.openOn(index);
        other.show();
        EXPECT_EQ(other.currentPage(), 0) << index;
    }
}

TEST_F(SheetTest, ChoosingATabLeavesTheCurrentPageFirst) {
    QSignalSpy shown(&sheet, &PropertySheet::pageShown);
    sheet.show();
    sheet.tabs().setCurrentIndex(2);
    EXPECT_EQ(leaves, (std::array<int, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(sheet.currentPage(), 2);
    sheet.tabs().setCurrentIndex(0);
    sheet.tabs().setCurrentIndex(2);
    // Each page's first display ran once, however often it was shown.
    EXPECT_EQ(firstDisplays, (std::array<int, 5>{1, 0, 1, 0, 0}));
    // The moves are 0 to 2, 2 to 0 and 0 to 2, so page 0 is left twice and page 2 once. Opening
    // the sheet leaves no page.
    EXPECT_EQ(leaves, (std::array<int, 5>{2, 0, 1, 0, 0}));
    std::vector<int> order;
    for (const auto& arguments : shown) order.push_back(arguments.at(0).toInt());
    EXPECT_EQ(order, (std::vector<int>{0, 2, 0, 2}));
}

TEST_F(SheetTest, AFailedLeaveKeepsThePage) {
    QSignalSpy shown(&sheet, &PropertySheet::pageShown);
    sheet.show();
    refuse[0] = true;
    sheet.tabs().setCurrentIndex(4);
    EXPECT_EQ(sheet.currentPage(), 0);
    // The tab must go back along with the page: a refused change that left tab 4 selected would
    // show a tab that does not match the current page.
    EXPECT_EQ(sheet.tabs().currentIndex(), 0);
    EXPECT_TRUE(sheet.page(0).isVisible());
    EXPECT_FALSE(sheet.pageWasShown(4));
    // The one signal is from opening the sheet; the refused change adds none.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(sheet.showPage(4));

    refuse[0] = false;
    EXPECT_TRUE(sheet.showPage(4));
    EXPECT_EQ(sheet.tabs().currentIndex(), 4);
    EXPECT_EQ(firstDisplays[4], 1);
}

TEST_F(SheetTest, AClickOnATabGoesThroughTheLeaveStepToo) {
    sheet.show();
    auto* bar = sheet.tabs().findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    refuse[0] = true;
    // tabRect is in the bar's own coordinates, which mouseClick expects, and it is meaningful only
    // once the sheet has been shown and laid out.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(sheet.currentPage(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_EQ(sheet.tabs().currentWidget(), &sheet.page(0));
    refuse[0] = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    EXPECT_EQ(sheet.currentPage(), 3);
    EXPECT_EQ(sheet.tabs().currentWidget(), &sheet.page(3));
    EXPECT_EQ(leaves[0], 2);
}

TEST_F(SheetTest, OkClosesOnlyAfterTheCurrentPageIsLeftAndCancelChecksNothing) {
    sheet.openOn(1);
    sheet.show();
    refuse[1] = true;
    sheet.button(ids::kOk)->click();
    EXPECT_TRUE(sheet.isVisible());
    // A QDialog's result is Rejected until something accepts it, so this shows that the refused OK
    // did not accept; the visibility check shows that it did not close either.
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(leaves[1], 1);

    refuse[1] = false;
    sheet.button(ids::kOk)->click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // Pages never shown are never left: their copies stay as they were filled in.
    EXPECT_EQ(leaves, (std::array<int, 5>{0, 2, 0, 0, 0}));

    PropertySheet other("General Configuration", false);
    int otherLeaves = 0;
    // This leave step refuses without exception, so if Cancel ran it, the count would rise and the
    // sheet could stay open. The first display is left empty.
    other.addPage(ids::kConfigGeneralPage, {{}, [&otherLeaves] {
                                                ++otherLeaves;
                                                return false;
                                            }});
    other.show();
    other.button(ids::kCancel)->click();
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_EQ(otherLeaves, 0);
}

TEST_F(SheetTest, HelpIsReportedAndTheSheetStaysOpen) {
    QSignalSpy help(&sheet, &PropertySheet::helpRequested);
    sheet.show();
    sheet.button(ids::kSheetHelp)->click();
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(sheet.isVisible());
}

class DeleteSheetTest : public SheetTest {
protected:
    DeleteSheetTest() : SheetTest(true) {}
};

TEST_F(DeleteSheetTest, DeleteStandsBeforeHelpAndIsReportedWithoutClosing) {
    QSignalSpy deletes(&sheet, &PropertySheet::deleteRequested);
    sheet.show();
    QPushButton* del = sheet.button(ids::kSheetDelete);
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->text(), "&Delete");
    // Positions are compared after show, when the layout has placed the buttons. From left to
    // right they stand OK, Cancel, Delete, Help.
    EXPECT_LT(del->x(), sheet.button(ids::kSheetHelp)->x());
    EXPECT_GT(del->x(), sheet.button(ids::kCancel)->x());
    EXPECT_GT(sheet.button(ids::kCancel)->x(), sheet.button(ids::kOk)->x());
    del->click();
    EXPECT_EQ(deletes.count(), 1);
    EXPECT_TRUE(sheet.isVisible());
}

// The pieces together: a page bound to a model copy, checked on leaving, run through the seam.
struct Options {
    std::int16_t warnInterval = 5;
    std::string warnSound;
};

TEST(BoundSheet, ABadValueKeepsThePageWithTheFocusInTheFieldUntilCorrected) {
    ScriptedModalUi modal;
    Options options;
    PropertySheet sheet("General Configuration", false);
    sheet.addPage(ids::kConfigGeneralPage);
    TemplatePage& sound = sheet.addPage(ids::kConfigSoundPage);
    PageBinding<Options> binding(sound, {bindInteger<Options>(ids::kWarnInterval, &Options::warnInterval, 1, 999),
                                         bindText<Options>(ids::kWarnSoundFile, &Options::warnSound, 254)});
    ASSERT_TRUE(binding.unboundIds().empty());
    // The steps are set after the page is added because the binding they use needs the page's
    // controls first. They hold references to locals of this test, which outlive the dialog run
    // below.
    sheet.setPageSteps(1, {[&] { binding.load(options); }, [&] { return binding.store(options, modal); }});
    sheet.openOn(1);

    // This only queues the script; it runs once runDialog opens the sheet. A failed ASSERT inside
    // it returns from the lambda, not from the test.
    modal.answerNextDialog([&](QDialog&) {
        sheet.activateWindow();
        // QApplication::focusWidget gives null while no window of the program is active, so the
        // focus check below needs the sheet active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        auto* minutes = sound.controlAs<QLineEdit>(ids::kWarnInterval);
        EXPECT_EQ(minutes->text(), "5");
        // One above the upper bound of 999, so the store fails and warns once; the later OK runs
        // the same check and warns a second time.
        minutes->setText("1000");
        sheet.tabs().setCurrentIndex(0);
        EXPECT_EQ(sheet.currentPage(), 1);
        ASSERT_EQ(modal.warnings.size(), 1u);
        EXPECT_TRUE(modal.warnings[0].text.contains("Mins:"));
        EXPECT_EQ(QApplication::focusWidget(), minutes);

        sheet.button(ids::kOk)->click();
        EXPECT_EQ(modal.warnings.size(), 2u);
        EXPECT_EQ(sheet.result(), QDialog::Rejected);

        // The bound itself is accepted. Both fields now hold good values, so OK stores them into
        // options and ends the dialog.
        minutes->setText("999");
        sound.controlAs<QLineEdit>(ids::kWarnSoundFile)->setText("/tmp/ring.wav");
        sheet.button(ids::kOk)->click();
    });
    EXPECT_EQ(modal.runDialog(sheet), QDialog::Accepted);
    EXPECT_EQ(options.warnInterval, 999);
    EXPECT_EQ(options.warnSound, "/tmp/ring.wav");
}

}  // namespace
}  // namespace lm
