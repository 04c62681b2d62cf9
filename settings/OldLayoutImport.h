// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/Options.h"
#include "settings/ProfileDocument.h"

#include <ctime>
#include <string>
#include <string_view>

namespace lm {

// Reads the entries of the layouts written before "3.0": one comma-separated line per entry
// and topic in sections CONNECT, WARNINGS, PRIMETIME and RESETS, and per-day prime times in
// sections "PRIME%d". The older sections are only read.
class OldLayoutImport {
public:
    // version: the text of key Version; its third character tells the layout.
    OldLayoutImport(const ProfileDocument& document, std::string_view version);

    bool hasOptions() const { return hasOptions_; }
    bool hasSounds() const { return hasSounds_; }
    bool hasDaily() const { return hasDaily_; }

    // Fills a fresh entry from the lines of table index `index`.
    void importEntry(int index, ConnectionEntry& entry, std::string& title, const std::tm& today) const;
    // The older layouts kept no sound enables: a named sound file meant on.
    void applySoundEnables(Options& settings) const;

    // The line of table index `index` in an older section ("Ent%d"), as a read buffer of
    // bufferSize would hold it.
    static std::string entryLine(const ProfileDocument& document, const char* section, int index, const char* fallback,
                                 std::size_t bufferSize);
    // The older layout's entry section, whose lines begin with the entry's title.
    static constexpr const char* kEntrySection = "CONNECT";

private:
    std::string line(const char* section, int index, const char* fallback) const;

    const ProfileDocument& document_;
    bool hasOptions_ = false;
    bool hasSounds_ = false;
    bool hasDaily_ = false;
};

}  // namespace lm
