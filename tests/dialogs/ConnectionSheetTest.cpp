// SPDX-License-Identifier: GPL-3.0-or-later
// The connection sheet offscreen: its pages' first display, enabling rules, checks, the prime
// copying, the reset labels, Delete and Help, answered through the scripted modal seam.
#include "dialogs/ConnectionSheet.h"

#include "engine/LimitWatch.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/words/ShellWords.h"
#include "res/CaptionRoom.h"
#include "res/ids/ControlIds.h"
#include "tests/ui/RecordingHelpViewer.h"
#include "tests/ui/ScriptedModalUi.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lm {
namespace {

// Page indexes as the sheet's tabs order them, from 0. CaptionPagesAndButtons ties them to the tab
// titles, and the keyword table of the Help test is indexed by them too, so a page that moves has
// to move in all three places.
constexpr int kGeneral = 0;
constexpr int kWarning = 1;
constexpr int kPrime = 2;
constexpr int kResets = 3;
constexpr int kValues = 4;

// A stored entry with a schedule on Monday, Tuesday and Friday and a daily reset at 06:30.
ConnectionEntry storedEntry() {
    // Times of day are in tenths of a second, so an hour is 36000. Bit d of primeDays and element
    // d of the time arrays stand for the same weekday, with Monday at 1. Fields not set here keep
    // their defaults, and some tests lean on that: the launch, the carrier delay and the limits
    // start switched off.
    ConnectionEntry e;
    e.primeEnabled = 1;
    e.primeDays = (1u << 1) | (1u << 2) | (1u << 5);
    // The seven days get different times, from 08:00 to 17:00 at index 0 up to 14:00 to 23:00 at
    // index 6. A time copied from one day to another therefore shows up in a comparison.
    for (int d = 0; d < kWeekdays; ++d) {
        e.primeStart[d] = (8 + d) * 36000;
        e.primeEnd[d] = (17 + d) * 36000;
    }
    e.resetMode = kResetDaily;
    // Counted in minutes after midnight here: 6 * 60 + 30 = 390.
    e.resetOn = 390;
    e.launchProgram = "dialer --fast";
    e.totalCalls = 4;
    return e;
}

// Holds one sheet at a time together with the doubles and the page number it works with. A test
// opens a sheet, acts on its controls by page and id, and closes it through ok() or a button. The
// values can still be read after that, because a closed sheet is hidden and not destroyed.
class EditSheet : public ::testing::Test {
protected:
    // Replaces any earlier sheet with a new one. The modal and help doubles stay the same, so what
    // they recorded for earlier sheets is still there, and tests that open sheets in a loop clear
    // the warnings themselves.
    void open(EntrySheetValues values, int page = 0) {
        lastPage = page;
        // The sheet gets the member lastPage, not the parameter: it writes the page it shows back
        // into that variable, which the page test at the end reads.
        sheet = std::make_unique<ConnectionSheet>(std::move(values), lastPage, ConnectionSheet::Services{modal, help});
        sheet->show();
    }
    // The entry sits in slot 2, which the General page shows as number 3. The last argument, the
    // session time, is zero.
    void openStored(int page = 0, std::int16_t allDaysSame = 0) {
        open(entrySheetValues(storedEntry(), 2, "Gamma", allDaysSame, 0), page);
    }
    QWidget* control(int page, int id) const { return sheet->page(page).control(id); }
    // The result is dereferenced at once, so the id has to name a line edit on that page. The same
    // holds for box() with buttons and label() with labels.
    QLineEdit& field(int page, int id) const { return *sheet->page(page).controlAs<QLineEdit>(id); }
    QAbstractButton& box(int page, int id) const { return *sheet->page(page).controlAs<QAbstractButton>(id); }
    QString label(int page, int id) const { return sheet->page(page).controlAs<QLabel>(id)->text(); }
    bool enabled(int page, int id) const { return control(page, id)->isEnabled(); }
    // Sends key presses instead of setting the text, so length limits and reactions to typing take
    // part as they do for a user. The field has to be enabled, since a disabled one ignores keys.
    void type(int page, int id, const QString& text) {
        QLineEdit& f = field(page, id);
        f.clear();
        QTest::keyClicks(&f, text);
    }
    // True if the click closed the sheet as accepted. When a page check refuses its input, the
    // sheet stays visible and this returns false, so the refusal cases compare its result with
    // what they expect.
    bool ok() {
        sheet->button(ids::kOk)->click();
        return sheet->result() == QDialog::Accepted && !sheet->isVisible();
    }

    ScriptedModalUi modal;
    RecordingHelpViewer help;
    int lastPage = 0;
    // Declared last so that it is destroyed first, while the doubles and lastPage that it was
    // given still exist.
    std::unique_ptr<ConnectionSheet> sheet;
};

// Fixes the order of the tabs that the page constants rely on, and the button texts including
// their mnemonics.
TEST_F(EditSheet, CaptionPagesAndButtons) {
    openStored();
    EXPECT_EQ(sheet->windowTitle(), "Connection Configuration");
    ASSERT_EQ(sheet->pageCount(), 5);
    const char* titles[] = {"General", "Warning", "Prime", "Resets", "Values"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sheet->tabs().tabText(i), titles[i]);
    for (auto [id, text] : {std::pair{ids::kOk, "&OK"}, std::pair{ids::kCancel, "&Cancel"},
                            std::pair{ids::kSheetDelete, "&Delete"}, std::pair{ids::kSheetHelp, "&Help"}}) {
        ASSERT_NE(sheet->button(id), nullptr) << id;
        EXPECT_EQ(sheet->button(id)->text(), text);
        EXPECT_TRUE(sheet->button(id)->isEnabled()) << id;
    }
}

TEST_F(EditSheet, DeleteIsDisabledOnTheNewEntrySlotOnly) {
    // Slot 2 is used for both the new and the stored entry, so the two number labels can be
    // compared directly: counting from 0 inside, from 1 on the page.
    open(newEntrySheetValues(2, 1));
    EXPECT_FALSE(sheet->button(ids::kSheetDelete)->isEnabled());
    EXPECT_TRUE(sheet->button(ids::kSheetHelp)->isEnabled());
    // The General page numbers the slot as a stored entry's page does.
    EXPECT_EQ(label(kGeneral, ids::kEntryNumber), "Connection Number 3");
    EXPECT_EQ(field(kGeneral, ids::kEntryTitle).text(), "Connection 3");
    openStored();
    EXPECT_TRUE(sheet->button(ids::kSheetDelete)->isEnabled());
    EXPECT_EQ(label(kGeneral, ids::kEntryNumber), "Connection Number 3");
}

TEST_F(EditSheet, EveryControlCanBeFoundByItsCaptionOrItsLabel) {
    openStored();
    for (int page = 0; page < sheet->pageCount(); ++page) {
        sheet->showPage(page);
        for (QWidget* widget : sheet->page(page).findChildren<QWidget*>()) {
            // Labels and plain containers are passed over; what remains are the controls a user
            // types into or presses, inner widgets included, since findChildren searches all
            // levels.
            if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractButton*>(widget)) continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << "page " << page << " control " << widget->objectName().toStdString();
        }
    }
    // The names carry no mnemonic ampersand. A box is named by its own caption, while the title
    // field, which has none, takes the text of its label.
    EXPECT_EQ(control(kPrime, ids::kPrimeEnable)->accessibleName(), "Enable Prime Time Monitoring");
    EXPECT_EQ(control(kPrime, ids::kAllDaysSame)->accessibleName(), "All Days Have The Same Times");
    EXPECT_EQ(control(kGeneral, ids::kEntryTitle)->accessibleName(), "Title");
}

// The two boxes work independently: switching the launch on leaves the delay fields disabled, and
// each box governs just its own pair of controls.
TEST_F(EditSheet, GeneralPageFollowsItsTwoBoxes) {
    openStored();
    EXPECT_FALSE(enabled(kGeneral, ids::kCarrierDelaySecs));
    EXPECT_FALSE(enabled(kGeneral, ids::kCarrierDelayUnit));
    EXPECT_FALSE(enabled(kGeneral, ids::kLaunchProgram));
    EXPECT_FALSE(enabled(kGeneral, ids::kLaunchBrowse));
    box(kGeneral, ids::kLaunchEnable).click();
    EXPECT_TRUE(enabled(kGeneral, ids::kLaunchProgram));
    EXPECT_TRUE(enabled(kGeneral, ids::kLaunchBrowse));
    EXPECT_FALSE(enabled(kGeneral, ids::kCarrierDelaySecs));
    box(kGeneral, ids::kCarrierDelay).click();
    EXPECT_TRUE(enabled(kGeneral, ids::kCarrierDelaySecs));
    EXPECT_TRUE(enabled(kGeneral, ids::kCarrierDelayUnit));
    // Typed while the box is checked, because the field takes no keys once it is disabled. The
    // next click switches the delay off again with the 12 still in place.
    type(kGeneral, ids::kCarrierDelaySecs, "12");
    box(kGeneral, ids::kCarrierDelay).click();
    EXPECT_FALSE(enabled(kGeneral, ids::kCarrierDelaySecs));
    ASSERT_TRUE(ok());
    // A disabled length is still stored.
    EXPECT_EQ(sheet->values().entry.carrierDelaySeconds, 12);
    EXPECT_EQ(sheet->values().entry.carrierDelayOn, 0);
    EXPECT_EQ(sheet->values().entry.launchEnabled, 1);
}

// Each path is chosen through the scripted file dialog, and the resulting command line is then
// split again. Comparing text alone would not show that the quoting and the splitter agree.
TEST_F(EditSheet, BrowseOffersProgramsAndQuotesAPathThatWouldBeSplit) {
    const struct {
        const char* chosen;
        const char* commandLine;
    } cases[] = {
        {"/usr/bin/minicom", "/usr/bin/minicom"},
        {"/opt/My Dialer/dial", "\"/opt/My Dialer/dial\""},
        {"/opt/dial,fast", "\"/opt/dial,fast\""},
        {"/home/o'neil/dial", "\"/home/o'neil/dial\""},
        {"/tmp/say \"hi\"", "\"/tmp/say \\\"hi\\\"\""},
        {"/tmp/back\\slash $HOME", "\"/tmp/back\\\\slash \\$HOME\""},
        {"/opt/$dial", "/opt/$dial"},
    };
    for (const auto& c : cases) {
        // A new sheet for each path, so the field starts out with the stored program and its
        // argument, not with the path chosen before.
        openStored();
        box(kGeneral, ids::kLaunchEnable).click();
        modal.answerNextFile(QString::fromUtf8(c.chosen));
        box(kGeneral, ids::kLaunchBrowse).click();
        // The arguments that were there are replaced too.
        const QString line = field(kGeneral, ids::kLaunchProgram).text();
        EXPECT_EQ(line, c.commandLine);
        // The launch reads the whole path as its program, with no show option.
        const std::string text = line.toStdString();
        EXPECT_EQ(splitShellWords(text), (std::vector<std::string>{c.chosen})) << text;
        EXPECT_EQ(findUnquoted(text, ','), std::string::npos) << text;
    }
    ASSERT_FALSE(modal.fileRequests.empty());
    // The requests of all the sheets above have piled up in the one modal double; the last one
    // stands for the rest.
    const OpenFileRequest& request = modal.fileRequests.back();
    EXPECT_EQ(request.caption, "Program To Launch");
    ASSERT_EQ(request.nameFilters.size(), 2);
    EXPECT_EQ(request.executableFilter, request.nameFilters[0]);
    EXPECT_EQ(request.nameFilters[1], "All Files (*)");
    EXPECT_FALSE(request.nameFilters.join(' ').contains("EXE"));

    // Cancel changes nothing.
    box(kGeneral, ids::kLaunchBrowse).click();
    EXPECT_EQ(field(kGeneral, ids::kLaunchProgram).text(), "/opt/$dial");
}

TEST_F(EditSheet, WarningFieldsFollowTheirBoxAndTakeTenCharacters) {
    openStored(kWarning);
    const int fields[] = {ids::kWarnTotal, ids::kWarnPrime, ids::kWarnToday, ids::kWarnSession};
    for (int id : {ids::kWarnTotal, ids::kWarnTotalLabel, ids::kWarnSession, ids::kWarnSessionLabel}) {
        EXPECT_FALSE(enabled(kWarning, id)) << id;
    }
    box(kWarning, ids::kWarnEnable).click();
    for (int id : fields) EXPECT_TRUE(enabled(kWarning, id)) << id;
    // The eleventh character is not taken, so no threshold of 11 characters is ever stored.
    type(kWarning, ids::kWarnToday, "1000:00:00x");
    EXPECT_EQ(field(kWarning, ids::kWarnToday).text(), "1000:00:00");
    // A threshold may be negative: minus half an hour is stored as -18000.
    type(kWarning, ids::kWarnSession, "-00:30:00");
    ASSERT_TRUE(ok());
    EXPECT_TRUE(modal.warnings.empty());
    EXPECT_EQ(sheet->values().entry.warnToday, 36000000);
    EXPECT_EQ(sheet->values().entry.warnSession, -18000);
    EXPECT_EQ(sheet->values().entry.warnEnabled, 1);
}

// The rows of the limits: thresholds, the hang-up and the unit warning on the Warning page, the
// hang-up command on the General page; the thresholds are stored in order, once each.
TEST_F(EditSheet, TheLimitRowsCarryTheirKeys) {
    ConnectionEntry entry = storedEntry();
    // A round-up other than zero is what enables the unit warning field, even while the limits are
    // switched off.
    entry.roundUpSeconds = 60;
    open(entrySheetValues(entry, 0, "Alpha", 1, 0), kWarning);
    for (int id : {ids::kWarnPercents, ids::kHangupNever, ids::kHangupAtAny}) EXPECT_FALSE(enabled(kWarning, id)) << id;
    EXPECT_TRUE(enabled(kWarning, ids::kUnitWarnSecs)) << "the unit warning belongs to the round-up, not the limits";
    EXPECT_TRUE(box(kWarning, ids::kHangupNever).isChecked());
    box(kWarning, ids::kWarnEnable).click();
    for (int id : {ids::kWarnPercents, ids::kHangupNever, ids::kHangupAtAny}) EXPECT_TRUE(enabled(kWarning, id)) << id;
    // Out of order, with a duplicate and stray spaces, to show that the list is accepted like this
    // and comes out as 80,90.
    type(kWarning, ids::kWarnPercents, " 90, 80,80");
    box(kWarning, ids::kHangupAtAny).click();
    type(kWarning, ids::kUnitWarnSecs, "10");
    ASSERT_TRUE(sheet->showPage(kGeneral));
    // The launch box is left alone here: the hang-up command can be typed without it.
    type(kGeneral, ids::kHangupProgram, "/usr/bin/poff \"my provider\"");
    ASSERT_TRUE(ok());
    EXPECT_TRUE(modal.warnings.empty());

    ConnectionEntry stored = entry;
    Options options;
    Tenths session = 0;
    FakeLocalClock clock;
    // Runs the values through the real storing step, as the ordering and the removal of duplicates
    // are checked on the stored entry. Options and session have to be supplied because the call
    // writes to more than the entry.
    storeEntrySheet(sheet->values(), stored, options, session, clock.now(), clock);
    EXPECT_EQ(warnPercentsText(stored.warnPercents), "80,90");
    EXPECT_EQ(stored.hangupAtLimit, kHangupAtAnyLimit);
    EXPECT_EQ(stored.unitWarnSeconds, 10);
    EXPECT_EQ(stored.hangupProgram, "/usr/bin/poff \"my provider\"");

    // Opens a second sheet on the stored result, so the fields are checked in both directions,
    // from page to entry and back.
    open(entrySheetValues(stored, 0, "Alpha", 1, 0), kWarning);
    EXPECT_EQ(field(kWarning, ids::kWarnPercents).text(), "80,90");
    EXPECT_TRUE(box(kWarning, ids::kHangupAtAny).isChecked());
    EXPECT_EQ(field(kWarning, ids::kUnitWarnSecs).text(), "10");
}

// Tries the edges of both ranges. Percentages run from 1 to 99, and an empty list is allowed. The
// unit warning has to be shorter than the round-up: with 60 seconds, 59 passes and 60 does not,
// while 0 is accepted.
TEST_F(EditSheet, TheLimitRowsCheckWhatTheyTake) {
    const struct {
        int id;
        const char* text;
        std::int16_t roundUp;
        bool accepted;
    } cases[] = {
        {ids::kWarnPercents, "", 0, true},      {ids::kWarnPercents, "1,99", 0, true},
        {ids::kWarnPercents, "80,x", 0, false}, {ids::kWarnPercents, "0", 0, false},
        {ids::kWarnPercents, "100", 0, false},  {ids::kWarnPercents, "80;90", 0, false},
        {ids::kUnitWarnSecs, "59", 60, true},   {ids::kUnitWarnSecs, "60", 60, false},
        {ids::kUnitWarnSecs, "-1", 60, false},  {ids::kUnitWarnSecs, "0", 60, true},
    };
    for (const auto& c : cases) {
        ConnectionEntry entry = storedEntry();
        // The percentage field is enabled only with the limits on; without this the keys would be
        // lost and the bad rows would pass as empty.
        entry.warnEnabled = 1;
        entry.roundUpSeconds = c.roundUp;
        open(entrySheetValues(entry, 0, "Alpha", 1, 0), kWarning);
        // The modal double outlives the sheets of the loop, so warnings from the row before would
        // spoil the count.
        modal.warnings.clear();
        type(kWarning, c.id, QString::fromUtf8(c.text));
        EXPECT_EQ(ok(), c.accepted) << c.id << ' ' << c.text;
        ASSERT_EQ(modal.warnings.size(), c.accepted ? 0u : 1u) << c.id << ' ' << c.text;
        if (c.accepted) continue;
        // The refused text is fully selected, so the next key the user presses replaces it.
        EXPECT_EQ(field(kWarning, c.id).selectedText(), QString::fromUtf8(c.text)) << "the field is chosen again";
        if (c.id == ids::kUnitWarnSecs) {
            EXPECT_EQ(modal.warnings[0].text, "\u201CWarn Before Each Unit:\u201D takes a whole number from 0 to 59.");
        } else {
            EXPECT_EQ(modal.warnings[0].text,
                      "\u201C"
                      "Early Warnings At:\u201D takes whole numbers from 1 to 99, separated by commas.");
        }
    }
}

// Without a round-up there are no billed units; the field follows the Values page each time
// the Warning page is shown.
TEST_F(EditSheet, TheUnitWarningFollowsTheRoundUp) {
    openStored(kWarning);
    EXPECT_FALSE(enabled(kWarning, ids::kUnitWarnSecs));
    ASSERT_TRUE(sheet->showPage(kValues));
    // Nothing has been stored at this point; the Warning page goes by what is typed on the Values
    // page, not by the entry the sheet was opened with.
    type(kValues, ids::kRoundupSecs, "30");
    ASSERT_TRUE(sheet->showPage(kWarning));
    EXPECT_TRUE(enabled(kWarning, ids::kUnitWarnSecs));
}

// A day's time fields need two things: the prime box and the day's own box. Switching the prime
// box off and on again must bring back the earlier pattern, not enable all seven days.
TEST_F(EditSheet, PrimeControlsFollowThePrimeBoxAndTheirDay) {
    openStored(kPrime);
    // Monday, Tuesday and Friday are checked.
    const auto dayEnabled = [&](int d) {
        return enabled(kPrime, ids::kPrimeStarts[d]) && enabled(kPrime, ids::kPrimeEnds[d]);
    };
    for (int d : {1, 2, 5}) EXPECT_TRUE(dayEnabled(d)) << d;
    for (int d : {0, 3, 4, 6}) EXPECT_FALSE(enabled(kPrime, ids::kPrimeStarts[d])) << d;

    box(kPrime, ids::kPrimeEnable).click();
    for (int d = 0; d < kWeekdays; ++d) {
        EXPECT_FALSE(enabled(kPrime, ids::kPrimeDayBoxes[d])) << d;
        EXPECT_FALSE(enabled(kPrime, ids::kPrimeStarts[d])) << d;
        EXPECT_FALSE(enabled(kPrime, ids::kPrimeEnds[d])) << d;
    }
    EXPECT_FALSE(enabled(kPrime, ids::kAllDaysSame));
    EXPECT_FALSE(enabled(kPrime, ids::kAllDaysSameLabel));

    box(kPrime, ids::kPrimeEnable).click();
    for (int d = 0; d < kWeekdays; ++d) EXPECT_TRUE(enabled(kPrime, ids::kPrimeDayBoxes[d])) << d;
    EXPECT_TRUE(enabled(kPrime, ids::kAllDaysSameLabel));
    for (int d : {0, 3, 4, 6}) EXPECT_FALSE(dayEnabled(d)) << d;

    // Unchecking Tuesday disables its fields; its times are still stored, its bit is not.
    type(kPrime, ids::kPrimeEnds[2], "19:30:00");
    box(kPrime, ids::kPrimeDayBoxes[2]).click();
    EXPECT_FALSE(dayEnabled(2));
    ASSERT_TRUE(ok());
    // Bit 2 is gone and bits 1 and 5 remain. The time typed before the day was unchecked is kept:
    // 19.5 * 36000 = 702000.
    EXPECT_EQ(sheet->values().entry.primeDays, (1u << 1) | (1u << 5));
    EXPECT_EQ(sheet->values().entry.primeEnd[2], 702000);
}

// Copying is set off by typing, not by opening the page. It reaches the checked days alone and
// stays within its column, so a start time leaves the end times as they were.
TEST_F(EditSheet, AllDaysTheSameCopiesATypedTimeIntoTheOtherCheckedDays) {
    openStored(kPrime, 1);
    // Opening the page copied nothing: every day keeps its own times.
    for (int d = 0; d < kWeekdays; ++d) {
        EXPECT_EQ(field(kPrime, ids::kPrimeStarts[d]).text().toStdString(), formatDuration((8 + d) * 36000)) << d;
        EXPECT_EQ(field(kPrime, ids::kPrimeEnds[d]).text().toStdString(), formatDuration((17 + d) * 36000)) << d;
    }
    type(kPrime, ids::kPrimeStarts[1], "07:15:00");
    // The copies match the typed text exactly, without the leading space that formatted times
    // show.
    for (int d : {1, 2, 5}) EXPECT_EQ(field(kPrime, ids::kPrimeStarts[d]).text(), "07:15:00") << d;
    for (int d : {0, 3, 4, 6}) {
        EXPECT_EQ(field(kPrime, ids::kPrimeStarts[d]).text().toStdString(), formatDuration((8 + d) * 36000)) << d;
    }
    for (int d = 0; d < kWeekdays; ++d) {
        EXPECT_EQ(field(kPrime, ids::kPrimeEnds[d]).text().toStdString(), formatDuration((17 + d) * 36000)) << d;
    }

    // Turned off, a typed time stays on its own day.
    box(kPrime, ids::kAllDaysSame).click();
    type(kPrime, ids::kPrimeEnds[5], "20:00:00");
    // Friday's new end time did not reach Monday, which still has its 17 + 1 = 18 o'clock.
    EXPECT_EQ(field(kPrime, ids::kPrimeEnds[1]).text().toStdString(), formatDuration(18 * 36000));
    ASSERT_TRUE(ok());
    EXPECT_EQ(sheet->values().allDaysSame, 0);
    // Tuesday keeps the copy it got while the option was on: 7.25 * 36000 = 261000. Turning the
    // option off does not undo earlier copies.
    EXPECT_EQ(sheet->values().entry.primeStart[2], 261000);
}

// One sheet goes through all the rows, so their order matters: the row without a radio button has
// to come first, as no click in this test returns the group to having none selected.
TEST_F(EditSheet, ResetLabelsFollowTheMode) {
    const struct {
        int radio;  // -1: the New Entry slot, with no button selected
        const char* above;
        const char* below;
        bool fieldEnabled;
    } cases[] = {
        {-1, "R&eset On What", "Day Of The Month", false},
        {ids::kNoResetRadio, "", "", false},
        {ids::kDailyResetRadio, "R&eset At", "O'Clock", true},
        {ids::kWeeklyResetRadio, "R&eset On What", "Day Of The Week", true},
        {ids::kMonthlyResetRadio, "R&eset On What", "Day Of The Month", true},
    };
    open(newEntrySheetValues(1, 1), kResets);
    for (const auto& c : cases) {
        if (c.radio >= 0) box(kResets, c.radio).click();
        EXPECT_EQ(label(kResets, ids::kResetTextAbove), c.above) << c.radio;
        EXPECT_EQ(label(kResets, ids::kResetTextBelow), c.below) << c.radio;
        EXPECT_EQ(enabled(kResets, ids::kResetText), c.fieldEnabled) << c.radio;
        // The description joins the captions above and below the field, so both reach a user who
        // cannot see them. Trimming covers the mode without a reset, where two empty captions
        // would otherwise leave a lone space.
        EXPECT_EQ(control(kResets, ids::kResetText)->accessibleDescription(),
                  (shownCaption(c.above) + ' ' + QString::fromUtf8(c.below)).trimmed())
            << c.radio;
        if (*c.above != '\0') {
            EXPECT_EQ(control(kResets, ids::kResetTextAbove)->accessibleName(), shownCaption(c.above));
        }
    }
    // The text stays when the mode changes.
    type(kResets, ids::kResetText, "06:30");
    box(kResets, ids::kWeeklyResetRadio).click();
    EXPECT_EQ(field(kResets, ids::kResetText).text(), "06:30");
    ASSERT_TRUE(ok());
    EXPECT_EQ(sheet->values().entry.resetMode, kResetWeekly);
    EXPECT_EQ(sheet->values().resetText, "06:30");
}

// A day of the month is read in 16 bits: "99999" would wrap to -31073, a day every day reaches.
TEST_F(EditSheet, AMonthlyResetTakesADayFrom1To31) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"1", true},   {"31", true},     {" 15 ", true}, {"0", false},
                 {"32", false}, {"99999", false}, {"-5", false},  {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        openStored(kResets);
        modal.warnings.clear();
        box(kResets, ids::kMonthlyResetRadio).click();
        type(kResets, ids::kResetText, QString::fromUtf8(c.text));
        EXPECT_EQ(ok(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(modal.warnings.empty());
            EXPECT_EQ(sheet->values().resetText, c.text);
            continue;
        }
        ASSERT_EQ(modal.warnings.size(), 1u);
        EXPECT_TRUE(modal.warnings[0].text.contains("from 1 to 31")) << modal.warnings[0].text.toStdString();
        EXPECT_EQ(field(kResets, ids::kResetText).selectedText(), c.text) << "the field is given back to be corrected";
    }
    // The other modes read their own texts.
    openStored(kResets);
    box(kResets, ids::kWeeklyResetRadio).click();
    type(kResets, ids::kResetText, "Friday");
    EXPECT_TRUE(ok());
}

// Having no button selected is a state of its own, stored as -1. It must not turn into one of the
// four modes merely because the sheet was opened and accepted.
TEST_F(EditSheet, ANewEntryStoredUnchangedSelectsNoReset) {
    open(newEntrySheetValues(1, 1), kResets);
    for (int id : {ids::kNoResetRadio, ids::kDailyResetRadio, ids::kWeeklyResetRadio, ids::kMonthlyResetRadio}) {
        EXPECT_FALSE(box(kResets, id).isChecked()) << id;
    }
    ASSERT_TRUE(ok());
    EXPECT_EQ(sheet->values().entry.resetMode, -1);
}

// The New Entry slot shows its thresholds and counters empty, its prime times as midnight, and
// stores them all as zero.
TEST_F(EditSheet, TheNewEntrySlotShowsItsTimesEmpty) {
    open(newEntrySheetValues(1, 1), kWarning);
    for (int id : {ids::kWarnTotal, ids::kWarnPrime, ids::kWarnToday, ids::kWarnSession}) {
        EXPECT_EQ(field(kWarning, id).text(), "") << id;
    }
    ASSERT_TRUE(sheet->showPage(kPrime));
    for (int d = 0; d < kWeekdays; ++d) {
        // The leading space is part of the format: times that are not negative begin with it.
        EXPECT_EQ(field(kPrime, ids::kPrimeStarts[d]).text(), " 00:00:00") << d;
        EXPECT_EQ(field(kPrime, ids::kPrimeEnds[d]).text(), " 00:00:00") << d;
    }
    ASSERT_TRUE(sheet->showPage(kValues));
    for (int id : {ids::kTotalTimeValue, ids::kTotalTimeReset, ids::kPrimeValue, ids::kPrimeValueReset,
                   ids::kTodayValue, ids::kTodayValueReset, ids::kSessionValue, ids::kSessionValueReset}) {
        EXPECT_EQ(field(kValues, id).text(), "") << id;
    }
    // The call count is a plain number and not a time, so it shows its zero.
    EXPECT_EQ(field(kValues, ids::kCallsValue).text(), "0");
    ASSERT_TRUE(ok());
    EXPECT_EQ(sheet->values().entry.warnTotal, 0);
    EXPECT_EQ(sheet->values().entry.primeEnd[3], 0);
    EXPECT_EQ(sheet->values().sessionTime, 0);
}

// A stored entry's times as the pages show them; the session time is the program's.
TEST_F(EditSheet, AStoredEntryShowsItsTimesToTheSecond) {
    ConnectionEntry entry = storedEntry();
    entry.totalTime = 37234;    // 1:02:03.4
    entry.todayReset = -36000;  // an hour below zero
    entry.warnPrime = 5;        // half a second: rounded up
    open(entrySheetValues(entry, 0, "Alpha", 1, 4560), kValues);
    EXPECT_EQ(field(kValues, ids::kTotalTimeValue).text(), " 01:02:03");
    EXPECT_EQ(field(kValues, ids::kTodayValueReset).text(), "- 01:00:00");
    EXPECT_EQ(field(kValues, ids::kSessionValue).text(), " 00:07:36");
    ASSERT_TRUE(sheet->showPage(kWarning));
    EXPECT_EQ(field(kWarning, ids::kWarnPrime).text(), " 00:00:01");
}

// These fields hold signed 16-bit numbers. The call count and the round-up accept -32768, but the
// reset value for calls stops one short of it at -32767. The last row has a letter O in place of a
// zero, so it is not a number at all.
TEST_F(EditSheet, ValuesPageChecksItsIntegers) {
    const struct {
        int id;
        const char* text;
        bool accepted;
    } cases[] = {
        {ids::kCallsValue, "32767", true},       {ids::kCallsValue, "32768", false},
        {ids::kCallsValue, "-1", true},          {ids::kCallsValue, "-32768", true},
        {ids::kCallsValue, "-32769", false},     {ids::kCallsValue, "0", true},
        {ids::kCallsValueReset, "-32767", true}, {ids::kCallsValueReset, "-32768", false},
        {ids::kCallsValueReset, "32767", true},  {ids::kRoundupSecs, "-32768", true},
        {ids::kRoundupSecs, "32768", false},     {ids::kRoundupSecs, "1O", false},
    };
    for (const auto& c : cases) {
        openStored(kValues);
        modal.warnings.clear();
        type(kValues, c.id, QString::fromUtf8(c.text));
        EXPECT_EQ(ok(), c.accepted) << c.id << ' ' << c.text;
        EXPECT_EQ(modal.warnings.size(), c.accepted ? 0u : 1u) << c.id << ' ' << c.text;
    }
}

// A reset to a negative CallsReset, or calls counted down from a positive one, leave the call
// count below zero: the page that shows it must let the sheet close.
TEST_F(EditSheet, ACallCountBelowZeroAsTheProgramLeavesItPassesTheValuesPage) {
    ConnectionEntry entry = storedEntry();
    entry.callsReset = -3;
    entry.totalCalls = -3;
    open(entrySheetValues(entry, 0, "Alpha", 1, 0), kValues);
    EXPECT_EQ(field(kValues, ids::kCallsValue).text(), "-3");
    EXPECT_TRUE(ok());
    EXPECT_TRUE(modal.warnings.empty());
    EXPECT_EQ(sheet->values().entry.totalCalls, -3);
}

// The page displays such a value with a space after the sign, but typing it without one is
// understood as well.
TEST_F(EditSheet, ANegativeResetValueIsTypedWithAMinusSign) {
    openStored(kValues);
    type(kValues, ids::kTodayValueReset, "-01:00:00");
    ASSERT_TRUE(ok());
    EXPECT_EQ(sheet->values().entry.todayReset, -36000);
}

// The scripted answer false stands for No. Both the open sheet and the unset request matter, since
// a caller could act on either.
TEST_F(EditSheet, DeleteThenNoChangesNothing) {
    openStored();
    modal.answerNextQuestion(false);
    sheet->button(ids::kSheetDelete)->click();
    ASSERT_EQ(modal.questions.size(), 1u);
    EXPECT_EQ(modal.questions[0].caption, "DELETE ENTRY");
    EXPECT_EQ(modal.questions[0].text, "Are You SURE You Want To Delete This Entry");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->deleteRequested());
}

TEST_F(EditSheet, DeleteThenYesClosesTheSheetAsADeletion) {
    openStored();
    modal.answerNextQuestion(true);
    sheet->button(ids::kSheetDelete)->click();
    EXPECT_FALSE(sheet->isVisible());
    // The same result as OK gives, so a caller has to ask deleteRequested() before storing
    // anything; the result alone does not tell a deletion from an edit.
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(sheet->deleteRequested());
}

// Delete passes through the same page check as OK. If the request outlived a refused close, the OK
// that follows would delete the entry the user had just corrected.
TEST_F(EditSheet, AYesOnAPageThatFailsItsCheckLeavesNoDeletionArmed) {
    openStored(kValues);
    // Above 32767, so the Values page refuses it even though the question was answered with Yes.
    type(kValues, ids::kCallsValue, "40000");
    modal.answerNextQuestion(true);
    sheet->button(ids::kSheetDelete)->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(modal.warnings.size(), 1u);
    EXPECT_FALSE(sheet->deleteRequested());
    // Corrected, OK stores the entry and deletes nothing.
    type(kValues, ids::kCallsValue, "40");
    ASSERT_TRUE(ok());
    EXPECT_FALSE(sheet->deleteRequested());
    EXPECT_EQ(sheet->values().entry.totalCalls, 40);
}

TEST_F(EditSheet, EachPageNamesItselfForTheNextOpeningAndForHelp) {
    // Indexed by page number, so the order here is that of the page constants.
    const char* keywords[] = {
        "Launch Program Setup", "Warning Setup", "Prime Time Setup", "Reset Configuration", "Elapsed Time Totals"};
    openStored(kResets);
    EXPECT_EQ(sheet->currentPage(), kResets);
    // The sheet opens on the resets page, which comes last here, so each step is a real change of
    // page.
    for (int page : {kValues, kGeneral, kPrime, kWarning, kResets}) {
        ASSERT_TRUE(sheet->showPage(page));
        EXPECT_EQ(lastPage, page);
        sheet->button(ids::kSheetHelp)->click();
        EXPECT_EQ(help.keywords.back(), keywords[page]);
    }
    // While the viewer opens its page, Help shows no box; the box below comes from the failure
    // alone.
    EXPECT_TRUE(modal.informationBoxes.empty());

    // A page that cannot be shown: the user is told where it is, and the sheet stays open.
    help.opens = false;
    help.page = "/opt/lm/linkmeter.html";
    sheet->button(ids::kSheetHelp)->click();
    ASSERT_EQ(modal.informationBoxes.size(), 1u);
    EXPECT_TRUE(modal.informationBoxes[0].text.contains("/opt/lm/linkmeter.html"));
    EXPECT_TRUE(sheet->isVisible());

    sheet->showPage(kPrime);
    // The page is remembered even when the sheet is cancelled, because it is written as pages are
    // shown and not when the values are accepted.
    sheet->button(ids::kCancel)->click();
    EXPECT_EQ(lastPage, kPrime);
    // Hands the remembered number to a new sheet, as a program would on the next opening.
    open(entrySheetValues(storedEntry(), 0, "A", 0, 0), lastPage);
    EXPECT_EQ(sheet->currentPage(), kPrime);
}

}  // namespace
}  // namespace lm
