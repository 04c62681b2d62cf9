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
      log_(monitor_, settingsFile_, services.regional, [this] { return currentTitle(); }) {}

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

}  // namespace lm
