/*
 * Connects the connection sheet's pages to one shared EntrySheetValues. Tables of rows pair
 * controls with members and name the boxes a control depends on. CEditPage loads its table at the
 * first display and stores it on leaving, so firstDisplay has to come before leave, which would
 * otherwise store controls never filled. The derived pages add what a table cannot express: a file
 * chooser, times copied between days, and labels that follow the reset mode.
 */
#include "CEditPages.h"

#include "ControlIds.h"
#include "ModalUi.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace lm {

namespace {

using Row = Binding<EntrySheetValues>;
using V = EntrySheetValues;

constexpr int kTimeLength = 10;
// The signed 16-bit range, which the carrier delay and round-up rows allow in full.
constexpr int kIntMin = -32768;
constexpr int kIntMax = 32767;

const QString kProgramFilter = QStringLiteral("Program Files (*)");

// A chosen path is one word of the launch's command line: a path the launch would split at a
// blank, read a show option from after a ',', or read quotes or escapes in is put in double
// quotes, with the characters that stay special there escaped.
QString commandLineFor(const QString& path) {
    static const QString kSpecial = QStringLiteral(" \t,'\"\\");
    // A path without such characters, or an empty one, is returned as it is; /opt/my app has a
    // blank and becomes "/opt/my app" in double quotes.
    if (std::none_of(path.begin(), path.end(), [](QChar c) { return kSpecial.contains(c); })) return path;
    QString quoted = QStringLiteral("\"");
    // A dollar sign or backtick does not cause quoting by itself, but is escaped once something
    // else does: /a b$c becomes "/a b\$c".
    for (QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The bindControl rows carry no value; they make a label or button follow the same box as the
// field it belongs to.
std::vector<Row> generalRows() {
    return {
        bindText<V>(ids::kEntryTitle, &V::title, 0),
        bindFlag<V>(ids::kCarrierDelay, &V::cDelay),
        bindInteger<V>(ids::kCarrierDelaySecs, &V::cDelaySecs, kIntMin, kIntMax, {ids::kCarrierDelay}),
        bindControl<V>(ids::kCarrierDelayUnit, {ids::kCarrierDelay}),
        bindFlag<V>(ids::kLaunchEnable, &V::launchEnable),
        bindText<V>(ids::kLaunchProgram, &V::launchProgram, 0, {ids::kLaunchEnable}),
        bindControl<V>(ids::kLaunchBrowse, {ids::kLaunchEnable}),
    };
}

std::vector<Row> warningRows() {
    const std::vector<int> on{ids::kWarnEnable};
    return {
        bindFlag<V>(ids::kWarnEnable, &V::warnEnable),
        bindControl<V>(ids::kWarnTotalLabel, on),
        bindText<V>(ids::kWarnTotal, &V::warnTtlData, kTimeLength, on),
        bindControl<V>(ids::kWarnPrimeLabel, on),
        bindText<V>(ids::kWarnPrime, &V::warnPrimeData, kTimeLength, on),
        bindControl<V>(ids::kWarnTodayLabel, on),
        bindText<V>(ids::kWarnToday, &V::warnTodayData, kTimeLength, on),
        bindControl<V>(ids::kWarnSessionLabel, on),
        bindText<V>(ids::kWarnSession, &V::warnSessData, kTimeLength, on),
    };
}

// The main box governs the whole page, and a day's two times depend on that day's box as well. Day
// 2, for example, uses bit 2 of primeDays and element 2 of both time arrays.
std::vector<Row> primeRows() {
    const std::vector<int> on{ids::kPrimeEnable};
    std::vector<Row> rows{
        bindFlag<V>(ids::kPrimeEnable, &V::primeEnable),
        bindFlag<V>(ids::kAllDaysSame, &V::allDaysSame, on),
        bindControl<V>(ids::kAllDaysSameLabel, on),
    };
    for (int d = 0; d < kWeekdays; ++d) {
        const std::size_t day = static_cast<std::size_t>(d);
        const int box = ids::kPrimeDayBoxes[day];
        rows.push_back(bindBit<V>(box, &V::primeDays, d, on));
        // A pointer to member cannot name one element of an array, so the row gets a function that
        // returns it. The day is captured by value because the function is used after the loop.
        rows.push_back(bindText<V>(ids::kPrimeStarts[day], [day](V& v) -> std::string& { return v.primeStart[day]; },
                                   kTimeLength, {ids::kPrimeEnable, box}));
        rows.push_back(bindText<V>(ids::kPrimeEnds[day], [day](V& v) -> std::string& { return v.primeEnd[day]; },
                                   kTimeLength, {ids::kPrimeEnable, box}));
    }
    return rows;
}

// The text row has no rule here, because its field depends on which radio button is chosen and not
// on a box; applyMode enables it.
std::vector<Row> resetRows() {
    return {
        bindRadio<V>(ids::kNoResetRadio, &V::resetMode),
        bindText<V>(ids::kResetText, &V::resetText, kTimeLength),
    };
}

// The call count runs from 0 to 32767, while its reset value may be negative, down to -32767.
std::vector<Row> valueRows() {
    return {
        bindText<V>(ids::kTotalTimeValue, &V::totalTime, kTimeLength),
        bindText<V>(ids::kTotalTimeReset, &V::totalReset, kTimeLength),
        bindText<V>(ids::kPrimeValue, &V::primeData, kTimeLength),
        bindText<V>(ids::kPrimeValueReset, &V::primeReset, kTimeLength),
        bindText<V>(ids::kTodayValue, &V::todayTime, kTimeLength),
        bindText<V>(ids::kTodayValueReset, &V::todayReset, kTimeLength),
        bindText<V>(ids::kSessionValue, &V::sessionTime, kTimeLength),
        bindText<V>(ids::kSessionValueReset, &V::sessReset, kTimeLength),
        bindInteger<V>(ids::kCallsValue, &V::totalCalls, 0, kIntMax),
        bindInteger<V>(ids::kCallsValueReset, &V::callsReset, -kIntMax, kIntMax),
        bindInteger<V>(ids::kRoundupSecs, &V::roundupSec, kIntMin, kIntMax),
    };
}

}  // namespace

CEditPage::CEditPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal, std::vector<Row> rows)
    : binding_(page, std::move(rows)), values_(values), modal_(modal) {}

void CEditPage::firstDisplay() { binding_.load(values_); }

// The result goes back to the sheet as the outcome of the leave step; false means the page did not
// pass its check.
bool CEditPage::leave() { return binding_.store(values_, modal_); }

// --- General -------------------------------------------------------------------------------

CEditPg1::CEditPg1(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : CEditPage(page, values, modal, generalRows()) {
    QObject::connect(page.controlAs<QPushButton>(ids::kLaunchBrowse), &QPushButton::clicked, &page,
                     [this] { OnBrowse(); });
}

void CEditPg1::firstDisplay() {
    CEditPage::firstDisplay();
    // The number is shown but not edited, so it has no row in the table and is filled in here;
    // entry 3 reads "Connection Number 3". A template without the label is accepted.
    if (auto* number = page().controlAs<QLabel>(ids::kEntryNumber)) {
        number->setText(QStringLiteral("Connection Number %1").arg(values_.entryNumber));
        number->setAccessibleName(number->text());
    }
}

// Only the field changes here. The shared values receive the new command line when the page is
// left and its rows are stored, so a cancelled chooser changes nothing.
void CEditPg1::OnBrowse() {
    OpenFileRequest request;
    request.caption = QStringLiteral("Program To Launch");
    request.nameFilters = {kProgramFilter, QStringLiteral("All Files (*)")};
    // The same constant serves in both places, so the filter named here is sure to be one of
    // nameFilters.
    request.executableFilter = kProgramFilter;
    const std::optional<QString> chosen = modal_.chooseOpenFile(request);
    if (!chosen) return;
    // The whole command line is replaced, arguments and all.
    page().controlAs<QLineEdit>(ids::kLaunchProgram)->setText(commandLineFor(*chosen));
}

// --- Warning -------------------------------------------------------------------------------

CEditPg2::CEditPg2(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : CEditPage(page, values, modal, warningRows()) {}

// --- Prime ---------------------------------------------------------------------------------

CEditPg3::CEditPg3(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : CEditPage(page, values, modal, primeRows()) {
    // textChanged fires for setText as well as for typing, which is why firstDisplay and copyTime
    // raise busy_ around their own writes.
    for (int d = 0; d < kWeekdays; ++d) {
        const std::size_t day = static_cast<std::size_t>(d);
        QObject::connect(page.controlAs<QLineEdit>(ids::kPrimeStarts[day]), &QLineEdit::textChanged, &page,
                         [this, d] { copyTime(d, true); });
        QObject::connect(page.controlAs<QLineEdit>(ids::kPrimeEnds[day]), &QLineEdit::textChanged, &page,
                         [this, d] { copyTime(d, false); });
    }
}

void CEditPg3::firstDisplay() {
    // Filling the fields is no typing: nothing is copied while the page loads.
    busy_ = true;
    CEditPage::firstDisplay();
    busy_ = false;
}

// Copies one day's start or end, never both, into the other checked days while the all-days box is
// checked. With days 1, 3 and 4 checked, a start typed for day 1 goes to the starts of days 3 and
// 4.
void CEditPg3::copyTime(int day, bool start) {
    const auto* allDays = page().controlAs<QAbstractButton>(ids::kAllDaysSame);
    if (busy_ || !allDays || !allDays->isChecked()) return;
    const auto& fields = start ? ids::kPrimeStarts : ids::kPrimeEnds;
    const QString text = page().controlAs<QLineEdit>(fields[static_cast<std::size_t>(day)])->text();
    // Each setText below raises textChanged for its own day; the flag keeps those signals from
    // starting copies of their own.
    busy_ = true;
    for (int other = 0; other < kWeekdays; ++other) {
        const std::size_t o = static_cast<std::size_t>(other);
        // The day being typed in is passed over, and an unchecked day keeps the time it had.
        if (other == day || !page().controlAs<QAbstractButton>(ids::kPrimeDayBoxes[o])->isChecked()) continue;
        page().controlAs<QLineEdit>(fields[o])->setText(text);
    }
    busy_ = false;
}

// --- Resets --------------------------------------------------------------------------------

CEditPg4::CEditPg4(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : CEditPage(page, values, modal, resetRows()) {
    // The position in this list is passed to applyMode as the mode, so the order has to match the
    // kReset constants.
    const std::array radios{ids::kNoResetRadio, ids::kDailyResetRadio, ids::kWeeklyResetRadio,
                            ids::kMonthlyResetRadio};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        QObject::connect(page.controlAs<QAbstractButton>(radios[i]), &QAbstractButton::clicked, &page,
                         [this, i] { applyMode(static_cast<int>(i)); });
    }
}

void CEditPg4::firstDisplay() {
    CEditPage::firstDisplay();
    // Setting a radio button from code does not emit clicked, so the labels and the field must be
    // brought in line with the loaded mode here.
    applyMode(values_.resetMode);
}

// The texts start out as the monthly ones and the branches change them for the other modes, so a
// mode that matches no branch keeps the monthly wording. Weekly changes only the lower text, daily
// both, and no reset clears both.
void CEditPg4::applyMode(int mode) {
    QString above = QStringLiteral("Reset On What");
    QString below = QStringLiteral("Day Of The ") + QStringLiteral("Month");
    // The field takes input only from daily to monthly, which relies on the weekly constant lying
    // between those two.
    bool fieldEnabled = mode >= kResetDaily && mode <= kResetMonthly;
    if (mode == kResetNone) {
        above.clear();
        below.clear();
    } else if (mode == kResetDaily) {
        above = QStringLiteral("Reset At");
        below = QStringLiteral("O'Clock");
    } else if (mode == kResetWeekly) {
        below = QStringLiteral("Day Of The ") + QStringLiteral("Week");
    }
    auto* aboveLabel = page().controlAs<QLabel>(ids::kResetTextAbove);
    auto* belowLabel = page().controlAs<QLabel>(ids::kResetTextBelow);
    aboveLabel->setText(above);
    belowLabel->setText(below);
    // A screen reader hears the labels as they read now, and the field with both.
    if (!above.isEmpty()) aboveLabel->setAccessibleName(above);
    belowLabel->setAccessibleDescription(below);
    QWidget* field = page().control(ids::kResetText);
    // Daily gives "Reset At O'Clock". With both texts empty only the joining blank is left, and
    // trimming turns it into an empty description.
    field->setAccessibleDescription((above + QLatin1Char(' ') + below).trimmed());
    field->setEnabled(fieldEnabled);
}

// --- Values --------------------------------------------------------------------------------

CEditPg5::CEditPg5(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : CEditPage(page, values, modal, valueRows()) {}

}  // namespace lm
