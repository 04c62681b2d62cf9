// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace lm {

// Owns one open file descriptor and closes it on every path out of its scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes it now and returns what close() said (0 when none was open): a failed close can
    // mean that written data never reached the file.
    int close() noexcept { return fd_ >= 0 ? ::close(release()) : 0; }

private:
    int fd_ = -1;
};

// Writes a buffer to a descriptor, with the contract of POSIX write(): the number of bytes
// written, or -1 with errno set. Tests put in one that fails like a full disk or a bad device.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// The system's own write().
inline ssize_t systemWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

}  // namespace lm
