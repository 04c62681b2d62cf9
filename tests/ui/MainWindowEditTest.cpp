// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit button: the connection sheet over the current entry, its store and its delete as
// the main window and the settings file see them.
#include "tests/ui/MainWindowFixture.h"

#include "dialogs/ConnectionSheet.h"

#include <QLineEdit>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

namespace lm {
namespace {

// Works the connection sheet that the Edit button opens and checks the outcome in the entry table,
// in the window's list and in the settings file. The sheet is modal, so a test hands edit() a step
// that runs while the sheet is open; that step types, presses buttons and must end the sheet, and
// the checks follow once edit() has returned. A list of stored entries ends in a New Entry line
// while the table has room, and several tests turn that line into an entry. Entry indexes count
// from 0, while the CONNECT sections in the file count from 1.
constexpr int kGeneralPage = 0;
// These indexes are what showPage() and page() take, so they must follow the order of the sheet's
// pages. Index 1 is not used here.
constexpr int kPrimePage = 2;
constexpr int kResetsPage = 3;
constexpr int kValuesPage = 4;

// Adds the steps a user takes to the main window fixture: choose an entry, open its sheet, type
// into a field, press a button.
class EditEntry : public MainWindowFixture {
protected:
    // Alpha, Beta and Gamma with totals of 100, 200 and 300 seconds, in manual mode.
    void startThree(const std::string& general = "") {
        // The extra lines land at the end of the GENERAL section, before the first entry, so they
        // must end with a newline.
        std::string text = "[GENERAL]\nVersion=3.0\nNumEntries=3\nMode=1\nMinimized=0\n" + general;
        const char* titles[] = {"Alpha", "Beta", "Gamma"};
        for (int i = 0; i < 3; ++i) {
            // For i = 1 this writes CONNECT2 with the title Beta, a total of 200 seconds, 2 calls
            // and prog2, so a value read later tells which entry it came from.
            text += "[CONNECT" + std::to_string(i + 1) + "]\nTitle=" + titles[i] +
                    "\nTotalTime=" + std::to_string((i + 1) * 100) + "\nTotalCalls=" + std::to_string(i + 1) + "\n" +
                    todayLine() + "LaunchProgram=prog" + std::to_string(i + 1) + "\n";
        }
        writeSettings(text);
        start();
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    void select(int index) {
        entryList().setCurrentIndex(index);
        emit entryList().activated(index);
        QCoreApplication::processEvents();
    }
    // Presses Edit; `step` works the sheet and ends it.
    void edit(std::function<void(ConnectionSheet&)> step) {
        // The answer has to be in place before the click, because the sheet opens and ends inside
        // it. The cast is unchecked: the next dialog must be the connection sheet.
        modal.answerNextDialog(
            [step = std::move(step)](QDialog& dialog) { step(static_cast<ConnectionSheet&>(dialog)); });
        click(ids::kEdit);
    }
    static void press(ConnectionSheet& sheet, int id) { sheet.button(id)->click(); }
    // Shows the page as well, so it changes the sheet's current page; that page is then the one
    // the next opening starts on. The id must name a line edit on that page.
    static QLineEdit& field(ConnectionSheet& sheet, int page, int id) {
        sheet.showPage(page);
        return *sheet.page(page).controlAs<QLineEdit>(id);
    }
    // Sends key presses instead of calling setText(), so that validators and the textEdited signal
    // take part as they do for a user.
    static void type(ConnectionSheet& sheet, int page, int id, const QString& text) {
        QLineEdit& f = field(sheet, page, id);
        f.clear();
        QTest::keyClicks(&f, text);
    }
};

TEST_F(EditEntry, TheNewEntrySlotStoredWithoutChangesBecomesAnEntryAtOnce) {
    startThree();
    // Three entries occupy the indexes 0 to 2, so 3 is the New Entry line.
    select(3);
    ASSERT_EQ(text(ids::kEntryList), "[New Entry]");
    edit([](ConnectionSheet& sheet) { press(sheet, ids::kOk); });

    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Beta", "Gamma", "Connection 4", "[New Entry]"}));
    EXPECT_EQ(entryList().currentIndex(), 3);
    EntryTable& entries = program->entries();
    EXPECT_EQ(entries.entryCount(), 4);
    EXPECT_EQ(entries.currentEntry(), 3);
    const ConnectionEntry& stored = entries.slot(3);
    // An entry stored untouched has no reset, shown as -1, while its times, counters and switches
    // are 0.
    EXPECT_EQ(stored.resetMode, -1);
    for (int d = 0; d < kWeekdays; ++d) {
        EXPECT_EQ(stored.primeStart[d], 0) << d;
        EXPECT_EQ(stored.primeEnd[d], 0) << d;
    }
    EXPECT_EQ(stored.warnEnabled, 0);
    EXPECT_EQ(stored.primeEnabled, 0);
    EXPECT_EQ(stored.launchEnabled, 0);
    EXPECT_EQ(stored.totalTime, 0);
    EXPECT_EQ(stored.totalCalls, 0);
    EXPECT_EQ(program->monitor().state().sessionTime, 0);
    // The slot after the stored one takes over as the new entry, so one more can be added.
    EXPECT_TRUE(entries.isNewEntrySlot(4));
    // In the file before any shutdown, with its count.
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "4");
    EXPECT_EQ(iniValue("CONNECT4", "Title"), "Connection 4");
    EXPECT_EQ(iniValue("CONNECT4", "ResetMode"), "-1");
    EXPECT_EQ(iniValue("CONNECT4", "PrimeSUNEnd"), "0");
    // The New Entry line is not written: its slot has no section in the file.
    EXPECT_EQ(iniValue("CONNECT5", "Title"), "<no section>");
    // The edit of a stored entry saves only the general settings.
    EXPECT_EQ(program->settingsFile().fullSaveDone(), false);
}

TEST_F(EditEntry, DeleteThenNoKeepsTheSheetAndTheEntry) {
    startThree();
    select(1);
    bool openAfterNo = false;
    edit([&](ConnectionSheet& sheet) {
        // Queued inside the step, just before the press that raises the question.
        modal.answerNextQuestion(false);
        press(sheet, ids::kSheetDelete);
        // Read before Cancel, while the sheet is still open; the result is carried out by
        // reference and checked afterwards.
        openAfterNo = sheet.isVisible();
        press(sheet, ids::kCancel);
    });
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Beta", "Gamma", "[New Entry]"}));
    EXPECT_EQ(program->entries().entryCount(), 3);
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Beta");
}

TEST_F(EditEntry, DeleteThenYesMovesTheLaterEntriesUpAndSavesThemAtOnce) {
    startThree();
    select(1);
    edit([&](ConnectionSheet& sheet) {
        modal.answerNextQuestion(true);
        press(sheet, ids::kSheetDelete);
    });
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Gamma", "[New Entry]"}));
    EXPECT_EQ(text(ids::kEntryList), "Gamma");
    EntryTable& entries = program->entries();
    EXPECT_EQ(entries.entryCount(), 2);
    // The index stays at 1, but the slot now holds Gamma, which moved up from 2.
    EXPECT_EQ(entries.currentEntry(), 1);
    // Times are kept in tenths of a second in memory and in seconds in the file: Gamma's 300
    // seconds are 3000 here.
    EXPECT_EQ(entries.slot(1).totalTime, 3000);
    EXPECT_EQ(text(ids::kCallCount), "3");
    EXPECT_TRUE(entries.isNewEntrySlot(2));
    // Saved at once: a session on Gamma now writes into CONNECT2, which holds Gamma.
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "2");
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Gamma");
    EXPECT_EQ(iniValue("CONNECT2", "TotalTime"), "300");
    // The old last section stays beyond the count.
    EXPECT_EQ(iniValue("CONNECT3", "Title"), "Gamma");

    // The same button starts and stops the session. Its 60 seconds bring Gamma from 300 to 360 in
    // CONNECT2, and Alpha's total stays as it was.
    click(ids::kStart);
    tick(60000);
    click(ids::kStart);
    EXPECT_EQ(iniValue("CONNECT2", "TotalTime"), "360");
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "100");
}

TEST_F(EditEntry, AClearedProgramKeepsTheOldOneAndATitleReachesTheList) {
    startThree();
    select(2);
    edit([](ConnectionSheet& sheet) {
        // An empty program field is not stored: the entry keeps prog3, while the title typed in
        // the same sheet is taken.
        field(sheet, kGeneralPage, ids::kLaunchProgram).clear();
        type(sheet, kGeneralPage, ids::kEntryTitle, "Gamma Night Rate");
        press(sheet, ids::kOk);
    });
    EXPECT_EQ(program->entries().slot(2).launchProgram, "prog3");
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Beta", "Gamma Night Rate", "[New Entry]"}));
    EXPECT_EQ(text(ids::kEntryList), "Gamma Night Rate");
    // OK saves the entry at once, and the general save the current entry.
    EXPECT_EQ(iniValue("CONNECT3", "Title"), "Gamma Night Rate");
    EXPECT_EQ(iniValue("CONNECT3", "LaunchProgram"), "prog3");
    // Last is the index counted from 0, so the third entry is 2 although its section is CONNECT3.
    EXPECT_EQ(iniValue("GENERAL", "Last"), "2");
}

TEST_F(EditEntry, StoredResetsReopenAsTheirText) {
    // ResetData of a daily reset is kept in tens of minutes.
    writeSettings(
        "[GENERAL]\nVersion=3.0\nNumEntries=3\nMode=1\nMinimized=0\n"
        "[CONNECT1]\nTitle=Daily\nResetMode=1\nResetData=39\n"
        "[CONNECT2]\nTitle=Weekly\nResetMode=2\nResetData=3\n"
        "[CONNECT3]\nTitle=Monthly\nResetMode=3\nResetData=15\n");
    start();
    // 39 tens of minutes are 390 minutes, which is 06:30; the weekly 3 reads as Wednesday, and the
    // monthly 15 is the day itself.
    const char* expected[] = {" 06:30", "Wednesday", "15"};
    for (int i = 0; i < 3; ++i) {
        select(i);
        QString shown;
        edit([&](ConnectionSheet& sheet) {
            shown = field(sheet, kResetsPage, ids::kResetText).text();
            press(sheet, ids::kCancel);
        });
        EXPECT_EQ(shown, expected[i]) << i;
    }
}

TEST_F(EditEntry, ASessionTimeTypedOnTheValuesPageReachesTheWindow) {
    // With SessMode=1 the left box shows the session, so the typed time can be read there.
    startThree("SessMode=1\n");
    select(0);
    edit([](ConnectionSheet& sheet) {
        type(sheet, kValuesPage, ids::kSessionValue, "0:20:00");
        type(sheet, kValuesPage, ids::kCallsValue, "17");
        type(sheet, kValuesPage, ids::kTotalTimeReset, "-01:00:00");
        press(sheet, ids::kOk);
    });
    // 20 minutes are 1200 seconds, or 12000 tenths. The total reset below keeps its sign: minus
    // one hour is -36000.
    EXPECT_EQ(program->monitor().state().sessionTime, 12000);
    EXPECT_EQ(text(ids::kLeftFigure), " 00:20:00");
    EXPECT_EQ(text(ids::kCallCount), "17");
    EXPECT_EQ(program->entries().slot(0).totalReset, -36000);
}

TEST_F(EditEntry, TheNextOpeningStartsOnThePageShownLast) {
    startThree();
    std::vector<int> openedOn;
    // Each round notes the page the sheet opened on and leaves it on another. The first opens on 0
    // and leaves 3, the second opens on 3 and leaves 0, and the opening after the loop finds 0.
    // Cancel does not stop the page from being remembered.
    for (int page : {kResetsPage, kGeneralPage}) {
        edit([&, page](ConnectionSheet& sheet) {
            openedOn.push_back(sheet.currentPage());
            sheet.showPage(page);
            press(sheet, ids::kCancel);
        });
    }
    edit([&](ConnectionSheet& sheet) {
        openedOn.push_back(sheet.currentPage());
        press(sheet, ids::kSheetHelp);
        press(sheet, ids::kCancel);
    });
    EXPECT_EQ(openedOn, (std::vector<int>{0, kResetsPage, kGeneralPage}));
    // Stops the test here if no help was asked for, since back() on an empty vector is undefined.
    ASSERT_FALSE(help.keywords.empty());
    // The keyword belongs to the General page, the one the sheet was showing when Help was
    // pressed.
    EXPECT_EQ(help.keywords.back(), "Launch Program Setup");
}

TEST_F(EditEntry, CancelChangesNothing) {
    startThree();
    select(0);
    // A copy, not a reference, so that it keeps the old values if the table changes.
    const ConnectionEntry before = program->entries().slot(0);
    const std::string file = readSettings();
    edit([](ConnectionSheet& sheet) {
        type(sheet, kValuesPage, ids::kTotalTimeValue, "9:00:00");
        type(sheet, kPrimePage, ids::kPrimeStarts[0], "01:00:00");
        press(sheet, ids::kCancel);
    });
    EXPECT_EQ(program->entries().slot(0), before);
    // Compares the whole text, so a Cancel that rewrote any part of the file differently would
    // fail too.
    EXPECT_EQ(readSettings(), file);
}

TEST_F(EditEntry, AfterEditsAddsAndDeletesTheFileHoldsWhatTheUserSees) {
    startThree();
    // Rename Alpha, add two entries, delete Beta, then the first added one.
    select(0);
    edit([](ConnectionSheet& sheet) {
        type(sheet, kGeneralPage, ids::kEntryTitle, "First");
        press(sheet, ids::kOk);
    });
    for (const char* title : {"Delta", "Epsilon"}) {
        // The New Entry line is the last one and moves down with each entry added, so its index is
        // worked out anew.
        select(entryList().count() - 1);
        edit([title](ConnectionSheet& sheet) {
            type(sheet, kGeneralPage, ids::kEntryTitle, title);
            type(sheet, kValuesPage, ids::kTotalTimeValue, "0:10:00");
            press(sheet, ids::kOk);
        });
    }
    // The order matters: deleting Beta at 1 leaves First, Gamma, Delta, Epsilon, and only then is
    // Delta at 2.
    for (int index : {1, 2}) {
        select(index);
        edit([&](ConnectionSheet& sheet) {
            modal.answerNextQuestion(true);
            press(sheet, ids::kSheetDelete);
        });
    }
    const QStringList seen{"First", "Gamma", "Epsilon", "[New Entry]"};
    ASSERT_EQ(entryLines(), seen);
    click(ids::kExit);

    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "3");
    EXPECT_EQ(iniValue("CONNECT1", "Title"), "First");
    EXPECT_EQ(iniValue("CONNECT1", "TotalTime"), "100");
    EXPECT_EQ(iniValue("CONNECT2", "Title"), "Gamma");
    EXPECT_EQ(iniValue("CONNECT2", "TotalTime"), "300");
    EXPECT_EQ(iniValue("CONNECT3", "Title"), "Epsilon");
    EXPECT_EQ(iniValue("CONNECT3", "TotalTime"), "600");
    // Beyond the count: the sections the entries left behind them.
    EXPECT_EQ(iniValue("CONNECT4", "Title"), "Epsilon");
    // The first deletion moved Epsilon from CONNECT5 to CONNECT4 and the second to CONNECT3;
    // neither removed the section it came from.
    EXPECT_EQ(iniValue("CONNECT5", "Title"), "Epsilon");

    // A new start sees the same entries.
    window.reset();
    program.reset();
    // Builds a new program and window over the same file, because the temporary directory lasts as
    // long as the test.
    start();
    EXPECT_EQ(entryLines(), seen);
}

TEST_F(EditEntry, AStartOnTheNewEntryLineStoresItFirst) {
    startThree();
    select(3);
    click(ids::kStart);
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Beta", "Gamma", "Connection 4", "[New Entry]"}));
    EXPECT_EQ(entryList().currentIndex(), 3);
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "4");
    EXPECT_EQ(iniValue("CONNECT4", "Title"), "Connection 4");
    // The call is already counted on the new entry, so it was stored before the session began.
    EXPECT_EQ(program->entries().slot(3).totalCalls, 1);
    tick(30000);
    click(ids::kStart);
    EXPECT_EQ(iniValue("CONNECT4", "TotalTime"), "30");
    EXPECT_EQ(iniValue("CONNECT4", "TotalCalls"), "1");
    // Only one new line: the next session counts into the stored entry.
    click(ids::kStart);
    tick(5000);
    click(ids::kStart);
    EXPECT_EQ(entryLines().size(), 5);
    // The second session adds its 5 seconds to the 30 of the first, in the same section.
    EXPECT_EQ(iniValue("CONNECT4", "TotalTime"), "35");
}

TEST_F(EditEntry, DetectionArmedFromTheCommandLineOnTheNewEntryLineStoresItAtTheCarrier) {
    writeSettings(settingsText("Mode=0\nMinimized=0\n", {"Alpha"}));
    // The argument counts from 1: with one stored entry, 2 is the New Entry line.
    start("2");
    ASSERT_EQ(text(ids::kStart), "Stop");
    ASSERT_EQ(text(ids::kEntryList), "[New Entry]");
    tick();
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "[New Entry]"}));
    // Until now the list was unchanged; the carrier, not the armed detection, turns the line into
    // an entry.
    probe.carrier = true;
    tick();
    EXPECT_EQ(entryLines(), (QStringList{"Alpha", "Connection 2", "[New Entry]"}));
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "2");
    tick(20000);
    // The loss of the carrier ends the session, and the 20 seconds then stand in the file.
    probe.carrier = false;
    tick();
    EXPECT_EQ(iniValue("CONNECT2", "TotalTime"), "20");
}

// Counts what a rebuilt native window goes through: hidden, its surface destroyed.
class RebuildCounter : public QObject {
public:
    explicit RebuildCounter(QWidget& widget) { widget.installEventFilter(this); }
    // Returns false for each event, so the window still handles it and is only watched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::WinIdChange) ++events;
        // This event also comes when a surface is created, so its kind is checked and only the
        // destruction is counted.
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            ++events;
        }
        return false;
    }
    int events = 0;
};

// A window on top once stepped back for the sheet, which hid and rebuilt its native window
// twice, a flicker each time: the sheet is on top itself, above the window it belongs to.
TEST_F(EditEntry, AWindowOnTopKeepsItsNativeWindowAndTheSheetStaysAboveIt) {
    startThree("StayOnTop=1\n");
    // Installed after the start, so that what the window goes through while it is first shown is
    // not counted.
    const RebuildCounter rebuilds(*window);
    const WId before = window->winId();
    const QWindow* handle = window->windowHandle();
    // These three start with values that fail the checks below, so a step that never ran cannot
    // pass.
    WId during = 0;
    bool sheetOnTop = false;
    const QWindow* sheetParent = nullptr;
    edit([&](ConnectionSheet& sheet) {
        during = window->winId();
        sheetOnTop = sheet.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        sheetParent = sheet.windowHandle()->transientParent();
        type(sheet, kGeneralPage, ids::kEntryTitle, QStringLiteral("Office"));
        press(sheet, ids::kOk);
    });
    EXPECT_EQ(rebuilds.events, 0);
    EXPECT_EQ(during, before);
    EXPECT_EQ(window->winId(), before);
    EXPECT_EQ(window->windowHandle(), handle);
    EXPECT_TRUE(sheetOnTop);
    // The sheet's native window has the main window as its transient parent, which keeps it above
    // its owner when both are on top.
    EXPECT_EQ(sheetParent, handle);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(ids::kEntryList), "Office");
}

TEST_F(EditEntry, AFullTableDeletesIntoANewEntryLine) {
    std::string file = "[GENERAL]\nVersion=3.0\nNumEntries=32\nMode=1\nMinimized=0\n";
    for (int i = 1; i <= 32; ++i) {
        file += "[CONNECT" + std::to_string(i) + "]\nTitle=E" + std::to_string(i) + "\nTotalTime=" + std::to_string(i) +
                "\n";
    }
    writeSettings(file);
    start();
    // 32 entries give 32 lines: a full table has no New Entry line.
    ASSERT_EQ(entryList().count(), 32);
    select(31);
    edit([&](ConnectionSheet& sheet) {
        modal.answerNextQuestion(true);
        press(sheet, ids::kSheetDelete);
    });
    // Again 32 lines, now made of 31 entries and the New Entry line that the deletion brought
    // back.
    ASSERT_EQ(entryList().count(), 32);
    EXPECT_EQ(entryList().itemText(30), "E31");
    EXPECT_EQ(entryList().itemText(31), "[New Entry]");
    EXPECT_EQ(text(ids::kEntryList), "[New Entry]");
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "31");

    // Completing it fills the table: no New Entry line follows.
    edit([](ConnectionSheet& sheet) { press(sheet, ids::kOk); });
    EXPECT_EQ(entryList().count(), 32);
    EXPECT_EQ(entryList().itemText(31), "Connection 32");
    EXPECT_EQ(iniValue("GENERAL", "NumEntries"), "32");
    EXPECT_EQ(iniValue("CONNECT32", "Title"), "Connection 32");
}

}  // namespace
}  // namespace lm
