// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EntryId.h"

#include <cstdio>
#include <random>

namespace lm {

namespace {

constexpr std::size_t kIdDigits = 16;

}  // namespace

std::string entryIdText(EntryId id) {
    char text[kIdDigits + 1];
    // The zero padding keeps every id at the sixteen characters parseEntryId insists on: 0x2a
    // becomes "000000000000002a".
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

// Sixteen zeros are well formed and give kNoEntryId rather than nullopt, so a caller has to tell
// the two apart.
std::optional<EntryId> parseEntryId(std::string_view text) {
    if (text.size() != kIdDigits) return std::nullopt;
    EntryId id = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        // Sixteen digits of four bits fill the 64 bits exactly, so the length check above also
        // rules out overflow.
        id = id << 4 | digit;
    }
    return id;
}

EntryId newEntryId() {
    std::random_device source;
    EntryId id = kNoEntryId;
    while (id == kNoEntryId) id = static_cast<EntryId>(source()) << 32 | static_cast<EntryId>(source());
    return id;
}

}  // namespace lm
