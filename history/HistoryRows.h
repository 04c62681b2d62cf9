// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/EntryId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// How a session ended. The numbers are stored; the names are what the exports write.
enum class SessionEnding : std::uint8_t {
    Unknown = 0,
    CarrierDrop = 1,
    Stop = 2,
    Exit = 3,
    Signal = 4,
    Logout = 5,
    Recovered = 6
};
enum class SessionMode : std::uint8_t { Unknown = 0, Automatic = 1, Manual = 2 };
enum class CarrierSource : std::uint8_t { Unknown = 0, ModemLines = 1, UartRegister = 2, NetworkLink = 3 };
enum class ResetKind : std::uint8_t { Unknown = 0, ByHand = 1, Daily = 2, Weekly = 3, Monthly = 4 };

std::string_view nameOf(SessionEnding value);
std::string_view nameOf(SessionMode value);
std::string_view nameOf(CarrierSource value);
std::string_view nameOf(ResetKind value);

// The id a row keeps of an entry: none for an entry that has no id yet (kNoEntryId).
inline std::optional<EntryId> rowEntryId(EntryId id) {
    return id == kNoEntryId ? std::nullopt : std::optional<EntryId>(id);
}

// A moment as UTC milliseconds, with the local offset from UTC (seconds east) it was seen at.
struct LocalInstant {
    std::int64_t utcMs = 0;
    std::int32_t offsetSeconds = 0;

    bool operator==(const LocalInstant&) const = default;
};

// One finished session. Imported rows know less: their mode, carrier and ending are Unknown.
struct SessionRow {
    std::string sessionId;           // unique: the journal's session id, or an import's key
    std::optional<EntryId> entryId;  // none for an imported title that no entry holds
    std::string title;               // the entry's title at the session's end, as stored (bytes)
    LocalInstant start;
    LocalInstant end;
    Tenths sessionTenths = 0;  // the session's own time, before any round-up
    Tenths primeTenths = 0;    // the part of it in prime time
    Tenths billedTenths = 0;   // after the entry's round-up
    std::int32_t callNumber = 0;
    SessionEnding ending = SessionEnding::Unknown;
    SessionMode mode = SessionMode::Unknown;
    CarrierSource carrier = CarrierSource::Unknown;
    std::string interfaceName;  // the network link's interface, for CarrierSource::NetworkLink

    bool operator==(const SessionRow&) const = default;
};

// A reset of an entry's counters, with the counters as they stood before it.
struct ResetRow {
    std::string resetId;  // unique, as a session's id
    std::optional<EntryId> entryId;
    std::string title;
    LocalInstant at;
    ResetKind kind = ResetKind::Unknown;
    Tenths totalTenths = 0;
    Tenths primeTenths = 0;
    Tenths todayTenths = 0;
    std::int32_t calls = 0;

    bool operator==(const ResetRow&) const = default;
};

}  // namespace lm
