// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/TextOutput.h"

#include <utility>

namespace lm {

namespace {

// Gathers text in one buffer and passes it to the sink once 64 KiB or more have come together.
// finish() has to be the last call, because the destructor does not pass on what is left.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

TextOutput::TextOutput(Sink sink) : sink_(std::move(sink)) { buffer_.reserve(kPieceBytes * 2); }

TextOutput& TextOutput::operator<<(std::string_view text) {
    buffer_ += text;
    handOnWhenFull();
    return *this;
}

TextOutput& TextOutput::operator<<(char c) {
    buffer_ += c;
    handOnWhenFull();
    return *this;
}

void TextOutput::handOnWhenFull() {
    if (buffer_.size() < kPieceBytes) return;
    // After a failure the sink is not called again, but the buffer is still emptied, so memory
    // stays bounded.
    if (!failed_ && !sink_(buffer_)) failed_ = true;
    buffer_.clear();
}

bool TextOutput::finish() {
    if (!buffer_.empty() && !failed_ && !sink_(buffer_)) failed_ = true;
    buffer_.clear();
    return !failed_;
}

}  // namespace lm
