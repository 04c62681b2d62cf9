#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace lm {

// The system call that writes a buffer; tests put in one that fails.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Appends the record to the file at path, created when missing, with a single write so that a
// second running copy cannot interleave inside it. Returns why it failed; empty on success.
std::string appendRecord(const std::string& path, std::string_view record, WriteCall write);

}  // namespace lm
