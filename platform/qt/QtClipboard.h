#pragma once

#include "platform/Clipboard.h"

#include <optional>
#include <string>

namespace lm {

// The desktop's clipboard through QGuiApplication, text only, as UTF-8 bytes.
class QtClipboard : public Clipboard {
public:
    std::optional<std::string> text() const override;
    void setText(const std::string& text) override;
    void clear() override;
};

}  // namespace lm
