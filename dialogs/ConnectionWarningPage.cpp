// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionWarningPage.h"

#include "dialogs/GrownTemplate.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"

#include <QEvent>
#include <QLineEdit>

#include <array>

namespace lm {

namespace {

using V = EntrySheetValues;
using E = ConnectionPage;
using C = ConnectionEntry;
using K = ControlKind;
using T = ControlTemplate;

// "1,2,3 ... 99" would fit in 290 characters; a few thresholds are what is meant.
constexpr int kPercentsLength = 40;

// Below the template's 98 units.
constexpr int kGrownHeight = 158;
// The rows begin at 104, under the template's 98 units, and the last edit field ends at 141 + 13 =
// 154, inside the height of 158. kGroupStart on the first radio button opens the group the next
// two belong to. The buttons carry longer names for screen readers, as "Never" alone would not say
// what it refers to.
constexpr std::array kLimitRows{
    T{ids::kNoId, K::EtchedLine, "", 10, 104, 195, 1},
    T{ids::kWarnPercentsLabel, K::RightStatic, "Ea&rly Warnings At:", 10, 112, 110, 8},
    T{ids::kWarnPercents, K::Edit, "", 124, 110, 50, 13, kNoStyle, kPercentsLength},
    T{ids::kWarnPercentsUnit, K::LeftStatic, "% Of A Limit", 177, 112, 36, 8},
    T{ids::kHangupLabel, K::LeftStatic, "Hang Up At:", 10, 127, 38, 8},
    T{ids::kHangupNever, K::AutoRadioButton, "&Never", 50, 126, 34, 10, kGroupStart, 0, "Hang Up Never"},
    T{ids::kHangupAtTotal, K::AutoRadioButton, "The Tota&l Limit", 86, 126, 66, 10, kNoStyle, 0,
      "Hang Up At The Total Limit"},
    T{ids::kHangupAtAny, K::AutoRadioButton, "&Any Limit", 154, 126, 52, 10, kNoStyle, 0, "Hang Up At Any Limit"},
    T{ids::kUnitWarnLabel, K::RightStatic, "Warn Before Each &Unit:", 10, 143, 110, 8},
    T{ids::kUnitWarnSecs, K::Edit, "", 124, 141, 30, 13},
    T{ids::kUnitWarnUnit, K::LeftStatic, "Seconds", 158, 143, 40, 8},
};

// All rows but the first and the last depend on the warning box. The unit warning has no such
// condition: followRoundUp enables it by the entry's round-up instead.
std::vector<ConnectionPage::Row> warningRows() {
    const std::vector<int> on{ids::kWarnEnable};
    return {
        bindFlag<V>(ids::kWarnEnable, E::entryField(&C::warnEnabled)),
        bindControl<V>(ids::kWarnTotalLabel, on),
        E::timeRow(ids::kWarnTotal, E::entryField(&C::warnTotal), on),
        bindControl<V>(ids::kWarnPrimeLabel, on),
        E::timeRow(ids::kWarnPrime, E::entryField(&C::warnPrime), on),
        bindControl<V>(ids::kWarnTodayLabel, on),
        E::timeRow(ids::kWarnToday, E::entryField(&C::warnToday), on),
        bindControl<V>(ids::kWarnSessionLabel, on),
        E::timeRow(ids::kWarnSession, E::entryField(&C::warnSession), on),
        bindControl<V>(ids::kWarnPercentsLabel, on),
        bindText<V>(ids::kWarnPercents, &V::warnPercents, kPercentsLength, on),
        bindControl<V>(ids::kWarnPercentsUnit, on),
        bindControl<V>(ids::kHangupLabel, on),
        bindRadio<V>(ids::kHangupNever, E::entryField(&C::hangupAtLimit), RadioMap::Index, 0, on),
        bindInteger<V>(ids::kUnitWarnSecs, E::entryField(&C::unitWarnSeconds), 0, E::kIntMax),
    };
}

}  // namespace

const DialogTemplate& ConnectionWarningPage::pageTemplate() {
    static const GrownTemplate grown(ids::kEntryWarningPage, kGrownHeight, kLimitRows);
    return grown.get();
}

// The page must come from pageTemplate(), because the fields set up here are among the added rows
// and are used without a null check.
ConnectionWarningPage::ConnectionWarningPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, warningRows()), showWatch_(*this) {
    page.controlAs<QLineEdit>(ids::kWarnPercents)->setPlaceholderText(QStringLiteral("80,90"));
    page.controlAs<QLineEdit>(ids::kWarnPercents)
        ->setAccessibleDescription(QStringLiteral("Percentages of each limit, each told once: for example 80,90"));
    page.control(ids::kUnitWarnSecs)
        ->setAccessibleDescription(QStringLiteral("Seconds before a new billed unit of the round-up; 0 for none"));
    // The first display happens once, but the round-up may change on the Values page later, so
    // each show event is watched too. Qt drops the filter by itself when showWatch_ is destroyed.
    page.installEventFilter(&showWatch_);
}

bool ConnectionWarningPage::ShowWatch::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::Show) owner.followRoundUp();
    // False passes the event on, so the page still handles its own showing.
    return false;
}

void ConnectionWarningPage::firstDisplay() {
    ConnectionPage::firstDisplay();
    // Runs after the load, so the field's state comes from the values just shown.
    followRoundUp();
}

void ConnectionWarningPage::followRoundUp() {
    // Reads the round-up as last stored in the shared values, not the text on the Values page.
    // With 60 the field is enabled, with 0 or less it is disabled.
    page().control(ids::kUnitWarnSecs)->setEnabled(values_.entry.roundUpSeconds > 0);
}

// The message comes first and the focus after it, so the user returns to the faulty field with its
// text selected, ready to be typed over. The result is always false, so leave can return it
// directly.
bool ConnectionWarningPage::refuse(int fieldId, const QString& message) {
    modal_.showWarning(QString::fromStdString(loadString(ids::kTitleString)), message);
    auto* field = page().controlAs<QLineEdit>(fieldId);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    return false;
}

// Both checks come before the base class stores the rows, so a refusal here changes none of the
// shared values.
bool ConnectionWarningPage::leave() {
    const auto* percents = page().controlAs<QLineEdit>(ids::kWarnPercents);
    // A disabled list is not checked, so a bad text in it cannot hold the user on the page while
    // warnings are off.
    if (percents->isEnabled() && !readWarnPercents(percents->text().toStdString()).allValid) {
        return refuse(
            ids::kWarnPercents, QStringLiteral("\u201C%1\u201D takes whole numbers from %2 to %3, separated by commas.")
                                    .arg(percents->accessibleName())
                                    .arg(WarnPercents::kLowest)
                                    .arg(WarnPercents::kHighest));
    }
    const auto* unitWarning = page().controlAs<QLineEdit>(ids::kUnitWarnSecs);
    const int roundUp = values_.entry.roundUpSeconds;
    const std::optional<int> seconds = parseFieldInteger(unitWarning->text());
    // The warning must be shorter than the unit: with a round-up of 60, 0 to 59 pass and 60 is
    // refused. Text that parses to no number is not judged here but goes on to the field's integer
    // row in the base class.
    if (unitWarning->isEnabled() && seconds && (*seconds < 0 || *seconds >= roundUp)) {
        return refuse(ids::kUnitWarnSecs, integerRangeMessage(unitWarning->accessibleName(), 0, roundUp - 1));
    }
    return ConnectionPage::leave();
}

}  // namespace lm
