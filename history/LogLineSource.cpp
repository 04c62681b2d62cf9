// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/LogLineSource.h"

#include <cstring>
#include <utility>

namespace lm {

namespace {

// Cuts a byte stream into lines and hands them out with one line of look-ahead. fill() replaces a
// used-up piece, readLine() gathers a line over as many pieces as it spans, and next() and peek()
// point it at one of the two slots, so that a peek leaves the current line untouched.
constexpr std::size_t kPieceBytes = 64 * 1024;

}  // namespace

LogLineSource::LogLineSource(Read read) : read_(std::move(read)) { piece_.reserve(kPieceBytes); }

bool LogLineSource::fill() {
    if (ended_) return false;
    piece_.resize(kPieceBytes);
    const std::size_t got = read_(piece_.data(), piece_.size());
    piece_.resize(got);
    position_ = 0;
    // The end is final: read_ is not called again after it gives 0.
    if (got == 0) ended_ = true;
    return got > 0;
}

bool LogLineSource::readLine(LogLine& line) {
    line.text.clear();
    line.tooLong = false;
    bool any = false;
    for (;;) {
        if (position_ >= piece_.size() && !fill()) break;
        any = true;
        const char* begin = piece_.data() + position_;
        const std::size_t left = piece_.size() - position_;
        const void* found = std::memchr(begin, '\n', left);
        const std::size_t length = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : left;
        if (!line.tooLong) {
            // A CR still counts here. The rest of a long line is scanned up to its LF, so the next
            // line starts right.
            if (line.text.size() + length > kLongestLine) {
                line.tooLong = true;
                line.text.clear();
            } else {
                line.text.append(begin, length);
            }
        }
        position_ += length;
        if (found) {
            ++position_;
            break;
        }
    }
    // A last line without LF is returned; a final LF starts no further line.
    if (!any) return false;
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    line.number = ++lineNumber_;
    return true;
}

const LogLine* LogLineSource::next() {
    if (peeked_) {
        peeked_ = false;
        // Makes the peeked slot current without copying its text.
        current_ ^= 1;
        return peekedEnd_ ? nullptr : &slots_[current_];
    }
    return readLine(slots_[current_]) ? &slots_[current_] : nullptr;
}

const LogLine* LogLineSource::peek() {
    if (!peeked_) {
        peeked_ = true;
        peekedEnd_ = !readLine(slots_[current_ ^ 1]);
    }
    return peekedEnd_ ? nullptr : &slots_[current_ ^ 1];
}

}  // namespace lm
