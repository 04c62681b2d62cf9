#pragma once

#include "platform/Clipboard.h"

#include <optional>
#include <string>

namespace lm {

// A clipboard in memory. otherData stands for formats that are not text (a picture).
class FakeClipboard : public Clipboard {
public:
    std::optional<std::string> text() const override { return text_; }
    void setText(const std::string& text) override {
        text_ = text;
        otherData = false;
    }
    void clear() override {
        ++clears;
        text_.reset();
        otherData = false;
    }
    void holdPicture() {
        text_.reset();
        otherData = true;
    }

    bool otherData = false;
    int clears = 0;

private:
    std::optional<std::string> text_;
};

}  // namespace lm
