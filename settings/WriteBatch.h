// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ProfileDocument.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lm {

// Key writes collected in memory before they reach the file together. A key written twice
// keeps the place of its first write and the value of its last. Each value is written so that
// reading the key gives it back.
class WriteBatch {
public:
    struct Write {
        std::string section;
        std::string key;
        std::string value;
    };

    void set(std::string_view section, std::string_view key, std::string value);
    // The value last set for the key, or null.
    const std::string* find(std::string_view section, std::string_view key) const;
    const std::vector<Write>& writes() const { return writes_; }
    void merge(const WriteBatch& later);
    void applyTo(ProfileDocument& document) const;

    bool empty() const { return writes_.empty(); }
    void clear();

private:
    static std::string position(std::string_view section, std::string_view key);

    std::vector<Write> writes_;
    std::unordered_map<std::string, std::size_t> positions_;  // lower-case section and key names
};

}  // namespace lm
