// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace lm {

inline constexpr int kMaxEntries = 32;
inline constexpr const char* kNewEntryText = "[New Entry]";
inline constexpr const char* kFirstEntryText = "Connection 1";

// The 32 entry slots, each an entry with its title. Slots 0 .. entryCount-1 are saved entries;
// while entryCount is below 32 the slot at entryCount is the New Entry slot, which is never
// saved. The titles of the occupied slots are the lines of the window's entries list.
class EntryTable {
public:
    EntryTable();

    // A fresh entry, titled as the New Entry slot.
    void newEntry(int slot);
    void copyEntry(int to, int from);

    // Start-up rule: numEntries as read (0 or less means none, 32 or more means 32).
    // Returns true when no entry was stored and slot 0 is the fresh "Connection 1", so titled.
    bool startUp(int numEntries);

    bool hasNewEntrySlot() const { return entryCount_ < kMaxEntries; }
    bool isNewEntrySlot(int slot) const { return hasNewEntrySlot() && slot == entryCount_; }
    // Slots holding an entry: the saved ones plus the New Entry slot.
    int occupiedSlots() const { return hasNewEntrySlot() ? entryCount_ + 1 : entryCount_; }

    // The New Entry slot was accepted: it becomes a saved entry, with the title it has and an
    // id of its own. Returns true when a new New Entry slot was made (and must be appended to
    // the list).
    bool completeNewEntry();
    // Deletes saved entry k, moving the later slots down. Returns true when a New Entry slot
    // was made because the table had been full.
    bool deleteEntry(int k);

    std::int16_t entryCount() const { return entryCount_; }
    std::int16_t currentEntry() const { return currentEntry_; }
    void setCurrentEntry(int index);

    ConnectionEntry& entry() { return slot(currentEntry_); }
    const ConnectionEntry& entry() const { return slot(currentEntry_); }
    ConnectionEntry& slot(int index) { return slots_[static_cast<std::size_t>(index)].entry; }
    const ConnectionEntry& slot(int index) const { return slots_[static_cast<std::size_t>(index)].entry; }
    // The title as stored (bytes; not necessarily UTF-8).
    const std::string& title(int index) const { return slots_[static_cast<std::size_t>(index)].title; }
    void setTitle(int index, std::string title) { slots_[static_cast<std::size_t>(index)].title = std::move(title); }

private:
    struct Slot {
        ConnectionEntry entry;
        std::string title;
    };

    std::array<Slot, kMaxEntries> slots_;
    std::int16_t entryCount_ = 1;
    std::int16_t currentEntry_ = 0;
};

}  // namespace lm
