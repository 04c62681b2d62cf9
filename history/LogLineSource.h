#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

// One line of a log, without its line end (LF, or CR LF).
struct LogLine {
    std::size_t number = 0;  // counted from 1
    std::string text;
    bool tooLong = false;    // longer than kLongestLine: its text is left out
};

// The lines of a byte stream, read in pieces: memory stays within one piece and one line
// however long the stream or a line in it is.
class LogLineSource {
public:
    static constexpr std::size_t kLongestLine = 4096;  // a record line is below 200 bytes
    // Reads up to `capacity` bytes into `buffer`; 0 at the end, and on a failure.
    using Read = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    explicit LogLineSource(Read read);

    // The next line, or nothing at the end of the stream.
    std::optional<LogLine> next();
    // The next line without taking it.
    const LogLine* peek();

private:
    std::optional<LogLine> readLine();
    bool fill();

    Read read_;
    std::string piece_;
    std::size_t position_ = 0;
    bool ended_ = false;
    std::size_t lineNumber_ = 0;
    std::optional<LogLine> peeked_;
};

}  // namespace lm
