// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lm {

// One line of a log, without its line end (LF, or CR LF).
struct LogLine {
    std::size_t number = 0;  // counted from 1
    std::string text;
    bool tooLong = false;  // longer than kLongestLine: its text is left out
};

// The lines of a byte stream, read in pieces: memory stays within one piece and two lines
// however long the stream or a line in it is. The lines are kept in two slots that are
// written over, so that reading a log allocates nothing once they have grown to its lines.
class LogLineSource {
public:
    static constexpr std::size_t kLongestLine = 4096;  // a record line is below 200 bytes
    // Reads up to `capacity` bytes into `buffer`; 0 at the end, and on a failure.
    using Read = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    explicit LogLineSource(Read read);

    // The next line, or null at the end of the stream; it stays as it is until the next call
    // of next().
    const LogLine* next();
    // The next line without taking it: next() returns it. The line next() returned last stays.
    const LogLine* peek();

private:
    bool readLine(LogLine& line);
    bool fill();

    Read read_;
    std::string piece_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::size_t lineNumber_ = 0;
    std::array<LogLine, 2> slots_;
    std::size_t current_ = 0;  // the slot of the line next() returned; the other holds a peeked one
    bool peeked_ = false;
    bool peekedEnd_ = false;
};

}  // namespace lm
