// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clipboard.h"

#include <optional>
#include <string>

namespace lm {

// The desktop's clipboard through QGuiApplication, text only, as the bytes its holder offers
// as text/plain where it does, otherwise as UTF-8.
class QtClipboard : public Clipboard {
public:
    std::optional<ClipboardText> text() const override;
    void setText(const std::string& text) override;
    void clear() override;
};

}  // namespace lm
