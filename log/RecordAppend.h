// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FileDescriptor.h"

#include <string>
#include <string_view>

namespace lm {

// Appends the record to the file at path, created when missing, with a single write so that a
// second running copy cannot interleave inside it. Returns why it failed; empty on success.
std::string appendRecord(const std::string& path, std::string_view record, const WriteCall& write);

}  // namespace lm
