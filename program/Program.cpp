#include "Program.h"

#include "LocalClock.h"
#include "ProfileText.h"

namespace lm {

namespace {

// What the entries list and the log have always taken of a title.
constexpr std::size_t kEntryTitleLimit = 31;

}  // namespace

Program::Program(Services services, SettingsFile settingsFile)
    : services_(services),
      settingsFile_(std::move(settingsFile)),
      monitor_(entries_, settings_, {services.counter, services.clock, services.probe, services.sound}),
      log_(monitor_, settingsFile_, services.regional, [this] { return currentTitle(); }) {
    monitor_.setSessionStartHook([this] { storeNewEntryAtSessionStart(); });
}

void Program::load() { settingsFile_.loadProgram(settings_, entries_, titles_, services_.clock.now()); }

void Program::attachView(MonitorView& view) { monitor_.attach(view, log_); }

std::string Program::currentTitle() const {
    const int index = entries_.currentEntry();
    if (index < 0 || static_cast<std::size_t>(index) >= titles_.size()) return {};
    return std::string(prefixOfCharacters(titles_[static_cast<std::size_t>(index)], kEntryTitleLimit));
}

bool Program::save(bool generalOnly, const WindowPlacement& window) {
    return settingsFile_.saveSettings(generalOnly, settings_, entries_, titles_, window);
}

EntrySheetValues Program::editSheetValues() const {
    const int index = entries_.currentEntry();
    if (entries_.isNewEntrySlot(index)) return newEntrySheetValues(index, settings_.allDaysSame);
    const std::size_t line = static_cast<std::size_t>(index);
    return entrySheetValues(entries_.entry(), index, line < titles_.size() ? titles_[line] : std::string{},
                            settings_.allDaysSame, monitor_.state().sessionTime);
}

void Program::storeEditSheet(const EntrySheetValues& values) {
    const std::size_t line = static_cast<std::size_t>(entries_.currentEntry());
    if (line >= titles_.size()) titles_.resize(line + 1);
    titles_[line] = values.title;
    storeEntrySheet(values, entries_.entry(), settings_, monitor_.state().sessionTime, services_.clock.now(),
                    services_.clock);
}

bool Program::completeNewEntry() {
    if (!entries_.isNewEntrySlot(entries_.currentEntry())) return false;
    if (!entries_.completeNewEntry()) return false;
    titles_.resize(static_cast<std::size_t>(entries_.entryCount()));
    titles_.emplace_back(kNewEntryText);
    return true;
}

bool Program::deleteCurrentEntry() {
    const int index = entries_.currentEntry();
    if (index < 0 || index >= entries_.entryCount()) return false;
    const bool lineAdded = entries_.deleteEntry(index);
    // Another copy's sessions on the entries that moved down stay with them.
    settingsFile_.noteEntryDeleted(index);
    if (static_cast<std::size_t>(index) < titles_.size()) titles_.erase(titles_.begin() + index);
    if (lineAdded) titles_.emplace_back(kNewEntryText);
    saveEntries();
    return lineAdded;
}

bool Program::saveEntries() { return settingsFile_.saveEntries(entries_, titles_); }

void Program::storeNewEntryAtSessionStart() {
    if (!entries_.isNewEntrySlot(entries_.currentEntry())) return;
    storeEditSheet(newEntrySheetValues(entries_.currentEntry(), settings_.allDaysSame));
    completeNewEntry();
    saveEntries();
    if (entriesChanged_) entriesChanged_();
}

}  // namespace lm
