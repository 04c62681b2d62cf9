// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "settings/ProfileDocument.h"
#include "settings/WriteBatch.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace lm {

// The longest title, in bytes, that an entry's Title key reads back; the connection sheet takes
// no longer one, and a save writes no longer one.
inline constexpr std::size_t kTitleBytes = 30;
// LaunchProgram is read and written whole, however long: the sheet takes what its field holds,
// and the launch tells what the system cannot start.
inline constexpr std::size_t kLaunchProgramBytes = 32767;

// The days a monthly reset may name, and the day held for any other number: no month reaches
// it, so the reset never falls due. A number wrapped into 16 bits could be one every day
// reaches, and reset the counters daily.
inline constexpr int kFirstResetMonthDay = 1;
inline constexpr int kLastResetMonthDay = 31;
inline constexpr std::int16_t kNoResetMonthDay = 32;
// A monthly reset's day from the number a file holds, however large.
std::int16_t monthlyResetDay(std::int64_t day);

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
// units of its memory (the file holds each counter's tenths beside its whole seconds).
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
// since it is kept. The file's days are taken as a load on loadDay (when given) reads them, so
// that days of the older form are written as the day numbers they were read as. Returns the
// base to keep once the writes are on disk.
EntryTotals addMergedTotalsWrites(WriteBatch& batch, const ProfileDocument& current, const ConnectionEntry& mine,
                                  const EntryTotals* base, unsigned resets, int index, int storedIndex,
                                  const std::tm* loadDay);
// Whether key is one of the counters or their days.
bool isTotalsKey(std::string_view key);
// Whether key is the entry's id.
bool isEntryIdKey(std::string_view key);
// The entry's stable id as the section of `index` holds it (key EntryId); none where it holds
// no valid one.
std::optional<EntryId> storedEntryId(const ProfileDocument& document, int index);
// The id alone into the section of `index`; nothing for kNoEntryId.
void addEntryIdWrite(WriteBatch& batch, EntryId id, int index);
// The whole section: the four counters (each time with its tenths), the title, then every other
// key (the id where the entry has one).
void addEntryWrites(WriteBatch& batch, const ConnectionEntry& entry, const std::string& title, int index);

}  // namespace lm
