// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

#include "mainwnd/ColouredDialog.h"
#include "mainwnd/DownloadEstimator.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace lm {
namespace {

// What the estimator showed when it opened, and after the step's own presses.
struct Seen {
    // The order matters, because seen() fills these members by position: the three input fields
    // first, then the three calculated figures.
    QString portion, total, time, rate, estimate, finish;
};

// Copies the texts out of the dialog, so the result can still be compared after the dialog has
// gone. Inputs are read as line edits and figures as labels.
Seen seen(const DownloadEstimator& dialog) {
    const auto field = [&](int id) { return dialog.controlAs<QLineEdit>(id)->text(); };
    const auto figure = [&](int id) { return dialog.controlAs<QLabel>(id)->text(); };
    return {field(ids::kPortionSize), field(ids::kTotalSize),       field(ids::kPortionTime),
            figure(ids::kRateFigure), figure(ids::kEstimateFigure), figure(ids::kFinishFigure)};
}

// The cast is unchecked, so the dialog passed in must really be a DownloadEstimator, and the id
// must be one of its line edits.
QLineEdit& edit(QDialog& dialog, int id) { return *static_cast<DownloadEstimator&>(dialog).controlAs<QLineEdit>(id); }

// The focus leaves a field for the next one, as a Tab does.
void leave(QDialog& dialog, int id) {
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the field has handled it when leave() returns. The real focus does not move.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit(dialog, id), &out);
}

// Selecting everything first makes the first key replace the old text instead of adding to it. The
// keys are subject to the field's length limit.
void type(QDialog& dialog, int id, const QString& text) {
    QLineEdit& field = edit(dialog, id);
    field.selectAll();
    QTest::keyClicks(&field, text);
}

// Starts the main window with a single entry for every test. The estimator is reached as a user
// would reach it, by pressing its button twice: the first press sets the mark, the second opens
// the dialog, which the handler given to modal then works on.
class Estimator : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The settings have to be written before start(), so that the window comes up with them.
        writeSettings(settingsText("Minimized=0\nSessMode=1\n", {"Alpha"}));
        start();
    }
    // Both presses of DLE, with step run on the estimator; returns what it showed on opening.
    Seen estimate(std::function<void(DownloadEstimator&)> step = {}) {
        // Stays empty if no dialog opens, so a comparison with an expected text then fails.
        Seen opened;
        // The handler must be in place before the second press, because it runs while that press
        // is being handled. That is also why it may hold a reference to the local variable.
        modal.answerNextDialog([&opened, step](QDialog& dialog) {
            auto& estimator = static_cast<DownloadEstimator&>(dialog);
            // Read before the step runs, so the result shows the opening state even if the step
            // types into the fields.
            opened = seen(estimator);
            // Calling an empty std::function would throw, and the default argument is empty.
            if (step) step(estimator);
        });
        click(ids::kEstimateDownload);
        click(ids::kEstimateDownload);
        return opened;
    }
    ControlColour leftColour() const { return window->controlColour(ids::kLeftFigure); }
};

TEST_F(Estimator, FirstPressTurnsTheLeftFigureBlueAtOnceAndTheSecondOpensWithTheTimeBetween) {
    click(ids::kStart);
    tick(30000);
    click(ids::kEstimateDownload);
    EXPECT_EQ(leftColour(), ControlColour::Blue) << "before any tick";
    // The first press only sets the mark; no dialog has run yet.
    EXPECT_EQ(modal.dialogsRun, 0);
    tick(60000);
    EXPECT_EQ(leftColour(), ControlColour::Blue);

    Seen opened;
    modal.answerNextDialog([&opened](QDialog& dialog) { opened = seen(static_cast<DownloadEstimator&>(dialog)); });
    click(ids::kEstimateDownload);
    EXPECT_EQ(modal.dialogsRun, 1);
    EXPECT_EQ(opened.portion, "1k");
    EXPECT_EQ(opened.total, "100k");
    EXPECT_EQ(opened.time, " 00:01:00");
    // 1024 bytes in 60 s; 100 portions of a minute, from the mark at 30 s.
    EXPECT_EQ(opened.rate, "0.0");
    // 100 portions of 60 s are 6000 s, which is 01:40:00. The counter stood at 30 s at the first
    // press, so the finish is 01:40:30.
    EXPECT_EQ(opened.estimate, "01:40:00");
    EXPECT_EQ(opened.finish, "01:40:30");
    // The second press ends the timing, and the figure goes back to its usual colour.
    EXPECT_EQ(leftColour(), ControlColour::Standard);
}

// Without a session the counter does not advance between the presses. The measured time is zero,
// and no rate can be formed from it.
TEST_F(Estimator, TwoPressesWithoutASessionCannotCalculate) {
    const Seen opened = estimate();
    EXPECT_EQ(opened.time, " 00:00:00");
    EXPECT_EQ(opened.rate, "Can't Calc");
    EXPECT_EQ(opened.estimate, "Can't Calc");
    EXPECT_EQ(opened.finish, "Can't Calc");
}

TEST_F(Estimator, LeavingAFieldRecalculatesAndTheSizesAreRememberedForTheNextUse) {
    click(ids::kStart);
    // One second puts the mark at 1 s, which shows up later in the finish time. No time passes
    // between the two presses, so the dialog opens with a time of zero.
    tick(1000);
    Seen after;
    estimate([&after](DownloadEstimator& dialog) {
        edit(dialog, ids::kPortionTime).setText(" 00:01:00");
        type(dialog, ids::kPortionSize, "30K");
        type(dialog, ids::kTotalSize, "100K");
        EXPECT_EQ(seen(dialog).rate, "Can't Calc") << "the time of the opening holds until a field is left";
        // Leaving this one field takes in all three, including the time and the portion that were
        // changed without being left.
        leave(dialog, ids::kTotalSize);
        after = seen(dialog);
        dialog.controlAs<QAbstractButton>(ids::kEstimateOk)->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // 30720 / 60 s = 512 bytes a second; 102400 / 30720 = 3 minutes after the mark at 1 s.
    EXPECT_EQ(after.rate, "0.5");
    EXPECT_EQ(after.estimate, "00:03:00");
    EXPECT_EQ(after.finish, "00:03:01");

    // A second use opens with the sizes of the first, although only the total field was left
    // before OK.
    const Seen next = estimate();
    EXPECT_EQ(next.portion, "30K");
    EXPECT_EQ(next.total, "100K");
}

TEST_F(Estimator, EscKeepsThePreviousSizeUnlessTheFieldWasLeftFirst) {
    estimate([](DownloadEstimator& dialog) {
        type(dialog, ids::kPortionSize, "5K");
        // The key goes straight to the field without a focus change first, so the typed 5K is
        // dropped and the next use shows 1k again.
        QTest::keyClick(&edit(dialog, ids::kPortionSize), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(estimate().portion, "1k");

    estimate([](DownloadEstimator& dialog) {
        type(dialog, ids::kPortionSize, "5K");
        // Leaving the field stores 5K at once, and the Esc that follows does not take it back.
        leave(dialog, ids::kPortionSize);
        QTest::keyClick(&edit(dialog, ids::kPortionSize), Qt::Key_Escape);
    });
    EXPECT_EQ(estimate().portion, "5K");
}

TEST_F(Estimator, AFieldLongerThanItsLimitIsRefusedAndKeepsTheDialogOpen) {
    // Collects the stored total twice: after the refused OK and after the time has been corrected.
    std::vector<QString> refusedTexts;
    estimate([&](DownloadEstimator& dialog) {
        // Typing stops at the limit.
        type(dialog, ids::kTotalSize, "123456789");
        EXPECT_EQ(edit(dialog, ids::kTotalSize).text(), "12345678");
        // A text longer than the field takes, set from outside (a time of 10000 hours), is refused
        // when it is read back: OK warns, gives the field the focus and does not close.
        edit(dialog, ids::kPortionTime).setText("10000:00:00");
        dialog.controlAs<QAbstractButton>(ids::kEstimateOk)->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), &edit(dialog, ids::kPortionTime));
        // The fields are read in the order portion, time, total: a refused time leaves the total unread.
        refusedTexts.push_back(QString::fromStdString(dialog.totalText));
        edit(dialog, ids::kPortionTime).setText(" 00:00:10");
        // The nine characters fit, so the reading now gets past the time to the total and stores
        // 12345678.
        leave(dialog, ids::kPortionTime);
        refusedTexts.push_back(QString::fromStdString(dialog.totalText));
    });
    // Exactly one warning: the refused OK gave it, and leaving the corrected field added none.
    ASSERT_EQ(modal.warnings.size(), 1u);
    EXPECT_EQ(modal.warnings[0].caption, "linkmeter");
    EXPECT_EQ(modal.warnings[0].text, "Please enter no more than 10 characters.");
    EXPECT_EQ(refusedTexts, (std::vector<QString>{"100k", "12345678"}));
}

TEST_F(Estimator, HelpOpensAtTheEstimatorsKeywordOrTellsWhereThePageIs) {
    const auto pressHelp = [](DownloadEstimator& dialog) {
        dialog.controlAs<QAbstractButton>(ids::kEstimateHelp)->click();
    };
    estimate(pressHelp);
    EXPECT_EQ(help.keywords, std::vector<std::string>{"DLE"});
    EXPECT_TRUE(modal.informationBoxes.empty());

    // From here on the help reports that it could not be opened, and the user must be told the
    // path of the page instead.
    help.opens = false;
    help.page = "/opt/tools/linkmeter.html";
    estimate(pressHelp);
    ASSERT_EQ(modal.informationBoxes.size(), 1U);
    EXPECT_TRUE(modal.informationBoxes[0].text.contains("/opt/tools/linkmeter.html"));
}

TEST_F(Estimator, FieldsAndFiguresAreNamedByTheirLabelsAndTabbedInOrder) {
    QStringList names;
    QString rateValue;
    std::vector<QWidget*> order;
    std::vector<QWidget*> expected;
    // Everything is collected while the dialog is open. The names are copied as strings, and the
    // widget pointers are only compared afterwards, never dereferenced.
    estimate([&](DownloadEstimator& dialog) {
        for (int id : {ids::kPortionSize, ids::kTotalSize, ids::kPortionTime, ids::kRateFigure, ids::kEstimateFigure,
                       ids::kFinishFigure}) {
            names << dialog.control(id)->accessibleName();
        }
        // The name of a figure is its label, and its description carries the value shown, here
        // "Can't Calc" because no session is running.
        rateValue = dialog.control(ids::kRateFigure)->accessibleDescription();
        expected = {dialog.control(ids::kPortionSize), dialog.control(ids::kTotalSize),
                    dialog.control(ids::kPortionTime), dialog.control(ids::kEstimateOk),
                    dialog.control(ids::kEstimateHelp)};
        QWidget* at = expected.front();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            order.push_back(at);
            // Passes over widgets that Tab does not stop at, including disabled ones. The chain is
            // a ring, so the search ends at the latest when it comes back to an enabled tab stop.
            do at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled());
        }
    });
    EXPECT_EQ(names, (QStringList{"Size of Portion Downloaded:", "Total Size of Download:", "Time to Download Portion:",
                                  "KBytes per Second:", "Estimated Time for Download:", "Should Finish At:"}));
    EXPECT_EQ(rateValue, "Can't Calc");
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace lm
