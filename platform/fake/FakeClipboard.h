// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clipboard.h"

#include <functional>
#include <optional>
#include <string>

namespace lm {

// A clipboard in memory. otherData stands for formats that are not text (a picture).
class FakeClipboard : public Clipboard {
public:
    std::optional<ClipboardText> text() const override {
        const std::optional<ClipboardText> held = text_;
        if (afterRead) afterRead();
        return held;
    }
    void setText(const std::string& text) override {
        text_ = ClipboardText{text, true};
        otherData = false;
    }
    void clear() override {
        ++clears;
        text_.reset();
        otherData = false;
    }
    // A text the platform decoded, which may have lost bytes.
    void setDecodedText(const std::string& text) {
        setText(text);
        text_->exact = false;
    }
    void holdPicture() {
        text_.reset();
        otherData = true;
    }
    // The bytes held, exact or not.
    std::optional<std::string> held() const { return text_ ? std::optional<std::string>(text_->bytes) : std::nullopt; }

    bool otherData = false;
    int clears = 0;
    // Runs after each read: another program copying in between.
    std::function<void()> afterRead;

private:
    std::optional<ClipboardText> text_;
};

}  // namespace lm
