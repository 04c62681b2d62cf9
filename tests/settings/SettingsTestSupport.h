// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/SettingsFile.h"
#include "tests/support/TempDir.h"

#include <ctime>
#include <string>
#include <vector>

namespace lm::test {

// 15 October 1996: day 288 of the year.
inline std::tm october1996() {
    std::tm today{};
    today.tm_year = 96;
    today.tm_mon = 9;
    today.tm_mday = 15;
    today.tm_yday = 288;
    return today;
}

// A settings file beside an executable "linkmeter" in a private directory.
struct SettingsPlace {
    TempDir dir;
    std::string executable = dir.file("linkmeter");
    std::string path = dir.file("linkmeter.INI");

    SettingsFile open() const { return SettingsFile(path, executable); }
    void write(const std::string& bytes) const { writeBytes(path, bytes); }
    std::string bytes() const { return readBytes(path); }
};

// Everything the program reads at start-up, as the window holds it.
struct LoadedSettings {
    Options settings;
    EntryTable entries;
};

inline LoadedSettings loadAll(SettingsFile& file, const std::tm& today) {
    LoadedSettings loaded;
    file.loadGeneral(loaded.settings);
    loaded.entries.startUp(file.numEntries());
    file.loadAllEntries(loaded.entries, today, loaded.settings);
    return loaded;
}

// What a fresh read of the file loads.
inline LoadedSettings loadAll(SettingsFile&& file, const std::tm& today) { return loadAll(file, today); }

// A start of the program on the file, loaded as the program loads it (loadProgram).
struct StartedProgram {
    StartedProgram(const SettingsPlace& place, const std::tm& today) : file(place.open()) {
        file.loadProgram(settings, entries, today);
    }
    EntryId id(int index) const { return entries.slot(index).id; }

    SettingsFile file;
    Options settings;
    EntryTable entries;
};

inline bool fullSave(SettingsFile& file, const LoadedSettings& state) {
    return file.saveSettings(false, state.settings, state.entries, WindowPlacement{});
}

// The titles of the stored entries, in table order.
std::vector<std::string> titlesOf(const EntryTable& entries);
// Titles the stored entries from the first on.
void setTitles(EntryTable& entries, const std::vector<std::string>& titles);

// The key names of one section, in file order.
std::vector<std::string> keysOf(const std::string& bytes, const std::string& section);
// The lines of one section, header included, as they stand in the file.
std::string sectionText(const std::string& bytes, const std::string& section);

}  // namespace lm::test
