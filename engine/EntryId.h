// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// The stable identity of a connection entry: a random 64-bit number that outlives renames and
// moves in the entry table. The settings file keeps it as the key EntryId of the entry's
// section; the journal and the history name the entry by it.
using EntryId = std::uint64_t;

// No id yet: an entry read from a file without one, or the New Entry slot.
inline constexpr EntryId kNoEntryId = 0;

// Sixteen lower-case hex digits, as the settings file, the journal and the exports write an id.
std::string entryIdText(EntryId id);
// Sixteen hex digits of either case; anything else is no id.
std::optional<EntryId> parseEntryId(std::string_view text);
// A fresh random id, never kNoEntryId.
EntryId newEntryId();

}  // namespace lm
