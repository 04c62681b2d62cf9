// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/settings/SettingsTestSupport.h"

#include <sstream>

namespace lm::test {

namespace {

// Helpers for the settings tests: some read or set entry titles in a table, the others cut one
// section out of a file's raw bytes. The key listing works on lines stripped of CR, so it treats
// LF and CRLF files alike, while the section text keeps the bytes as they are.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> titlesOf(const EntryTable& entries) {
    std::vector<std::string> titles;
    for (int i = 0; i < entries.entryCount(); ++i) titles.push_back(entries.title(i));
    return titles;
}

void setTitles(EntryTable& entries, const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) entries.setTitle(static_cast<int>(i), titles[i]);
}

std::vector<std::string> keysOf(const std::string& bytes, const std::string& section) {
    std::vector<std::string> keys;
    bool inside = false;
    for (const std::string& line : linesOf(bytes)) {
        if (!line.empty() && line.front() == '[') {
            // Compares the whole line, so CONNECT1 does not match [CONNECT10].
            inside = line == "[" + section + "]";
        } else if (inside && line.find('=') != std::string::npos) {
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    return keys;
}

std::string sectionText(const std::string& bytes, const std::string& section) {
    const std::string header = "[" + section + "]";
    const std::size_t start = bytes.find(header);
    if (start == std::string::npos) return {};
    const std::size_t next = bytes.find("\n[", start);
    // Keeps the section's last line end: in "[A]\nX=1\n[B]" the match is at 7, so 8 characters are
    // returned.
    return bytes.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start);
}

}  // namespace lm::test
