#pragma once

#include "engine/ConnectionEntry.h"
#include "settings/ProfileDocument.h"
#include "settings/WriteBatch.h"

#include <ctime>
#include <optional>
#include <string>

namespace lm {

// "CONNECT%d" with index + 1: the section of the entry at table index `index`.
std::string entrySectionName(int index);

// Every key of an entry section, from the file or its default.
void loadEntryKeys(const ProfileDocument& document, int index, ConnectionEntry& entry, std::string& title,
                   const std::tm& today);

// Bits naming the counters a reset set back.
enum ResetCounters : unsigned {
    kTotalTimeCounter = 1,
    kTodayTimeCounter = 2,
    kPrimeDataCounter = 4,
    kTotalCallsCounter = 8,
    kAllCounters = 15,
};

// The counters and their days as one copy of the program last read or wrote them, in the
// units of its memory. A counter's tenths that the file cannot hold stay out of it, so they
// are written with the next change.
struct EntryTotals {
    Tenths totalTime = 0;
    Tenths todayTime = 0;
    Tenths primeTime = 0;
    std::int16_t totalCalls = 0;
    std::int16_t todayDayOfYear = 0;
    std::int16_t resetDay = 0;
};
EntryTotals totalsOf(const ConnectionEntry& entry);

// The writes of the counters and their days of the entry at `index`, against the file as it
// is now (`current`), where its section is the one of `storedIndex` (another one after a
// deletion moved the entry). With a base, each counter is what the file holds plus what this
// copy added since the base, so another copy's sessions stay counted. Its own value is
// written where there is no base, the file lacks the key, or this copy reset the counter: by
// the bits of `resets`, or by moving to a new day (today's time) or a new reset day (the
// other three); where the file shows the other copy made the same move, both copies' time
// since it is kept. Returns the base to keep once the writes are on disk.
EntryTotals addMergedTotalsWrites(WriteBatch& batch, const ProfileDocument& current, const ConnectionEntry& mine,
                                  const EntryTotals* base, unsigned resets, int index, int storedIndex);
// Whether key is one of the counters or their days.
bool isTotalsKey(std::string_view key);
// Whether key is the entry's id.
bool isEntryIdKey(std::string_view key);
// The entry's stable id as the section of `index` holds it (key EntryId); none where it holds
// no valid one.
std::optional<EntryId> storedEntryId(const ProfileDocument& document, int index);
// The id alone into the section of `index`; nothing for kNoEntryId.
void addEntryIdWrite(WriteBatch& batch, EntryId id, int index);
// The whole section: the four counters, the title, then every other key (the id where the
// entry has one).
void addEntryWrites(WriteBatch& batch, const ConnectionEntry& entry, const std::string& title, int index);

}  // namespace lm
