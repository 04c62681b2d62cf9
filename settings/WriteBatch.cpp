// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WriteBatch.h"

#include "settings/ProfileText.h"

namespace lm {

std::string WriteBatch::position(std::string_view section, std::string_view key) {
    // No name holds a line break, so one separates the two names unambiguously.
    return asciiLower(trimBlanks(section)) + "\n" + asciiLower(trimBlanks(key));
}

void WriteBatch::set(std::string_view section, std::string_view key, std::string value) {
    // The size before the push is the index the new write will get. For a known key try_emplace
    // changes nothing and "at" gives the index of its first write.
    const auto [at, added] = positions_.try_emplace(position(section, key), writes_.size());
    if (added) {
        writes_.push_back(Write{std::string(section), std::string(key), std::move(value)});
    } else {
        // The names keep the spelling of the first write; a later one in another case changes the
        // value alone.
        writes_[at->second].value = std::move(value);
    }
}

const std::string* WriteBatch::find(std::string_view section, std::string_view key) const {
    const auto at = positions_.find(position(section, key));
    // The pointer leads into writes_, so a later set() or clear() can invalidate it.
    return at == positions_.end() ? nullptr : &writes_[at->second].value;
}

void WriteBatch::merge(const WriteBatch& later) {
    for (const Write& write : later.writes_) set(write.section, write.key, write.value);
}

void WriteBatch::applyTo(ProfileDocument& document) const {
    for (const Write& write : writes_) document.write(write.section, write.key, valueReadingAs(write.value));
}

void WriteBatch::clear() {
    // Both go together, because positions_ holds indexes into writes_.
    writes_.clear();
    positions_.clear();
}

}  // namespace lm
