// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace lm {

// What the clipboard holds as text.
struct ClipboardText {
    std::string bytes;
    // Whether these are the holder's own bytes. A holder that offers its text only as
    // characters, which the platform decodes as UTF-8, may have had bytes that were not UTF-8
    // and are now U+FFFD: such a text is not exact.
    bool exact = true;

    bool operator==(const ClipboardText&) const = default;
};

// The system clipboard, text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::optional<ClipboardText> text() const = 0;  // nullopt when it holds no text
    virtual void setText(const std::string& text) = 0;
    // Empties the clipboard, whichever program filled it: afterwards it holds no text at all
    // (an empty text would still count as text).
    virtual void clear() = 0;
};

}  // namespace lm
