// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EntryTable.h"

#include <algorithm>

namespace lm {

namespace {

bool isSlot(int index) { return index >= 0 && index < kMaxEntries; }

}  // namespace

EntryTable::EntryTable() { startUp(0); }

void EntryTable::newEntry(int slot) {
    if (isSlot(slot)) slots_[static_cast<std::size_t>(slot)] = Slot{ConnectionEntry{}, kNewEntryText};
}

void EntryTable::copyEntry(int to, int from) {
    if (isSlot(to) && isSlot(from) && to != from)
        slots_[static_cast<std::size_t>(to)] = slots_[static_cast<std::size_t>(from)];
}

bool EntryTable::startUp(int numEntries) {
    const bool noneStored = numEntries <= 0;
    const int n = noneStored ? 1 : std::min(numEntries, kMaxEntries);
    // Every slot is wiped, so stored entries can be filled in only after this call.
    for (int i = 0; i < kMaxEntries; ++i) newEntry(i);
    entryCount_ = static_cast<std::int16_t>(n);
    currentEntry_ = 0;
    if (noneStored) setTitle(0, kFirstEntryText);
    return noneStored;
}

bool EntryTable::completeNewEntry() {
    if (!hasNewEntrySlot()) return false;
    ConnectionEntry& stored = slot(entryCount_);
    // An id already present is kept; only an entry without one draws a new id.
    if (stored.id == kNoEntryId) stored.id = newEntryId();
    ++entryCount_;
    // Accepting the entry in slot 31 raises the count to 32, which leaves no slot for a further
    // New Entry.
    if (!hasNewEntrySlot()) return false;
    newEntry(entryCount_);
    return true;
}

bool EntryTable::deleteEntry(int k) {
    if (k < 0 || k >= entryCount_) return false;
    const bool wasFull = !hasNewEntrySlot();
    // Taken before the count drops, so the New Entry slot moves down with its contents. With 3
    // saved entries last is 3: deleting entry 1 copies 2 to 1 and 3 to 2, then clears 3.
    const int last = occupiedSlots() - 1;
    for (int i = k; i < last; ++i) copyEntry(i, i + 1);
    newEntry(last);
    --entryCount_;
    // The selection keeps its index, not its entry, and is pulled back only when it would lie past
    // the New Entry slot.
    if (currentEntry_ > entryCount_) currentEntry_ = entryCount_;
    return wasFull;
}

void EntryTable::setCurrentEntry(int index) {
    const int highest = std::min<int>(entryCount_, kMaxEntries - 1);
    // A value beyond the table (a hand-edited file) selects the first entry.
    currentEntry_ = static_cast<std::int16_t>(index >= 0 && index <= highest ? index : 0);
}

}  // namespace lm
