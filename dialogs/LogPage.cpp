// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/LogPage.h"

#include "platform/TextEditor.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/StringTable.h"
#include "res/ids/ControlIds.h"

#include <array>

namespace lm {
namespace {

using S = Options;

constexpr std::array kLogModeButtons{ids::kLogOneFile, ids::kLogPrimeFiles, ids::kLogEntryFiles};
// "Call Count" is the last item; it does not follow the logging box.
constexpr std::size_t kItemsFollowingLogging = ids::kLogItems.size() - 1;

ConfigRows logRows() {
    ConfigRows rows{
        bindFlag<S>(ids::kLogEnable, &S::logSessions),
        bindControl<S>(ids::kEditLog, {ids::kLogEnable}),
        bindRadio<S>(ids::kLogThreeLines, &S::logLayout, RadioMap::Index, 0, {ids::kLogEnable}),
        bindRadio<S>(ids::kLogOneFile, &S::logMode, RadioMap::Index, 0, {ids::kLogEnable}),
        bindControl<S>(ids::kLogItemsLabel, {ids::kLogEnable}),
    };
    for (std::size_t bit = 0; bit < ids::kLogItems.size(); ++bit) {
        std::vector<int> rule;
        if (bit < kItemsFollowingLogging) rule = {ids::kLogEnable};
        rows.push_back(bindBit<S>(ids::kLogItems[bit], &S::logItems, static_cast<int>(bit), std::move(rule)));
    }
    return rows;
}

std::vector<int> governedByLogging() {
    std::vector<int> ids{ids::kEditLog,    ids::kLogThreeLines, ids::kLogTextLine,   ids::kLogDataLine,
                         ids::kLogOneFile, ids::kLogPrimeFiles, ids::kLogEntryFiles, ids::kLogItemsLabel};
    ids.insert(ids.end(), ids::kLogItems.begin(), ids::kLogItems.begin() + kItemsFollowingLogging);
    return ids;
}

}  // namespace

LogPage::LogPage(PropertySheet& sheet, ConfigContext& context)
    : ConfigPage(sheet, templateOrEmpty(ids::kConfigLogPage), context, logRows(), governedByLogging()) {
    // The log mode counts at once, so that Edit Log opens the file of the mode now selected.
    for (std::size_t mode = 0; mode < kLogModeButtons.size(); ++mode) {
        onClicked(kLogModeButtons[mode], [this, mode] { context_.values.logMode = static_cast<std::int16_t>(mode); });
    }
    onClicked(ids::kEditLog, [this] { editLog(); });
}

std::string LogPage::logFileForPage() const {
    Options& settings = context_.program.options();
    SessionLog& log = context_.program.log();
    const std::int16_t logMode = settings.logMode;
    settings.logMode = context_.values.logMode;
    log.chooseLogFile();
    std::string path = log.logPath();
    settings.logMode = logMode;
    // The program's own log file is chosen again at once: records are not chosen anew before
    // each write, and a sheet cancelled after Edit Log must not send them to the page's file.
    log.chooseLogFile();
    return path;
}

void LogPage::editLog() {
    // A log not written yet is the editor's business; an editor that cannot start is the user's,
    // who can still open the file by hand.
    const std::string path = logFileForPage();
    if (context_.editor.openFile(path)) return;
    context_.modal.showInformation(QString::fromStdString(loadString(ids::kTitleString)),
                                   QStringLiteral("No text editor could be started for the log.\n"
                                                  "Open this file in a text editor by hand:\n") +
                                       QString::fromStdString(path));
}

}  // namespace lm
