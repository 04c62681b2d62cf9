// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/words/ShellWords.h"

namespace lm {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Characters a backslash escapes inside double quotes.
bool escapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n'; }

// Walks a command line once, word by word. The callbacks see each character as it ends up in
// a word, the end of each word, and each character that lies outside quotes and escapes.
template <typename OnChar, typename OnWordEnd, typename OnUnquoted>
bool scan(std::string_view text, OnChar onChar, OnWordEnd onWordEnd, OnUnquoted onUnquoted) {
    bool inWord = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            if (!onUnquoted(i)) return true;
            if (inWord) onWordEnd();
            inWord = false;
            ++i;
            continue;
        }
        if (!onUnquoted(i)) return true;
        inWord = true;
        if (c == '\\') {
            if (i + 1 >= text.size()) return false;
            // A backslash before a line end joins the lines, as in a shell.
            if (text[i + 1] != '\n') onChar(text[i + 1]);
            i += 2;
        } else if (c == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) return false;
            for (std::size_t k = i + 1; k < close; ++k) onChar(text[k]);
            i = close + 1;
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) return false;
                const char q = text[i];
                if (q == '"') break;
                if (q == '\\' && i + 1 < text.size() && escapableInDoubleQuotes(text[i + 1])) {
                    if (text[i + 1] != '\n') onChar(text[i + 1]);
                    i += 2;
                    continue;
                }
                onChar(q);
                ++i;
            }
            ++i;
        } else {
            onChar(c);
            ++i;
        }
    }
    if (inWord) onWordEnd();
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> splitShellWords(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    const bool complete = scan(
        commandLine, [&](char c) { word.push_back(c); },
        [&] {
            words.push_back(std::move(word));
            word.clear();
        },
        [](std::size_t) { return true; });
    if (!complete) return std::nullopt;
    return words;
}

std::size_t findUnquoted(std::string_view commandLine, char wanted) {
    std::size_t found = std::string_view::npos;
    scan(
        commandLine, [](char) {}, [] {},
        [&](std::size_t at) {
            if (commandLine[at] != wanted) return true;
            found = at;
            return false;
        });
    return found;
}

std::string programDirectory(std::string_view program) {
    const std::size_t lastSeparator = program.rfind('/');
    if (lastSeparator == std::string_view::npos) return {};
    if (lastSeparator == 0) return "/";
    return std::string(program.substr(0, lastSeparator));
}

}  // namespace lm
