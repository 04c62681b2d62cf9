#include "WriteBatch.h"

#include "ProfileText.h"

namespace lm {

void WriteBatch::set(std::string_view section, std::string_view key, std::string value) {
    // No name holds a line break, so one separates the two names unambiguously.
    const auto [position, added] =
        positions_.try_emplace(asciiLower(trimBlanks(section)) + "\n" + asciiLower(trimBlanks(key)), writes_.size());
    if (added) {
        writes_.push_back(Write{std::string(section), std::string(key), std::move(value)});
    } else {
        writes_[position->second].value = std::move(value);
    }
}

void WriteBatch::merge(const WriteBatch& later) {
    for (const Write& write : later.writes_) set(write.section, write.key, write.value);
}

void WriteBatch::applyTo(ProfileDocument& document) const {
    for (const Write& write : writes_) document.write(write.section, write.key, valueReadingAs(write.value));
}

void WriteBatch::clear() {
    writes_.clear();
    positions_.clear();
}

}  // namespace lm
