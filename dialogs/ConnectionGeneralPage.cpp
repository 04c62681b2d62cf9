// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ConnectionGeneralPage.h"

#include "dialogs/GrownTemplate.h"
#include "platform/ui/ModalUi.h"
#include "res/ids/ControlIds.h"
#include "settings/EntryKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace lm {

namespace {

using V = EntrySheetValues;
using E = ConnectionPage;

// A chosen path is one word of the launch's command line: a path the launch would split at a
// blank, read a show option from after a ',', or read quotes or escapes in is put in double
// quotes, with the characters that stay special there escaped.
QString commandLineFor(const QString& path) {
    // Plain paths come back as they are, so /usr/bin/dialer stays unquoted. The set holds the
    // characters that call for quotes: blank, tab, comma, both quote marks and the backslash.
    static const QString kSpecial = QStringLiteral(" \t,'\"\\");
    if (std::none_of(path.begin(), path.end(), [](QChar c) { return kSpecial.contains(c); })) return path;
    QString quoted = QStringLiteral("\"");
    for (QChar c : path) {
        // Inside double quotes these four keep a meaning and need a backslash; a single quote is
        // ordinary there and gets none. For example, /opt/my "app" becomes "/opt/my \"app\"".
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// One constant serves both as an offered filter and as the filter for executables in
// browseForProgram, so the two texts cannot drift apart.
const QString kProgramFilter = QStringLiteral("Program Files (*)");

// Below the template's 100 units, beside the program to launch.
constexpr int kGrownHeight = 124;
// The edit field starts at 106 and is 13 high, so it ends at 119, inside the grown height of 124.
// A further row needs a larger kGrownHeight.
constexpr std::array kHangupRows{
    ControlTemplate{ids::kHangupProgramLabel, ControlKind::LeftStatic, "Hang-Up Co&mmand:", 8, 108, 62, 8},
    ControlTemplate{ids::kHangupProgram, ControlKind::Edit, "", 72, 106, 135, 13},
};

// The list at the end of a row names the check boxes its control depends on; bindControl rows
// carry no value and only follow those boxes. The title lies directly in the sheet's values, the
// other fields in its entry, hence entryField. The hang-up command depends on no box.
std::vector<ConnectionPage::Row> generalRows() {
    return {
        bindText<V>(ids::kEntryTitle, &V::title, static_cast<int>(kTitleBytes)),
        bindFlag<V>(ids::kCarrierDelay, E::entryField(&ConnectionEntry::carrierDelayOn)),
        bindInteger<V>(ids::kCarrierDelaySecs, E::entryField(&ConnectionEntry::carrierDelaySeconds), E::kIntMin,
                       E::kIntMax, {ids::kCarrierDelay}),
        bindControl<V>(ids::kCarrierDelayUnit, {ids::kCarrierDelay}),
        bindFlag<V>(ids::kLaunchEnable, E::entryField(&ConnectionEntry::launchEnabled)),
        bindText<V>(ids::kLaunchProgram, E::entryField(&ConnectionEntry::launchProgram),
                    static_cast<int>(kLaunchProgramBytes), {ids::kLaunchEnable}),
        bindControl<V>(ids::kLaunchBrowse, {ids::kLaunchEnable}),
        bindText<V>(ids::kHangupProgram, E::entryField(&ConnectionEntry::hangupProgram), 0),
    };
}

}  // namespace

// The grown template is built at the first call and kept for the rest of the run, so the returned
// reference stays valid.
const DialogTemplate& ConnectionGeneralPage::pageTemplate() {
    static const GrownTemplate grown(ids::kEntryGeneralPage, kGrownHeight, kHangupRows);
    return grown.get();
}

// The page has to be built from pageTemplate(): the hang-up field exists only in the added row,
// and it is used here without a null check.
ConnectionGeneralPage::ConnectionGeneralPage(TemplatePage& page, EntrySheetValues& values, ModalUi& modal)
    : ConnectionPage(page, values, modal, generalRows()) {
    page.control(ids::kHangupProgram)
        ->setAccessibleDescription(QStringLiteral("The command that ends the link when a limit is reached, such as "
                                                  "poff; empty: the carrier source's own way"));
    QObject::connect(
        page.controlAs<QPushButton>(ids::kLaunchBrowse), &QPushButton::clicked, &page, [this] { browseForProgram(); });
}

// The entry's number is no row of the binding table, so it is written into its label after the
// rows are loaded. Entry 3 reads "Connection Number 3", for a screen reader too.
void ConnectionGeneralPage::firstDisplay() {
    ConnectionPage::firstDisplay();
    if (auto* number = page().controlAs<QLabel>(ids::kEntryNumber)) {
        number->setText(QStringLiteral("Connection Number %1").arg(values_.entryNumber));
        number->setAccessibleName(number->text());
    }
}

void ConnectionGeneralPage::browseForProgram() {
    OpenFileRequest request;
    request.caption = QStringLiteral("Program To Launch");
    request.nameFilters = {kProgramFilter, QStringLiteral("All Files (*)")};
    request.executableFilter = kProgramFilter;
    const std::optional<QString> chosen = modal_.chooseOpenFile(request);
    // Cancelling the chooser leaves the typed command line alone. A chosen path changes only the
    // field; the sheet's values get it when the page is left.
    if (!chosen) return;
    // The whole command line is replaced, arguments and all.
    page().controlAs<QLineEdit>(ids::kLaunchProgram)->setText(commandLineFor(*chosen));
}

}  // namespace lm
