#pragma once

#include <optional>
#include <string>

namespace lm {

// The system clipboard, text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::optional<std::string> text() const = 0;  // nullopt when it holds no text
    virtual void setText(const std::string& text) = 0;
    // Empties the clipboard, whichever program filled it: afterwards it holds no text at all
    // (an empty text would still count as text).
    virtual void clear() = 0;
};

}  // namespace lm
