// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/FileDescriptor.h"

namespace lm {

// The first line of a small file such as a sysfs attribute or /proc/<pid>/stat, read with one
// call into a buffer of its own: no allocation, an open that never waits, and no C++ stream,
// whose first use sets up the C++ locale, some hundreds of kilobytes of resident memory.
template <std::size_t Capacity>
struct FirstLine {
    std::array<char, Capacity> text{};
    std::size_t length = 0;
    int error = 0;  // errno of the open or the read; 0 when it was read

    std::string_view value() const { return {text.data(), length}; }
};

template <std::size_t Capacity>
FirstLine<Capacity> readFirstLine(const char* path) {
    FirstLine<Capacity> line;
    const FileDescriptor fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        line.error = errno;
        return line;
    }
    ssize_t got = 0;
    do {
        got = ::read(fd.get(), line.text.data(), line.text.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        line.error = errno;
        return line;
    }
    const std::string_view text(line.text.data(), static_cast<std::size_t>(got));
    line.length = std::min(text.size(), text.find('\n'));
    return line;
}

}  // namespace lm
