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
};

}  // namespace lm
